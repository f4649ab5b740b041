/*
 * One function-local translator holds the lookup and is built on first use, so it exists for any
 * static caller. _LANG reads it, and SetLangTranslator swaps it.
 */
#include "core/Lang.h"

#include <utility>

namespace {

TLangTranslator& Installed() {
    static TLangTranslator translator;
    return translator;
}

}  // namespace

std::string _LANG(const std::string& key) {
    const TLangTranslator& translate = Installed();
    if (!translate) return "can't call _LANG() yet";
    return translate(key);
}

TLangTranslator SetLangTranslator(TLangTranslator translator) {
    return std::exchange(Installed(), std::move(translator));
}
