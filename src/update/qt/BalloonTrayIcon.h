#pragma once
// The notification-area icon of the update check: absent until a balloon is shown, and,
// when told so, gone again once the balloon is clicked or ignored for its time. Clicks on
// the icon and on the balloon reach the handlers of TABalloonTrayIcon.

#include <QSystemTrayIcon>

#include "platform/Clock.h"
#include "update/ABalloonTrayIcon.h"

class TBalloonTrayIcon : public QSystemTrayIcon, public TABalloonTrayIcon {
public:
    // The icon is the application's (a standard one when it has none).
    explicit TBalloonTrayIcon(QObject* parent = nullptr);
    ~TBalloonTrayIcon() override;

    // False when the desktop has no notification area that shows balloons.
    bool ShowBalloon(const std::string& title, const std::string& text, int infoFlags) override;
    void SetHideAfterBalloon(bool hide) override { hideAfterBalloon_ = hide; }

    void ShowIcon();
    void HideIcon();
    bool IsIconVisible() const { return iconVisible_; }
    bool IsBalloonShown() const { return balloonTimer_.GetEnabled(); }

private:
    void OnActivated(QSystemTrayIcon::ActivationReason reason);
    void OnMessageClicked();
    void OnBalloonTimer();
    void BalloonGone();

    bool iconVisible_ = false;
    bool hideAfterBalloon_ = false;
    // The platform has no signal for a balloon that was ignored: its own time decides.
    platform::TTimer balloonTimer_;
};
