#pragma once
// The program's text lookup by text key. The application controller installs its translator
// while it exists; before that every key answers "can't call _LANG() yet".

#include <functional>
#include <string>

using TLangTranslator = std::function<std::string(const std::string& key)>;

std::string _LANG(const std::string& key);

// Installs the translator (an empty one removes it) and returns the one it replaces.
TLangTranslator SetLangTranslator(TLangTranslator translator);
