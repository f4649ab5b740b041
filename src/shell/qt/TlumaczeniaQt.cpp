#include "shell/qt/TlumaczeniaQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "controls/qt/LiczbyProgramu.h"
#include "shell/KatalogJezykow.h"

TTlumaczeniaQt::TTlumaczeniaQt(QString katalog)
    : katalog_(katalog.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : std::move(katalog)) {}

TTlumaczeniaQt::~TTlumaczeniaQt() { Usun(); }

void TTlumaczeniaQt::Usun() {
    if (tlumacz_ && QCoreApplication::instance()) QCoreApplication::removeTranslator(tlumacz_.get());
    tlumacz_.reset();
    jezyk_.clear();
}

void TTlumaczeniaQt::UstawPlikJezyka(const std::string& plik) {
    const std::string jezyk = JezykQtPliku(plik);
    // What Qt shows from its default locale (the file types of the file dialogs) follows too.
    UstawJezykLiczbProgramu(QString::fromStdString(jezyk));
    if (jezyk == jezyk_ && (tlumacz_ || jezyk.empty())) return;
    Usun();
    if (jezyk.empty() || !QCoreApplication::instance()) return;
    auto tlumacz = std::make_unique<QTranslator>();
    // "qtbase_pl" and the like: Qt's widgets' texts; a missing file keeps Qt's English.
    if (!tlumacz->load(QStringLiteral("qtbase_") + QString::fromStdString(jezyk), katalog_)) return;
    QCoreApplication::installTranslator(tlumacz.get());
    tlumacz_ = std::move(tlumacz);
    jezyk_ = jezyk;
}
