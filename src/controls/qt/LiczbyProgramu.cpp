#include "controls/qt/LiczbyProgramu.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <clocale>
#include <optional>

#include "core/FormatFloat.h"

namespace {

char gSeparator = kSeparatorProgramu;
QString gJezyk;

// Writes numbers as "C" does but for the separator: a locale of its own could bring other
// digits, another minus sign (Lithuanian writes U+2212) or an exponent such as "x10^".
bool PiszeJakC(const QLocale& lokal, char separator) {
    return lokal.decimalPoint() == QChar::fromLatin1(separator) && lokal.zeroDigit() == QLatin1String("0") &&
           lokal.negativeSign() == QLatin1String("-") && lokal.positiveSign() == QLatin1String("+") &&
           lokal.exponential().compare(QLatin1String("e"), Qt::CaseInsensitive) == 0;
}

std::optional<QLocale> LokalJezyka(char separator, QLocale::Language jezyk) {
    for (const QLocale& lokal : QLocale::matchingLocales(jezyk, QLocale::AnyScript, QLocale::AnyTerritory))
        if (PiszeJakC(lokal, separator)) return lokal;
    return std::nullopt;
}

}  // namespace

QLocale LokalLiczb(char separator, const QString& jezyk) {
    std::optional<QLocale> lokal;
    if (!jezyk.isEmpty()) {
        // The language's own country first ("pl" Poland), then any other that writes so.
        const QLocale wlasny(jezyk);
        if (wlasny.language() != QLocale::C)
            lokal = PiszeJakC(wlasny, separator) ? wlasny : LokalJezyka(separator, wlasny.language());
    }
    // English is what Qt shows untranslated; the point is its own.
    if (!lokal)
        lokal = separator == '.' ? QLocale(QLocale::English, QLocale::UnitedStates)
                                 : LokalJezyka(separator, QLocale::English);
    if (!lokal || !PiszeJakC(*lokal, separator))
        lokal = separator == ',' ? QLocale(QLocale::Polish, QLocale::Poland) : QLocale::c();
    lokal->setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return *lokal;
}

void UstawJezykLiczbProgramu(const QString& jezyk) {
    gJezyk = jezyk;
    UstawLiczbyProgramu(gSeparator);
}

void UstawLiczbyProgramu(char separator) {
    gSeparator = separator;
    const QLocale lokal = LokalLiczb(separator, gJezyk);
    QLocale::setDefault(lokal);
    SetDecimalSeparator(lokal.decimalPoint().at(0).toLatin1());
    // QApplication took LC_NUMERIC from the environment; under it printf and strtod would
    // write and read a comma in what is stored.
    std::setlocale(LC_NUMERIC, "C");
}

namespace {

class TSeparatorPola : public QObject {
public:
    TSeparatorPola(QWidget* pole, QChar separator) : QObject(pole), pole_(pole), separator_(separator) {}

protected:
    bool eventFilter(QObject* obiekt, QEvent* event) override {
        if (obiekt != pole_ || event->type() != QEvent::KeyPress) return false;
        auto* klawisz = static_cast<QKeyEvent*>(event);
        if (klawisz->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        const QString tekst = klawisz->text();
        if (tekst != QLatin1String(".") && tekst != QLatin1String(",")) return false;
        const QChar separator = separator_.isNull() ? pole_->locale().decimalPoint().at(0) : separator_;
        if (tekst.at(0) == separator) return false;
        // The field's own handling, as though the separator had been typed; this one passes.
        QKeyEvent zamiast(QEvent::KeyPress, separator == QLatin1Char(',') ? Qt::Key_Comma : Qt::Key_Period,
                          klawisz->modifiers(), QString(separator), klawisz->isAutoRepeat(), klawisz->count());
        QCoreApplication::sendEvent(pole_, &zamiast);
        klawisz->setAccepted(zamiast.isAccepted());
        return true;
    }

private:
    QWidget* pole_;
    QChar separator_;
};

}  // namespace

void PrzyjmujSeparator(QWidget* pole, QChar separator) {
    if (pole) pole->installEventFilter(new TSeparatorPola(pole, separator));
}
