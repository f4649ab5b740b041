#pragma once
// A push button that had the keyboard when it was disabled gets it back when it is enabled again.
// Qt hands the focus of a widget being disabled to the next control that takes it: a button that
// turns itself off for the time of its own work (a read, a clear) would leave the keyboard on
// the next one, often the window's Exit, so that the Enter that pressed it once more would
// close the window instead. The focus comes back only where it still is where Qt put it (the
// user or the program moved it meanwhile: it stays) and only while the button's window is the
// active one; a button enabled while its window is not waits for the window to be activated.
// A window the program hides forgets its buttons.

#include <QObject>
#include <QPointer>
#include <vector>

class QCoreApplication;
class QPushButton;
class QWidget;

class TPowrotFokusuDoPrzycisku : public QObject {
public:
    // Installed once on the application before any window is made; buttons made later are covered.
    static void Zainstaluj(QCoreApplication& aplikacja);

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    explicit TPowrotFokusuDoPrzycisku(QObject* rodzic) : QObject(rodzic) {}

    // A button disabled with the keyboard, waiting to be enabled (and its window active).
    struct TCzekajacy {
        QPointer<QPushButton> przycisk;
        QPointer<QWidget> okno;
        // Where Qt put the focus; none when it found no control to take it.
        QPointer<QWidget> fokus;
        bool bezFokusu = false;
    };

    void PoWyjsciuFokusu(QWidget& w, Qt::FocusReason powod);
    // True when the focus went on to a waiting button instead.
    bool PoWejsciuFokusu(QWidget& w, Qt::FocusReason powod);
    void PoWylaczeniu(QWidget& w);
    void PoWlaczeniu(QPushButton& przycisk);
    void Zapomnij(const QWidget& okno);

    std::vector<TCzekajacy> czekajace_;
    // The widget losing the focus because it is being disabled, until its disabling is over, and
    // the button among them, which waits once that is over.
    QPointer<QWidget> wylaczany_;
    QPointer<QPushButton> wylaczanyPrzycisk_;
    // Buttons that had the keyboard when their window lost it: each is still its window's focus
    // widget, which Qt moves without a word while the window is not active.
    std::vector<QPointer<QPushButton>> zFokusemOkna_;
};
