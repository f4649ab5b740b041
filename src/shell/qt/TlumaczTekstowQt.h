#pragma once
// Qt's own words on the program's dialogs (the message box's buttons) from the program's
// language table, so they follow the chosen language like every other text.

#include <QTranslator>

class TTlumaczTekstowQt : public QTranslator {
public:
    using QTranslator::QTranslator;

    // The table's text for a word Qt asks for; empty (Qt keeps its own) for any other word or
    // while the table lacks the key.
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

// Installs one translator for the program's run (a second call does nothing).
void ZainstalujTlumaczaTekstowQt();
