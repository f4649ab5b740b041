#pragma once
// What the program's windows share about being shown: the program's own showing of a window
// told apart from the system's restoring it, and a dialog placed over the window it opens from.

class QHideEvent;
class QShowEvent;
class QWidget;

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
