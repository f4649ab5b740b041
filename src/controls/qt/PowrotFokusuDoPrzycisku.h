#pragma once
// A push button that had the keyboard when it was disabled for its own work (a read, a clear)
// keeps it until it is enabled again, as a disabled control does on other platforms. Qt hands the
// focus of a widget being disabled to the next control that takes it: the Enter that pressed the
// button once more would then close the window on its Exit, and typing would go into a field the
// user never chose. Meanwhile its window holds the keyboard itself, no control of it: keys press
// and write nothing, and what the window does with a key (Escape) it still does. Enabled, the
// button has the keyboard again, unless the user or the program moved it meanwhile (a click, a
// Tab: it stays there), and only while its window is the active one; a button enabled while its
// window is not waits for the window to be activated. A window the program hides forgets its
// buttons.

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
        // Where the focus was left: the window itself, or none when it could not take it.
        QPointer<QWidget> fokus;
        bool bezFokusu = false;
    };

    void PoWyjsciuFokusu(QWidget& w, Qt::FocusReason powod);
    // True when the focus event is to go no further: the focus went on to a waiting button
    // instead, or Qt's passing move to the control after a button being disabled.
    bool PoWejsciuFokusu(QWidget& w, Qt::FocusReason powod);
    void PoWylaczeniu(QWidget& w);
    void PoWlaczeniu(QPushButton& przycisk);
    // The window itself takes the focus for a button at its work, no control of it.
    void OknoTrzyma(QWidget& okno);
    void Zapomnij(QWidget& okno);

    std::vector<TCzekajacy> czekajace_;
    // The widget losing the focus because it is being disabled, until its disabling is over, and
    // the button among them, which waits once that is over.
    QPointer<QWidget> wylaczany_;
    QPointer<QPushButton> wylaczanyPrzycisk_;
    // The control Qt gave the focus to on its way from a button being disabled: it never hears
    // it had it.
    QPointer<QWidget> przejsciowy_;
    // While the program itself hands the focus to a window that holds it for a button.
    bool oddawanie_ = false;
    // Buttons that had the keyboard when their window lost it: each is still its window's focus
    // widget, which Qt moves without a word while the window is not active.
    std::vector<QPointer<QPushButton>> zFokusemOkna_;
};
