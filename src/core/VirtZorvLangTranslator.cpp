#include "core/VirtZorvLangTranslator.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "platform/Stream.h"
#include "platform/TextCodec.h"

namespace {

// An entry is at most this many characters of the file, line break included.
constexpr size_t kEntryCharacters = 499;

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The languages whose files are not in Windows-1250, by a word of the file name.
struct LanguageCharset {
    std::string_view word;
    const char* charset;
};
constexpr LanguageCharset kLanguageCharsets[] = {
    {"russian", "WINDOWS-1251"},    {"ukrainian", "WINDOWS-1251"}, {"bulgarian", "WINDOWS-1251"},
    {"belarusian", "WINDOWS-1251"}, {"macedonian", "WINDOWS-1251"},
    {"english", "WINDOWS-1252"},    {"usa", "WINDOWS-1252"},       {"german", "WINDOWS-1252"},
    {"french", "WINDOWS-1252"},     {"italian", "WINDOWS-1252"},   {"spanish", "WINDOWS-1252"},
    {"portuguese", "WINDOWS-1252"}, {"dutch", "WINDOWS-1252"},     {"swedish", "WINDOWS-1252"},
    {"danish", "WINDOWS-1252"},     {"norwegian", "WINDOWS-1252"}, {"finnish", "WINDOWS-1252"},
    {"greek", "WINDOWS-1253"},
    {"turkish", "WINDOWS-1254"},
    {"lithuanian", "WINDOWS-1257"}, {"latvian", "WINDOWS-1257"},   {"estonian", "WINDOWS-1257"},
};
constexpr const char* kDefaultCharset = "WINDOWS-1250";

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
std::vector<std::string> SplitEntries(std::string_view text, bool utf8) {
    std::vector<std::string> entries;
    size_t start = 0;
    size_t characters = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        i += utf8 ? Utf8Length(text, i) : 1;
        ++characters;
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

std::string TVirtZorvLangTranslator::CharsetForFile(const std::string& fileName) {
    const size_t slash = fileName.find_last_of('/');
    std::string name = fileName.substr(slash == std::string::npos ? 0 : slash + 1);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const LanguageCharset& row : kLanguageCharsets)
        if (name.find(row.word) != std::string::npos) return row.charset;
    return kDefaultCharset;
}

void TVirtZorvLangTranslator::Load() {
    loaded_ = false;
    lines_.clear();
    std::vector<unsigned char> bytes;
    if (!platform::ReadFileBytes(fileName_, bytes)) return;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const bool utf8 = platform::IsValidUtf8(text);
    if (utf8 && text.starts_with(kBom)) text.remove_prefix(kBom.size());
    lines_ = SplitEntries(text, utf8);
    if (!utf8) {
        platform::Utf8Decoder decoder(CharsetForFile(fileName_));
        for (std::string& line : lines_) line = decoder.Convert(line);
    }
    loaded_ = true;
}

std::string TVirtZorvLangTranslator::Translate(const std::string& key) {
    if (reloadPending_) {
        reloadPending_ = false;
        if (!fileName_.empty()) Load();
    }
    if (!loaded_) return key + kNoTranslation;
    const std::string probe = key + "=";
    for (const std::string& line : lines_) {
        if (!line.starts_with(probe)) continue;
        std::string text = line.substr(line.find('=') + 1);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        if (!text.empty() && text.back() == '\r') text.pop_back();
        return text;
    }
    return key + kNoTranslation;
}
