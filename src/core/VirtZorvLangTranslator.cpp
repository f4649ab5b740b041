/*
 * Reads the named language file on demand, cuts it into entries and indexes them, then answers a
 * key with the text after the first '=' of its entry. Load clears the previous texts before
 * reading, so a file that cannot be read leaves every key answered with the error suffix.
 */
#include "core/VirtZorvLangTranslator.h"

#include <string_view>

#include "core/KodowanieJezyka.h"

namespace {

// An entry is at most this many characters of the file, line break included.
constexpr size_t kEntryCharacters = 499;

const std::string kNoTranslation = " -Err in transl.";

// Length in bytes of the character that starts at text[i] (valid UTF-8 assumed).
size_t Utf8Length(std::string_view text, size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

// The file's lines as entries of at most kEntryCharacters characters each.
std::vector<std::string> SplitEntries(std::string_view text) {
    std::vector<std::string> entries;
    size_t start = 0;
    size_t characters = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        i += Utf8Length(text, i);
        ++characters;
        // The count is in characters, not bytes: a 600-character line plus its break becomes an
        // entry of 499 characters and one of 102.
        if (c == '\n' || characters == kEntryCharacters) {
            entries.emplace_back(text.substr(start, i - start));
            start = i;
            characters = 0;
        }
    }
    if (start < text.size()) entries.emplace_back(text.substr(start));
    return entries;
}

}  // namespace

TVirtZorvLangTranslator::TVirtZorvLangTranslator(const std::string& fileName) { SetLanguageFileName(fileName); }

void TVirtZorvLangTranslator::SetLanguageFileName(const std::string& fileName) {
    fileName_ = fileName;
    reloadPending_ = true;
}

void TVirtZorvLangTranslator::Load() {
    loaded_ = false;
    lines_.clear();
    indeks_.Wyczysc();
    std::vector<unsigned char> bytes;
    if (!CzytajPlikJezyka(fileName_, bytes)) return;
    const std::string text =
        DekodujPlikJezyka(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), fileName_);
    lines_ = SplitEntries(text);
    indeks_.Zbuduj(lines_);
    loaded_ = true;
}

std::string TVirtZorvLangTranslator::Translate(const std::string& key) {
    if (reloadPending_) {
        // Cleared before loading, so an unreadable file is tried once per SetLanguageFileName
        // rather than on every call.
        reloadPending_ = false;
        if (!fileName_.empty()) Load();
    }
    if (!loaded_) return key + kNoTranslation;
    const std::optional<size_t> i = indeks_.Znajdz(lines_, key);
    if (!i) return key + kNoTranslation;
    const std::string& line = lines_[*i];
    // Only this entry is used, so a line longer than one entry yields only its first part.
    std::string text = line.substr(line.find('=') + 1);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    // Removed after the newline, so lines ending in CR LF lose both characters.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
}
