#pragma once
// The program's text lookup under test: the keys a test needs, each with its text; any other
// key answers itself. Restores the previous lookup when it goes.
//     testsupport::ScopedLang lang({{"1400", "Warning"}});

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "core/Lang.h"

namespace testsupport {

class ScopedLang {
public:
    explicit ScopedLang(std::initializer_list<std::pair<const std::string, std::string>> list)
        : previous_(SetLangTranslator([texts = std::map<std::string, std::string>(list)](const std::string& key) {
              const auto found = texts.find(key);
              return found == texts.end() ? key : found->second;
          })) {}
    ~ScopedLang() { SetLangTranslator(std::move(previous_)); }
    ScopedLang(const ScopedLang&) = delete;
    ScopedLang& operator=(const ScopedLang&) = delete;

private:
    TLangTranslator previous_;
};

}  // namespace testsupport
