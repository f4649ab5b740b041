/*
 * Maps a fixed set of Qt's message-box button texts, matched by translation context and source
 * text, to keys of the program's language table, and installs this as an application translator
 * once per run.
 */
#include "shell/qt/TlumaczTekstowQt.h"

#include <QCoreApplication>
#include <cstring>
#include <string>

#include "core/Lang.h"

namespace {

struct Slowo {
    const char* kontekst;
    const char* tekst;  // as Qt writes it
    const char* klucz;
};

// The buttons the program's message box offers; a GNOME desktop names two of them its own way.
constexpr Slowo kSlowa[] = {
    {"QPlatformTheme", "OK", "1410"},     {"QPlatformTheme", "Cancel", "1411"}, {"QPlatformTheme", "&Yes", "1412"},
    {"QPlatformTheme", "&No", "1413"},    {"QPlatformTheme", "Abort", "1414"},  {"QPlatformTheme", "Retry", "1415"},
    {"QPlatformTheme", "Ignore", "1416"}, {"QGnomeTheme", "&OK", "1410"},       {"QGnomeTheme", "&Cancel", "1411"},
};

}  // namespace

QString TTlumaczTekstowQt::translate(const char* context, const char* sourceText, const char*, int) const {
    // Qt may pass null here; an empty result tells Qt to keep its own text.
    if (!context || !sourceText) return {};
    for (const Slowo& s : kSlowa) {
        if (std::strcmp(context, s.kontekst) != 0 || std::strcmp(sourceText, s.tekst) != 0) continue;
        // Two contexts can share a key, so both spellings of a button show the same translated
        // word.
        const std::string tekst = _LANG(s.klucz);
        // Empty texts and texts that look like the language table's error or not-ready messages
        // count as missing, so the button keeps Qt's word.
        if (tekst.empty() || tekst.find("Err in transl") != std::string::npos || tekst == "can't call _LANG() yet")
            return {};
        return QString::fromStdString(tekst);
    }
    return {};
}

void ZainstalujTlumaczaTekstowQt() {
    // The application object owns the translator; the static only stops a second install, and a
    // call before the application exists installs nothing.
    static TTlumaczTekstowQt* tlumacz = nullptr;
    if (tlumacz || !QCoreApplication::instance()) return;
    tlumacz = new TTlumaczTekstowQt(QCoreApplication::instance());
    QCoreApplication::installTranslator(tlumacz);
}
