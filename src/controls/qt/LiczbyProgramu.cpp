#include "controls/qt/LiczbyProgramu.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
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
