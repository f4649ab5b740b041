#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QtTest>

#include "core/Lang.h"
#include "platform/Clock.h"
#include "update/SoftwareUpdateService.h"
#include "update/UpdateTimeouts.h"
#include "update/qt/BalloonTrayIcon.h"
#include "update/qt/Przegladarka.h"

// Stands in for the browser: the desktop hands it every https address opened.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

class BalloonTrayIconTest : public QObject {
    Q_OBJECT
private slots:
    void balloonIgnoredForItsTimeGoesWithTheIcon() {
        platform::ManualClock clock;
        TBalloonTrayIcon icon;
        int timeouts = 0;
        int clicks = 0;
        icon.OnBalloonTimeout = [&] { ++timeouts; };
        icon.OnBalloonClick = [&] { ++clicks; };
        icon.SetHideAfterBalloon(true);
        QVERIFY(!icon.IsIconVisible());

        icon.ShowBalloon("title", "text", TABalloonTrayIcon::biInfo);
        QVERIFY(icon.IsIconVisible());
        QVERIFY(icon.IsBalloonShown());
        clock.Advance(timeouts::UpdateBalloonMs - 1);
        QCOMPARE(timeouts, 0);
        QVERIFY(icon.IsIconVisible());
        clock.Advance(1);
        QCOMPARE(timeouts, 1);
        QCOMPARE(clicks, 0);
        QVERIFY(!icon.IsIconVisible());
        clock.Advance(timeouts::UpdateBalloonMs * 3);
        QCOMPARE(timeouts, 1);
    }

    void balloonClickedFiresOnceAndKeepsTheIconUnlessTold() {
        for (const bool hide : {false, true}) {
            platform::ManualClock clock;
            TBalloonTrayIcon icon;
            int timeouts = 0;
            int clicks = 0;
            icon.OnBalloonTimeout = [&] { ++timeouts; };
            icon.OnBalloonClick = [&] { ++clicks; };
            icon.SetHideAfterBalloon(hide);
            icon.ShowBalloon("title", "text", TABalloonTrayIcon::biInfo);
            emit icon.messageClicked();
            QCOMPARE(clicks, 1);
            QCOMPARE(icon.IsIconVisible(), !hide);
            // The clicked balloon is gone: its time-out never comes.
            clock.Advance(timeouts::UpdateBalloonMs * 2);
            QCOMPARE(timeouts, 0);
        }
    }

    void clicksOnTheIconReachTheirHandlersInOrder() {
        struct Row {
            const char* name;
            QSystemTrayIcon::ActivationReason reason;
            QStringList fired;
        };
        const QList<Row> rows = {
            {"left button", QSystemTrayIcon::Trigger, {"left", "click"}},
            {"right button", QSystemTrayIcon::Context, {"right", "click"}},
            {"middle button", QSystemTrayIcon::MiddleClick, {}},
        };
        for (const Row& row : rows) {
            TBalloonTrayIcon icon;
            QStringList fired;
            icon.OnLeftClick = [&] { fired << "left"; };
            icon.OnRightClick = [&] { fired << "right"; };
            icon.OnClick = [&] { fired << "click"; };
            emit icon.activated(row.reason);
            QVERIFY2(fired == row.fired, row.name);
        }
    }

    void updateBalloonClickOpensTheInstallerInTheBrowser() {
        platform::ManualClock clock;
        OpenedUrls browser;
        QDesktopServices::setUrlHandler("https", &browser, "open");
        const TLangTranslator previous = SetLangTranslator(
            [](const std::string& key) { return key == "846" ? std::string("%s is ready") : "[" + key + "]"; });
        {
            auto icon = std::make_shared<TBalloonTrayIcon>();
            // The worker waits far longer than the test: only the GUI side runs here.
            TSoftwareUpdateService service(
                {"QOGasHalvora", "https://download.example/files/", "SetupQoGasHalvora.txt", "SetupQoGasHalvora-"},
                {1, 2, 3, 4}, icon, OtworzWPrzegladarce, std::chrono::hours(1));
            service.PokazPowiadomienie("1.2.3.5");
            QVERIFY(icon->IsIconVisible());
            QCOMPARE(icon->toolTip(), QString());
            emit icon->messageClicked();
            QCOMPARE(browser.urls, QList<QUrl>{QUrl("https://download.example/files/SetupQoGasHalvora-1.2.3.5.exe")});
            QVERIFY(!icon->IsIconVisible());
        }
        SetLangTranslator(previous);
        QDesktopServices::unsetUrlHandler("https");
    }
};

QTEST_MAIN(BalloonTrayIconTest)
#include "BalloonTrayIconTest.moc"
