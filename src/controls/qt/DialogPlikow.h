#pragma once
// A file dialog of the program shows each file's size and time in the program's locale (its
// language and its decimal separator, LiczbyProgramu), where Qt writes them in the system's.
// Qt's own texts come from its translations, the file types from the default locale.

class QFileDialog;

// Before the dialog is shown; a dialog of the system's own (not Qt's widgets) is left as it is.
void PrzygotujDialogPlikow(QFileDialog& dialog);
