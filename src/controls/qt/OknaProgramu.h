#pragma once
// What the program's windows share about being shown: the program's own showing of a window
// told apart from the system's restoring it, a dialog placed over the window it opens from, the
// program's modal windows kept above its stay-on-top ones, and Enter pressing only a focused button.

class QCoreApplication;
class QHideEvent;
class QShowEvent;
class QWidget;
class QWindow;

// True for a show event of the program's own (show(), exec()). Restoring a minimised window
// from the taskbar sends one too, marked spontaneous: the window is then as its user left it,
// and the steps of a showing (a new read, a reset) must not run again. The first showing of a
// window is always the program's, whatever the window manager does.
bool PokazanePrzezProgram(const QShowEvent& event);
// Likewise for hiding: minimising sends a spontaneous hide event.
bool UkrytePrzezProgram(const QHideEvent& event);

// Makes the dialog a child of the window that holds `okno` (the window manager keeps a child
// above its parent and never leaves it beneath) and gives it that window's stay-on-top standing,
// so that a dialog of a stay-on-top window does not open under it while it blocks the program.
// Without a window the dialog keeps its parent and flags.
void UmiescNadOknem(QWidget& dialog, QWidget* okno);

// The one rule for every modal window of the program (its own windows and message boxes, Qt's
// file and colour dialogs and the message boxes inside them): while a stay-on-top window of the
// program is up, a modal window it opens stands above it until it closes. A modal window left
// beneath one would block the program unseen, with the keyboard on it. The modal window takes
// the stay-on-top standing and, as the window manager's transient owner, the stay-on-top window
// it must not fall under (the one it opens from, else the modal one it opens over, else the one
// last shown or activated); a stay-on-top window that shows while modal windows are up goes
// under them once the window system has it on screen, and one the user raises (a click on it
// activates it) stays under them: each becomes the owner of the open modal windows, whatever
// was up when they opened (the window manager keeps a window above its owner). Closed, the
// modal window is given back its own standing and owner, and every blocking window hands the
// keyboard back to the window that had it when it opened, while the program is the active
// application.
// A window manager minimises a window together with the windows it owns: while any window of
// the program stays on screen, a modal window minimised so (or whose owner was) is given an
// owner on screen (a stay-on-top window first, else its own, else any) and shown again, on top;
// when its owner comes back it owns it again. With every window minimised it waits with them.
// Installed once on the application before any window is made; the places that open dialogs
// need nothing of their own.
void TrzymajModalneNadOknami(QCoreApplication& aplikacja);

// A modeless window that keeps the rest of the program from input while it shows (it disables
// the main window) is kept above the stay-on-top windows by the rule above as a modal window
// is: marked so once, when it is made, or for as long as it blocks.
void BlokujeJakModalne(QWidget& okno, bool blokuje = true);

// The stay-on-top window of the program that `modalne` must stand above, or none while no
// stay-on-top window is up (what the rule above picks when `modalne` opens).
QWidget* OknoNaWierzchuPodModalnym(const QWidget& modalne);

// Qt makes a dialog's first push button its default one, which Enter in any field of the dialog
// presses (a spin edit's Enter, which only writes its value, would reset the adaptation). No push
// button of the program is a default button: Enter in a field does what the field does with it
// and presses nothing, and Enter (Return or the keypad's) on a push button with the focus presses
// that button. A button in a QDialogButtonBox keeps Qt's rule: that is a row of answers (the
// message boxes, the file and colour dialogs), where Enter gives the default or focused answer.
// One keystroke of Enter, however long it is held, does its work once, where it went down: its
// repeats (marked so, a press with the time of the key's release, or a press while the key is
// still down that comes within the keyboard's repeat delay or interval, as the display server
// reports them) reach no receiver, so they press nothing, write no field and answer no question
// the first press opened. A tap later than that acts, whatever became of the key's last release,
// and so does a tap sent in one instant: the display server's repeat is a release and then a
// press with its time, such a tap a press and then its release with the same time.
// Installed once on the application before any window is made; buttons made later are covered.
void EnterBezPrzyciskuDomyslnego(QCoreApplication& aplikacja);
