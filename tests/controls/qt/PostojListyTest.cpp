// A list or grid with nothing to choose is no Tab stop; one that holds the keyboard as it empties
// hands it on to the next control, one whose window or hidden page would give it back forgets it,
// and one filled again takes the keyboard as before.
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <string>

#include "controls/qt/PostojListy.h"

namespace {

std::string Nazwa(const QWidget* w) { return w ? w->objectName().toStdString() : "none"; }

// Load, the list, a caption, Update and Close: as the update windows lay them out.
struct Okno {
    QWidget okno;
    QPushButton* wczytaj = new QPushButton("Load", &okno);
    QAbstractItemView* lista;
    QLabel* opis = new QLabel("Version", &okno);
    QPushButton* aktualizuj = new QPushButton("Update", &okno);
    QPushButton* zamknij = new QPushButton("Close", &okno);

    explicit Okno(QAbstractItemView* widok) : lista(widok) {
        lista->setParent(&okno);
        auto* uklad = new QVBoxLayout(&okno);
        QWidget* kolejne[] = {wczytaj, lista, opis, aktualizuj, zamknij};
        const char* nazwy[] = {"Load", "list", "caption", "Update", "Close"};
        for (int i = 0; i < 5; ++i) {
            uklad->addWidget(kolejne[i]);
            kolejne[i]->setObjectName(nazwy[i]);
            if (i > 0) QWidget::setTabOrder(kolejne[i - 1], kolejne[i]);
        }
        PostojTylkoZTrescia(lista);
    }
    bool Aktywuj() {
        okno.show();
        okno.activateWindow();
        return QTest::qWaitForWindowActive(&okno);
    }
    // Where Tab from Load takes the keyboard.
    std::string TabZWczytaj() {
        wczytaj->setFocus(Qt::TabFocusReason);
        QTest::keyClick(wczytaj, Qt::Key_Tab);
        return Nazwa(QApplication::focusWidget());
    }
};

QTableWidget* Siatka(int wiersze, const QString& tekst) {
    auto* s = new QTableWidget(wiersze, 3);
    for (int w = 0; w < wiersze; ++w) s->setItem(w, 1, new QTableWidgetItem(tekst));
    return s;
}

QTreeWidget* Drzewo(const QString& tekst) {
    auto* d = new QTreeWidget;
    if (!tekst.isNull()) d->addTopLevelItem(new QTreeWidgetItem(QStringList{tekst}));
    return d;
}

// Counts how often its cells are read.
class ModelLiczacy : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;
    QVariant data(const QModelIndex& index, int role) const override {
        ++odczyty;
        return QStandardItemModel::data(index, role);
    }
    mutable int odczyty = 0;
};

}  // namespace

class PostojListyTest : public QObject {
    Q_OBJECT
private slots:
    void tabStopsOnlyWhereThereIsSomethingToChoose() {
        struct Row {
            const char* name;
            std::function<QAbstractItemView*()> widok;
            const char* poTabie;
        } rows[] = {
            {"a grid without rows", [] { return Siatka(0, {}); }, "Update"},
            {"a grid with one row of empty cells", [] { return Siatka(1, QString("")); }, "Update"},
            {"a grid with a word in a row", [] { return Siatka(2, "7.2.5"); }, "list"},
            {"an empty tree", [] { return Drzewo({}); }, "Update"},
            {"a tree with an item", [] { return Drzewo("E12"); }, "list"},
        };
        for (const Row& row : rows) {
            Okno o(row.widok());
            QVERIFY2(o.Aktywuj(), row.name);
            const std::string po = o.TabZWczytaj();
            QVERIFY2(po == row.poTabie, (std::string(row.name) + ": " + po).c_str());
        }
    }

    // Emptied with the keyboard, the list hands it to the next control that Tab would reach (none
    // at all: nobody has it); filled again, Tab stops in it.
    void aListEmptiedWithTheKeyboardHandsItOn() {
        struct Row {
            const char* name;
            std::function<void(Okno&)> przygotuj;
            const char* dostaje;
        } rows[] = {
            {"Update", [](Okno&) {}, "Update"},
            {"Update disabled", [](Okno& o) { o.aktualizuj->setEnabled(false); }, "Close"},
            {"Update hidden", [](Okno& o) { o.aktualizuj->hide(); }, "Close"},
            {"no button enabled",
             [](Okno& o) {
                 for (QWidget* w : {o.wczytaj, o.aktualizuj, o.zamknij}) w->setEnabled(false);
             },
             "none"},
        };
        for (const Row& row : rows) {
            auto* siatka = Siatka(1, "9.3");
            Okno o(siatka);
            QVERIFY2(o.Aktywuj(), row.name);
            QCOMPARE(o.TabZWczytaj(), std::string("list"));
            row.przygotuj(o);
            siatka->setItem(0, 1, new QTableWidgetItem(QString()));
            QTRY_VERIFY2(QApplication::focusWidget() != siatka, row.name);
            const std::string ma = Nazwa(QApplication::focusWidget());
            QVERIFY2(ma == row.dostaje, (std::string(row.name) + ": " + ma).c_str());
            QCOMPARE(siatka->focusPolicy(), Qt::NoFocus);

            o.wczytaj->setEnabled(true);
            siatka->setRowCount(2);
            siatka->setItem(1, 0, new QTableWidgetItem("9.4"));
            QTRY_COMPARE(siatka->focusPolicy(), Qt::StrongFocus);
            QCOMPARE(o.TabZWczytaj(), std::string("list"));
        }
    }

    // A list emptied while another window is active does not get the keyboard back when its own
    // window is active again: Update has it.
    void anInactiveWindowGivesTheKeyboardToTheNextControl() {
        auto* siatka = Siatka(1, "9.3");
        Okno o(siatka);
        QVERIFY(o.Aktywuj());
        QCOMPARE(o.TabZWczytaj(), std::string("list"));
        QWidget inne;
        inne.show();
        inne.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&inne));
        QCOMPARE(o.okno.focusWidget(), siatka);
        siatka->setRowCount(0);
        QCoreApplication::processEvents();
        QVERIFY(o.Aktywuj());
        QCOMPARE(Nazwa(QApplication::focusWidget()), std::string("Update"));
    }

    // A page of a stack shown again gives the keyboard to its last focused child, whatever its
    // policy: a list emptied while its page was hidden is not given it, another control of the
    // page is.
    void aHiddenPageDoesNotGiveTheKeyboardBackToAnEmptiedList() {
        QWidget okno;
        auto* stos = new QStackedWidget(&okno);
        (new QVBoxLayout(&okno))->addWidget(stos);
        auto* siatka = Siatka(1, "9.3");
        Okno strona(siatka);
        auto* inna = new QPushButton("Other");
        inna->setObjectName("Other");
        stos->addWidget(&strona.okno);
        stos->addWidget(inna);
        okno.show();
        okno.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&okno));
        siatka->setFocus(Qt::MouseFocusReason);
        stos->setCurrentIndex(1);
        QCOMPARE(QApplication::focusWidget(), inna);
        siatka->setRowCount(0);
        QCoreApplication::processEvents();
        stos->setCurrentIndex(0);
        QWidget* ma = QApplication::focusWidget();
        QVERIFY2(ma != siatka && strona.okno.isAncestorOf(ma), Nazwa(ma).c_str());
    }

    // Rebuilt under the keyboard in one go, as the error trees are on every change, the list keeps
    // it: only what it holds once the change is over counts.
    void aListRebuiltWithTheKeyboardKeepsIt() {
        auto* drzewo = Drzewo("E12");
        Okno o(drzewo);
        QVERIFY(o.Aktywuj());
        QCOMPARE(o.TabZWczytaj(), std::string("list"));
        drzewo->clear();
        drzewo->addTopLevelItem(new QTreeWidgetItem(QStringList{"E13"}));
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), drzewo);
        QCOMPARE(drzewo->focusPolicy(), Qt::StrongFocus);
    }

    // Filled row by row, a grid of empty cells is looked through once when the filling is over, not
    // once per row (which would read it through as often as it has rows).
    void aGridFilledRowByRowIsReadThroughOnce() {
        constexpr int kWiersze = 40;
        constexpr int kKolumny = 3;
        auto* widok = new QTableView;
        ModelLiczacy model(0, kKolumny);
        widok->setModel(&model);
        Okno o(widok);
        QCoreApplication::processEvents();
        model.odczyty = 0;
        for (int w = 0; w < kWiersze; ++w)
            model.appendRow({new QStandardItem, new QStandardItem, new QStandardItem});
        QCoreApplication::processEvents();
        QVERIFY2(model.odczyty <= kWiersze * kKolumny, std::to_string(model.odczyty).c_str());
        QCOMPARE(widok->focusPolicy(), Qt::NoFocus);
    }
};

QTEST_MAIN(PostojListyTest)
#include "PostojListyTest.moc"
