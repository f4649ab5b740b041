// The controller update window offscreen, over stand-ins of the program and the controller:
// its lists, the chosen row, the buttons' state during an upload and the progress bar.

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>

#include "../sterownik/Atrapy.h"
#include "PakietyTestowe.h"
#include "core/DialogBox.h"
#include "platform/Clock.h"
#include "support/ScopedLang.h"
#include "support/TempDir.h"
#include "update/CzytnikAktualizacjiZDysku.h"
#include "update/qt/FormAktualizacjaSter.h"
#include "update/sterownik/GuiAktualizacjaSter.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace aktualizacjatest;

class FormAktualizacjaSterTest : public QObject {
    Q_OBJECT
private slots:
    void listsImagesAndDrivesTheUploadWithItsBar() {
        platform::ManualClock clock;
        testsupport::ScopedLang lang({{"1010_1", "Model"}, {"1031", "Update"}});
        testsupport::TempDir dir;
        Log log;
        auto presenter = std::make_shared<Odpowiedzi>(log);
        auto poprzedni = SetDialogBox(std::make_shared<TDialogBox>(presenter));
        const std::string fw = KatalogFirmware(dir.Path());
        std::filesystem::create_directories(fw);
        updatetest::ZapiszPakiet(fw + "a.fpg", {{"a.bin", updatetest::Sterownik({.major = 7, .minor = 4})},
                                                {"b.bin", updatetest::Sterownik({.major = 7, .minor = 1, .data = {.rok = 2018}})}});
        Aplikacja aplikacja(log, dir.Path() + "/");
        auto sterownik = std::make_shared<Sterownik>(log, std::array<double, 3>{5, 2, 1});
        sterownik->polaczony = false;  // the loader answers: no question before the upload

        TFormAktualizacjaSter okno(aplikacja, fw, [] { return updatetest::kHasloTestowe; });
        okno.UstawSterownik(sterownik);
        QCOMPARE(okno.width(), 622);
        QCOMPARE(okno.height(), 409);
        QCOMPARE(okno.SiatkaAktualizacji()->rowCount(), 2);
        QCOMPARE(okno.SiatkaAktualizacji()->horizontalHeaderItem(0)->text(), QString("Model"));
        QCOMPARE(okno.SiatkaAktualizacji()->item(0, 3)->text(), QString("7.4"));  // newest first
        QCOMPARE(okno.SiatkaSterownika()->item(0, 1)->text(), QString("5.2.1"));
        QCOMPARE(okno.PrzyciskAktualizuj()->text(), QString("Update"));

        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        QVERIFY(okno.PrzyciskAktualizuj()->isEnabled());
        okno.WybierzWiersz(2);
        QCOMPARE(okno.WybranyWiersz(), 2);
        QTest::mouseClick(okno.PrzyciskAktualizuj(), Qt::LeftButton);
        QVERIFY(sterownik->wToku);
        QVERIFY(!okno.PrzyciskAktualizuj()->isEnabled());
        QVERIFY(!okno.SiatkaAktualizacji()->isEnabled());
        for (int i = 0; i < 50; ++i) clock.Advance(TGuiAktualizacjaSter::kInterwalPostepuMs);
        QCOMPARE(okno.Postep()->value(), 50);

        // Closing during the upload aborts it and hands polling back.
        okno.close();
        QVERIFY(!sterownik->wToku);
        QVERIFY(!aplikacja.wstrzymane);
        QVERIFY(std::find(log.begin(), log.end(), "Rozlacz") != log.end());
        SetDialogBox(poprzedni);
    }
};

QTEST_MAIN(FormAktualizacjaSterTest)
#include "FormAktualizacjaSterTest.moc"
