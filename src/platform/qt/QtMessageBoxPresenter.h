#pragma once
// The message box of the program: a Qt message box made from the platform's flags and
// answering with the platform's answers.

#include <QMessageBox>
#include <memory>
#include <string>

#include "platform/ExceptionReport.h"
#include "platform/MessageBox.h"

namespace platform {

class QtMessageBoxPresenter : public IMessageBoxPresenter {
public:
    // Shows the box modally, above every other window; the text is shown as plain text.
    int ShowMessageBox(const std::string& text, const std::string& caption, int flags) override;
    // The program's title, which its own boxes carry. Qt's application display name stays
    // unset: the window system would append it to every window's caption.
    std::string ApplicationTitle() override;
    static void UstawTytulAplikacji(std::string tytul);

    // The box that ShowMessageBox shows, not yet shown.
    static std::unique_ptr<QMessageBox> Zbuduj(const std::string& text, const std::string& caption, int flags);
    // The answer of a pressed button (IDOK, IDYES, ...); IDCANCEL when the box was closed
    // without one.
    static int Odpowiedz(const QMessageBox& box);
};

// A reporter for SetExceptionReporter: the fault in an error box with the program's title.
ExceptionReporter MessageBoxExceptionReporter(std::shared_ptr<IMessageBoxPresenter> presenter);

}  // namespace platform
