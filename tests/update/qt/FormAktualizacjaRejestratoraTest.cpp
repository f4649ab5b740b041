// The recorder update window offscreen on a stand-in recorder drive: its grids, the bar over
// the recorder's 10 s (which Escape does not cut short) and the close with the result.

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>

#include "AtrapaRejestratora.h"
#include "PakietyTestowe.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"
#include "support/TempDir.h"
#include "update/CzytnikAktualizacjiZDysku.h"
#include "update/GuiAktualizacjaRejestratora.h"
#include "update/qt/FormAktualizacjaRejestratora.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

class FormAktualizacjaRejestratoraTest : public QObject {
    Q_OBJECT
private slots:
    void listsImagesAndRunsTheBarOverTenSeconds() {
        platform::ManualClock clock;
        testsupport::ScopedRecordingDialog dialog;
        dialog.Presenter().answer = platform::IDYES;
        testsupport::ScopedLang lang({{"550", "Recorder"}, {"1031", "Update"}});
        testsupport::TempDir dir;
        const std::string katalog = KatalogFirmware(dir.Path());
        std::filesystem::create_directories(katalog);
        std::filesystem::create_directories(dir.File("drive"));
        updatetest::ZapiszPakiet(katalog + "r.fpg", {{"a.bin", updatetest::Rejestrator({.wersja = 42, .build = 18})},
                                                     {"b.bin", updatetest::Rejestrator({.wersja = 41, .build = 3, .data = {.rok = 2019}})}});
        rejestratortest::AtrapaRejestratora rejestrator(dir.File("drive"));

        TFormAktualizacjaRejestratora okno(katalog, [] { return updatetest::kHasloTestowe; });
        okno.UstawRejestrator(&rejestrator);
        okno.SetVirtualZorv(nullptr);
        QCOMPARE(okno.width(), 622);
        QCOMPARE(okno.height(), 409);
        QCOMPARE(okno.windowTitle(), QString("555"));
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        rejestrator.Odswiez();
        QCOMPARE(okno.SiatkaRejestratora()->item(0, 0)->text(), QString("Recorder"));
        QCOMPARE(okno.SiatkaRejestratora()->item(0, 2)->text(), QString("4.2.18"));
        QCOMPARE(okno.SiatkaAktualizacji()->rowCount(), 2);
        QCOMPARE(okno.SiatkaAktualizacji()->item(0, 2)->text(), QString("4.2.18"));
        QCOMPARE(okno.SiatkaAktualizacji()->item(1, 2)->text(), QString("4.1.3"));
        QCOMPARE(okno.PrzyciskAktualizuj()->text(), QString("Update"));
        QVERIFY(okno.PrzyciskAktualizuj()->isEnabled());

        QTest::mouseClick(okno.PrzyciskAktualizuj(), Qt::LeftButton);
        QCOMPARE(okno.Postep()->value(), 1);
        QVERIFY(!okno.PrzyciskAktualizuj()->isEnabled());
        QVERIFY(!okno.PrzyciskWczytaj()->isEnabled());
        for (int i = 0; i < 100; ++i) clock.Advance(TGuiAktualizacjaRejestratora::kInterwalPostepuMs);
        QCOMPARE(okno.Postep()->value(), 50);
        // Escape while the recorder takes its image leaves the window up, with its result to come.
        QTest::keyClick(&okno, Qt::Key_Escape);
        QVERIFY(okno.isVisible());
        for (int i = 0; i < 101; ++i) clock.Advance(TGuiAktualizacjaRejestratora::kInterwalPostepuMs);
        QCOMPARE(okno.Postep()->value(), 100);
        QCOMPARE(dialog.Shown().back().text, std::string("555_5"));
        QCoreApplication::processEvents();
        QVERIFY(!okno.isVisible());
        QVERIFY(okno.PrzyciskWczytaj()->isEnabled());
        // With nothing being written, Escape closes it as the title bar does.
        okno.show();
        QTest::keyClick(&okno, Qt::Key_Escape);
        QVERIFY(!okno.isVisible());
    }

    // Without an image the list keeps its one empty row, and no row is marked as chosen; a
    // heading wider than its column takes a second line rather than being cut.
    void anEmptyListMarksNoRowAndALongHeadingWraps() {
        platform::ManualClock clock;
        testsupport::ScopedLang lang({{"550", "Recorder"}, {"1010_1", "Wersja sprzętu rejestratora danych"}});
        testsupport::TempDir dir;
        const std::string katalog = KatalogFirmware(dir.Path());
        std::filesystem::create_directories(katalog);
        std::filesystem::create_directories(dir.File("drive"));
        rejestratortest::AtrapaRejestratora rejestrator(dir.File("drive"));
        TFormAktualizacjaRejestratora okno(katalog, [] { return updatetest::kHasloTestowe; });
        okno.UstawRejestrator(&rejestrator);
        okno.SetVirtualZorv(nullptr);
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        rejestrator.Odswiez();
        QCOMPARE(okno.SiatkaAktualizacji()->rowCount(), 1);
        QVERIFY(okno.SiatkaAktualizacji()->selectedItems().isEmpty());
        QCOMPARE(okno.SiatkaAktualizacji()->currentRow(), -1);
        const int linia = QFontMetrics(okno.SiatkaAktualizacji()->horizontalHeader()->font()).height();
        QVERIFY(okno.SiatkaAktualizacji()->horizontalHeader()->height() >= 2 * linia);
    }

    // The device row is shown, not chosen: neither the window's first focus, nor Tab, nor a
    // click gives its grid the focus, so none of its cells is drawn as the current one. (The
    // three update windows share this grid.)
    void theDeviceRowIsNeverDrawnAsFocused() {
        platform::ManualClock clock;
        testsupport::ScopedLang lang({{"550", "Recorder"}});
        testsupport::TempDir dir;
        const std::string katalog = KatalogFirmware(dir.Path());
        std::filesystem::create_directories(katalog);
        std::filesystem::create_directories(dir.File("drive"));
        rejestratortest::AtrapaRejestratora rejestrator(dir.File("drive"));
        TFormAktualizacjaRejestratora okno(katalog, [] { return updatetest::kHasloTestowe; });
        okno.UstawRejestrator(&rejestrator);
        okno.SetVirtualZorv(nullptr);
        okno.show();
        okno.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        rejestrator.Odswiez();
        QTableWidget* urzadzenie = nullptr;
        for (QTableWidget* s : okno.findChildren<QTableWidget*>())
            if (s != okno.SiatkaAktualizacji()) urzadzenie = s;
        QVERIFY(urzadzenie);
        QVERIFY(!urzadzenie->hasFocus());
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &okno, Qt::Key_Tab);
            QVERIFY(!urzadzenie->hasFocus());
        }
        QTest::mouseClick(urzadzenie->viewport(), Qt::LeftButton, {}, urzadzenie->visualRect(urzadzenie->model()->index(0, 0)).center());
        QVERIFY(!urzadzenie->hasFocus());
    }
};

QTEST_MAIN(FormAktualizacjaRejestratoraTest)
#include "FormAktualizacjaRejestratoraTest.moc"
