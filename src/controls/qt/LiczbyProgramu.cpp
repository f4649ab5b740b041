#include "controls/qt/LiczbyProgramu.h"

#include <clocale>

#include "core/FormatFloat.h"

QLocale LokalLiczb(const QLocale& systemowy) {
    // Polish writes numbers as "C" does but for the comma; a system locale of its own could
    // bring other digits or another minus sign.
    QLocale lokal =
        systemowy.decimalPoint() == QStringLiteral(",") ? QLocale(QLocale::Polish, QLocale::Poland) : QLocale::c();
    lokal.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return lokal;
}

void UstawLiczbyProgramu(const QLocale& systemowy) {
    const QLocale lokal = LokalLiczb(systemowy);
    QLocale::setDefault(lokal);
    SetDecimalSeparator(lokal.decimalPoint().at(0).toLatin1());
    // QApplication took LC_NUMERIC from the environment; under it printf and strtod would
    // write and read a comma in what is stored.
    std::setlocale(LC_NUMERIC, "C");
}
