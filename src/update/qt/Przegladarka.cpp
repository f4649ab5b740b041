#include "update/qt/Przegladarka.h"

#include <QDesktopServices>
#include <QUrl>

void OtworzWPrzegladarce(const std::string& adres) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(adres), QUrl::StrictMode));
}
