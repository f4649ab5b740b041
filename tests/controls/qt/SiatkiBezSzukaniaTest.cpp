// A digit or a letter typed into a grid of the program's windows moves neither its current cell
// nor its selection to a cell whose text begins with it; the arrows still move the current cell.
#include <QHeaderView>
#include <QItemSelection>
#include <QTableWidget>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "maps/EditableMap.h"
#include "maps/qt/FrameKorekcjaOdObrotow.h"
#include "scope/GuiOscyloskop.h"
#include "scope/qt/FormOscyloskopSearch.h"
#include "scope/qt/FrameRejestrator.h"
#include "support/FakeModel.h"
#include "update/qt/FormAktualizacjaRejestratora.h"
#include "views/qt/FormBledyOBD.h"
#include "views/qt/FormInfoOSter.h"
#include "views/qt/FormRamkaZamrozona.h"

namespace {

// A window with one of its grids. What the window needs besides (a map, the oscilloscope) is
// kept in `zasoby` and goes after the window.
struct Siatka {
    std::shared_ptr<void> zasoby;
    std::unique_ptr<QWidget> okno;
    QAbstractItemView* widok = nullptr;
    // The current cell and the far corner of the selected block, (row, column); a block only
    // where the grid selects one, else its own selection of the current cell.
    std::pair<int, int> biezaca{0, 0}, naroznik{1, 1};
    // The texts are the window's own; otherwise the test writes them.
    bool wlasneTeksty = false;
};

// The RPM correction over a map of zeros with the fixed axes of a model without axis tables:
// column 6's header reads "5".
Siatka KorekcjaObrotow() {
    auto mapa = std::make_shared<TEditableMap_v2>();
    mapa->SetResolutionX(0, 25, 26);
    mapa->SetResolutionZ(0, 6000, 13);
    mapa->SetResolutionY(-50, 50);
    for (int i = 0; i < 26 * 13; ++i) mapa->CreatePoint();
    auto ramka = std::make_unique<TFrameKorekcjaOdObrotow>(nullptr, [m = mapa.get()] { return m; });
    ramka->resize(900, 400);
    ramka->SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
    QAbstractItemView* widok = ramka->StringGrid;
    return {mapa, std::move(ramka), widok, {4, 6}, {6, 8}, true};
}

template <class Okno>
Siatka Z(std::unique_ptr<Okno> okno, QTableWidget* Okno::*siatka) {
    QAbstractItemView* widok = okno.get()->*siatka;
    return {nullptr, std::move(okno), widok};
}

struct Przypadek {
    const char* nazwa;
    std::function<Siatka()> utworz;
};

// The controller update window and the OBD adapter's make their grids as the recorder's does.
// The search's conditions grid is not one of them: it takes no keyboard, its cells lying under
// the conditions' fields.
const std::vector<Przypadek>& Przypadki() {
    static const std::vector<Przypadek> przypadki{
        {"RPM correction", KorekcjaObrotow},
        {"OBD registered codes",
         [] { return Z(std::make_unique<TFormBledyOBD>(nullptr), &TFormBledyOBD::StringGridBledyZarejestrowane); }},
        {"OBD pending codes",
         [] { return Z(std::make_unique<TFormBledyOBD>(nullptr), &TFormBledyOBD::StringGridBledyOczekujace); }},
        {"freeze frame",
         [] { return Z(std::make_unique<TFormRamkaZamrozona>(), &TFormRamkaZamrozona::StringGridParametry); }},
        {"controller events",
         [] { return Z(std::make_unique<TFormInfoOSter>(nullptr, nullptr, nullptr), &TFormInfoOSter::StringGrid1); }},
        {"recordings", [] { return Z(std::make_unique<TFrameRejestrator>(), &TFrameRejestrator::StringGrid); }},
        {"search results",
         [] {
             auto hub = std::make_shared<TGuiOscyloskop>();
             Siatka s = Z(std::make_unique<TFormOscyloskopSearch>(*hub), &TFormOscyloskopSearch::StringGridWynik);
             s.zasoby = hub;
             return s;
         }},
        {"recorder update: recorder",
         [] {
             auto okno = std::make_unique<TFormAktualizacjaRejestratora>("/nonexistent", [] { return std::string(); });
             QAbstractItemView* widok = okno->SiatkaRejestratora();
             return Siatka{nullptr, std::move(okno), widok};
         }},
        {"recorder update: images",
         [] {
             auto okno = std::make_unique<TFormAktualizacjaRejestratora>("/nonexistent", [] { return std::string(); });
             QAbstractItemView* widok = okno->SiatkaAktualizacji();
             return Siatka{nullptr, std::move(okno), widok};
         }},
    };
    return przypadki;
}

// Rows begin with "0", "5" and "a" in turn, so that from row 0 both typed characters have a
// row further down to go to.
void Wypelnij(QTableWidget& siatka) {
    siatka.setRowCount(std::max(siatka.rowCount(), 3));
    const char* poczatki[] = {"0", "5", "a"};
    for (int r = 0; r < siatka.rowCount(); ++r)
        for (int k = 0; k < siatka.columnCount(); ++k)
            siatka.setItem(r, k, new QTableWidgetItem(QString("%1 %2").arg(poczatki[r % 3]).arg(k)));
}

std::vector<std::pair<int, int>> Zaznaczone(const QAbstractItemView& widok) {
    std::vector<std::pair<int, int>> komorki;
    for (const QModelIndex& i : widok.selectionModel()->selectedIndexes()) komorki.emplace_back(i.row(), i.column());
    std::sort(komorki.begin(), komorki.end());
    return komorki;
}

QString Tekst(const std::vector<std::pair<int, int>>& komorki) {
    QString t;
    for (const auto& [r, k] : komorki) t += QString("(%1,%2)").arg(r).arg(k);
    return t.isEmpty() ? "none" : t;
}

QString Tekst(const QModelIndex& i) { return QString("(%1,%2)").arg(i.row()).arg(i.column()); }

}  // namespace

class SiatkiBezSzukaniaTest : public QObject {
    Q_OBJECT

private slots:
    void typingLeavesTheCurrentCellAndTheSelection_data() {
        QTest::addColumn<int>("przypadek");
        QTest::addColumn<QString>("znak");
        for (int p = 0; p < static_cast<int>(Przypadki().size()); ++p)
            for (const char* znak : {"5", "a"})
                QTest::addRow("%s, %s", Przypadki()[static_cast<size_t>(p)].nazwa, znak) << p << QString(znak);
    }

    void typingLeavesTheCurrentCellAndTheSelection() {
        QFETCH(int, przypadek);
        QFETCH(QString, znak);
        Siatka s = Przypadki()[static_cast<size_t>(przypadek)].utworz();
        QAbstractItemView& widok = *s.widok;
        s.okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.okno.get()));
        if (!s.wlasneTeksty) Wypelnij(*qobject_cast<QTableWidget*>(&widok));
        widok.setFocus();

        QAbstractItemModel& model = *widok.model();
        const QModelIndex start = model.index(s.biezaca.first, s.biezaca.second);
        widok.setCurrentIndex(start);
        const QAbstractItemView::SelectionMode tryb = widok.selectionMode();
        if (tryb == QAbstractItemView::ContiguousSelection || tryb == QAbstractItemView::ExtendedSelection)
            widok.selectionModel()->select(QItemSelection(start, model.index(s.naroznik.first, s.naroznik.second)),
                                           QItemSelectionModel::ClearAndSelect);
        const std::vector<std::pair<int, int>> zaznaczone = Zaznaczone(widok);

        QTest::keyClicks(&widok, znak);
        QCOMPARE(Tekst(widok.currentIndex()), Tekst(start));
        QCOMPARE(Tekst(Zaznaczone(widok)), Tekst(zaznaczone));

        QTest::keyClick(&widok, Qt::Key_Down);
        QCOMPARE(Tekst(widok.currentIndex()), Tekst(model.index(start.row() + 1, start.column())));
    }
};

QTEST_MAIN(SiatkiBezSzukaniaTest)
#include "SiatkiBezSzukaniaTest.moc"
