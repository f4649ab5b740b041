#pragma once
// What the update check needs of the notification-area icon: a balloon and the clicks on it.
// The program's icon is `TBalloonTrayIcon` (update/qt); tests record what would be shown.
// Every handler runs on the GUI thread, only when assigned.

#include <functional>
#include <string>

class TABalloonTrayIcon {
public:
    // The balloon's icon.
    enum { biNone = 0, biInfo = 1, biWarning = 2, biError = 3 };

    virtual ~TABalloonTrayIcon() = default;

    // Shows the icon first when it is not shown; the balloon goes after a click or its time-out.
    virtual bool ShowBalloon(const std::string& title, const std::string& text, int infoFlags) = 0;
    // Remove the icon too when the balloon is clicked or times out.
    virtual void SetHideAfterBalloon(bool hide) = 0;

    std::function<void()> OnClick;  // after OnLeftClick or OnRightClick
    std::function<void()> OnLeftClick;
    std::function<void()> OnRightClick;
    std::function<void()> OnBalloonClick;
    std::function<void()> OnBalloonTimeout;
};
