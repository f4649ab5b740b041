#pragma once
// The model's own text lookup: one per model, shared by its parameters with value texts. It
// reads the language file itself, lazily, at the first translation after the file was named.
//
// A language file is lines of a key, "=" and the text; the first line that starts with the key
// and "=" wins. Lines are taken in entries of at most 499 characters, a longer line going on in
// the next entry, and keys that no line has answer the key with " -Err in transl.".
//
// The files are single-byte Windows text and are turned into UTF-8 as they are read
// (DekodujPlikJezyka), so the texts are UTF-8 like every other string of the program; the
// entries count characters of that text.

#include <string>
#include <vector>

#include "core/IndeksLinii.h"

class TVirtZorvLangTranslator {
public:
    explicit TVirtZorvLangTranslator(const std::string& fileName);

    // Nothing is read here: the next Translate rereads the file. An empty name keeps the texts
    // read before.
    void SetLanguageFileName(const std::string& fileName);
    std::string GetLanguageFileName() const { return fileName_; }

    std::string Translate(const std::string& key);

private:
    void Load();

    std::vector<std::string> lines_;
    TIndeksLinii indeks_;
    std::string fileName_;
    bool reloadPending_ = true;
    bool loaded_ = false;
};
