#include "controls/QOZorvLangTranslator.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/FormatFloat.h"
#include "core/KodowanieJezyka.h"

namespace {

const std::string kNoTranslation = " -Err in transl.";

// Only a regular file is read: a folder or a device of the same name is no language file, and
// a device such as /dev/zero would never end.
bool PlikIstnieje(const std::string& name) {
    std::error_code error;
    return std::filesystem::is_regular_file(name, error);
}

// Lines end with CR LF, LF or CR; a zero byte ends the text.
std::vector<std::string> SplitLines(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

void Unescape(std::string& line) {
    for (size_t at = line.find("\\n"); at != std::string::npos; at = line.find("\\n", at))
        line.replace(at, 2, 1, '\n');
}

}  // namespace

void TQOZorvLangTranslator::SetLanguageFileName(const std::string& name) {
    fileName_ = name;
    reloadPending_ = true;
}

void TQOZorvLangTranslator::ReplaceInNextTranslate(const std::string& token, const std::string& text) {
    token_ = token;
    rodzaj_ = Rodzaj::Tekst;
    tekst_ = text;
}

void TQOZorvLangTranslator::ReplaceInNextTranslate(const std::string& token, int value) {
    token_ = token;
    rodzaj_ = Rodzaj::Calkowita;
    calkowita_ = value;
}

void TQOZorvLangTranslator::ReplaceInNextTranslate(const std::string& token, double value) {
    token_ = token;
    rodzaj_ = Rodzaj::Liczba;
    liczba_ = value;
}

void TQOZorvLangTranslator::Wczytaj() {
    // Nothing leaves Translate: a file that cannot be read, or not held in memory, only leaves
    // the translator without texts.
    std::string text;
    bool read = false;
    try {
        std::vector<unsigned char> bytes;
        if (CzytajPlikJezyka(fileName_, bytes)) {
            std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            text = DekodujPlikJezyka(raw.substr(0, raw.find('\0')), fileName_);
            read = true;
        }
    } catch (const std::exception&) {
    }
    if (!read) {
        loaded_ = false;
        lines_.clear();
        indeks_.Wyczysc();
        return;
    }
    lines_ = SplitLines(text);
    for (std::string& line : lines_) Unescape(line);
    indeks_.Zbuduj(lines_);
    loaded_ = true;
}

std::string TQOZorvLangTranslator::Zastap(std::string text) const {
    std::string replacement;
    switch (rodzaj_) {
        case Rodzaj::Tekst: replacement = tekst_; break;
        case Rodzaj::Calkowita: replacement = std::to_string(calkowita_); break;
        // Format "0": a whole number, halves away from zero; any double, NaN and infinities
        // included, gives a text.
        case Rodzaj::Liczba: replacement = FormatFloat(liczba_, 0); break;
    }
    const size_t at = text.find(token_);
    if (at == std::string::npos) return replacement + text;
    return text.replace(at, token_.size(), replacement);
}

void TQOZorvLangTranslator::WczytajGdyTrzeba() {
    if (reloadPending_) {
        if (!fileName_.empty() && PlikIstnieje(fileName_)) Wczytaj();
        reloadPending_ = false;
    }
}

bool TQOZorvLangTranslator::MaTekst(const std::string& key) {
    WczytajGdyTrzeba();
    return loaded_ && indeks_.Znajdz(lines_, key).has_value();
}

std::string TQOZorvLangTranslator::Translate(const std::string& key) {
    WczytajGdyTrzeba();
    std::string result = key + kNoTranslation;
    if (loaded_) {
        if (const std::optional<size_t> i = indeks_.Znajdz(lines_, key)) {
            const std::string tekst = lines_[*i].substr(key.size() + 1);
            result = token_.empty() ? tekst : Zastap(tekst);
        }
    }
    token_.clear();
    return result;
}
