// A list or grid with nothing to choose is no Tab stop; one that holds the keyboard as it empties
// hands it on to the next control, and one filled again takes the keyboard as before.
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <string>

#include "controls/qt/PostojListy.h"

namespace {

// Load, the list, Update: as the update windows lay them out.
struct Okno {
    QWidget okno;
    QPushButton* wczytaj = new QPushButton("Load", &okno);
    QAbstractItemView* lista;
    QPushButton* aktualizuj = new QPushButton("Update", &okno);

    explicit Okno(QAbstractItemView* widok) : lista(widok) {
        lista->setParent(&okno);
        auto* uklad = new QVBoxLayout(&okno);
        for (QWidget* w : std::initializer_list<QWidget*>{wczytaj, lista, aktualizuj}) uklad->addWidget(w);
        wczytaj->setObjectName("Load");
        lista->setObjectName("list");
        aktualizuj->setObjectName("Update");
        QWidget::setTabOrder(wczytaj, lista);
        QWidget::setTabOrder(lista, aktualizuj);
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
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName().toStdString() : "none";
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

    // Emptied with the keyboard, the list hands it to Update; filled again, Tab stops in it.
    void aListEmptiedWithTheKeyboardHandsItOn() {
        auto* siatka = Siatka(1, "9.3");
        Okno o(siatka);
        QVERIFY(o.Aktywuj());
        QCOMPARE(o.TabZWczytaj(), std::string("list"));
        siatka->setItem(0, 1, new QTableWidgetItem(QString()));
        QTRY_COMPARE(QApplication::focusWidget(), o.aktualizuj);
        QCOMPARE(siatka->focusPolicy(), Qt::NoFocus);

        siatka->setRowCount(2);
        siatka->setItem(1, 0, new QTableWidgetItem("9.4"));
        QTRY_COMPARE(siatka->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(o.TabZWczytaj(), std::string("list"));
    }

    // A hidden window whose list had the keyboard does not give it back to the emptied list when it
    // shows again.
    void aHiddenWindowDoesNotGiveTheKeyboardBackToAnEmptiedList() {
        auto* siatka = Siatka(1, "9.3");
        Okno o(siatka);
        QVERIFY(o.Aktywuj());
        siatka->setFocus(Qt::TabFocusReason);
        o.okno.hide();
        siatka->setRowCount(0);
        QCoreApplication::processEvents();
        QVERIFY(o.Aktywuj());
        QVERIFY(QApplication::focusWidget() != siatka);
    }
};

QTEST_MAIN(PostojListyTest)
#include "PostojListyTest.moc"
