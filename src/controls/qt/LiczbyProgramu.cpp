#include "controls/qt/LiczbyProgramu.h"

#include <clocale>

#include "core/FormatFloat.h"

QLocale LokalLiczb(char separator) {
    // Polish writes numbers as "C" does but for the comma; a system locale of its own could
    // bring other digits or another minus sign.
    QLocale lokal = separator == ',' ? QLocale(QLocale::Polish, QLocale::Poland) : QLocale::c();
    lokal.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return lokal;
}

void UstawLiczbyProgramu(char separator) {
    const QLocale lokal = LokalLiczb(separator);
    QLocale::setDefault(lokal);
    SetDecimalSeparator(lokal.decimalPoint().at(0).toLatin1());
    // QApplication took LC_NUMERIC from the environment; under it printf and strtod would
    // write and read a comma in what is stored.
    std::setlocale(LC_NUMERIC, "C");
}
