#include "update/qt/BalloonTrayIcon.h"

#include <QApplication>
#include <QStyle>

#include "update/UpdateTimeouts.h"

namespace {

QSystemTrayIcon::MessageIcon IkonaBalonu(int infoFlags) {
    switch (infoFlags & 3) {
    case TABalloonTrayIcon::biInfo: return QSystemTrayIcon::Information;
    case TABalloonTrayIcon::biWarning: return QSystemTrayIcon::Warning;
    case TABalloonTrayIcon::biError: return QSystemTrayIcon::Critical;
    default: return QSystemTrayIcon::NoIcon;
    }
}

void Wywolaj(const std::function<void()>& zdarzenie) {
    if (zdarzenie) zdarzenie();
}

}  // namespace

TBalloonTrayIcon::TBalloonTrayIcon(QObject* parent)
    : QSystemTrayIcon(parent), balloonTimer_(timeouts::UpdateBalloonMs) {
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull()) icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    setIcon(icon);
    balloonTimer_.OnTimer = [this] { OnBalloonTimer(); };
    connect(this, &QSystemTrayIcon::activated, this, &TBalloonTrayIcon::OnActivated);
    connect(this, &QSystemTrayIcon::messageClicked, this, &TBalloonTrayIcon::OnMessageClicked);
}

TBalloonTrayIcon::~TBalloonTrayIcon() { HideIcon(); }

void TBalloonTrayIcon::ShowIcon() {
    show();
    iconVisible_ = true;
}

void TBalloonTrayIcon::HideIcon() {
    hide();
    iconVisible_ = false;
}

bool TBalloonTrayIcon::ShowBalloon(const std::string& title, const std::string& text, int infoFlags) {
    if (!iconVisible_) ShowIcon();
    showMessage(QString::fromStdString(title), QString::fromStdString(text), IkonaBalonu(infoFlags),
                timeouts::UpdateBalloonMs);
    balloonTimer_.SetEnabled(false);
    balloonTimer_.SetEnabled(true);
    return QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages();
}

void TBalloonTrayIcon::OnActivated(QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger) {
        Wywolaj(OnLeftClick);
        Wywolaj(OnClick);
    } else if (reason == QSystemTrayIcon::Context) {
        Wywolaj(OnRightClick);
        Wywolaj(OnClick);
    }
}

void TBalloonTrayIcon::OnMessageClicked() {
    balloonTimer_.SetEnabled(false);
    Wywolaj(OnBalloonClick);
    BalloonGone();
}

void TBalloonTrayIcon::OnBalloonTimer() {
    balloonTimer_.SetEnabled(false);
    Wywolaj(OnBalloonTimeout);
    BalloonGone();
}

void TBalloonTrayIcon::BalloonGone() {
    if (hideAfterBalloon_) HideIcon();
}
