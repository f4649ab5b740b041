#pragma once
// A form's text lookup by text key. The language file is read lazily, at the first Translate
// after the file was named, and its texts come out as UTF-8 (decoded as the model's translator
// decodes them).

#include <string>
#include <vector>

#include "core/IndeksLinii.h"

class TQOZorvLangTranslator {
public:
    TQOZorvLangTranslator() = default;

    // Nothing is read here: the next Translate rereads the file. A name of a missing file keeps
    // the texts read before.
    void SetLanguageFileName(const std::string& name);
    const std::string& vzLanguageFileName() const { return fileName_; }

    // The key's text; "<key> -Err in transl." when no file is loaded or no line has the key.
    std::string Translate(const std::string& key);
    // Whether the file read has a line for the key: what Translate answers with a text of the
    // file rather than its error text. An armed replacement stays armed.
    bool MaTekst(const std::string& key);

    // Arms one replacement for the next Translate only: the first occurrence of the token in the
    // text is replaced (the replacement goes in front when the token is absent).
    void ReplaceInNextTranslate(const std::string& token, const std::string& text);
    void ReplaceInNextTranslate(const std::string& token, int value);
    void ReplaceInNextTranslate(const std::string& token, double value);

private:
    enum class Rodzaj { Tekst, Calkowita, Liczba };

    void Wczytaj();
    void WczytajGdyTrzeba();
    std::string Zastap(std::string text) const;

    std::vector<std::string> lines_;
    TIndeksLinii indeks_;
    std::string fileName_;
    bool reloadPending_ = true;
    bool loaded_ = false;
    Rodzaj rodzaj_ = Rodzaj::Tekst;
    std::string token_;
    std::string tekst_;
    int calkowita_ = 0;
    double liczba_ = 0.0;
};
