#pragma once
// The message box of the desktop, behind an interface: the program shows a Qt message box,
// tests record what would have been shown. Flags and answers keep the values the model's
// callers were written against.

#include <string>

namespace platform {

// Buttons.
constexpr int MB_OK = 0x0;
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_ABORTRETRYIGNORE = 0x2;
constexpr int MB_YESNOCANCEL = 0x3;
constexpr int MB_YESNO = 0x4;
constexpr int MB_RETRYCANCEL = 0x5;
// Icons.
constexpr int MB_ICONHAND = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONEXCLAMATION = 0x30;
constexpr int MB_ICONASTERISK = 0x40;
// The box stays above every other window.
constexpr int MB_TOPMOST = 0x40000;

// Answers; 0 when no box could be shown.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class IMessageBoxPresenter {
public:
    virtual ~IMessageBoxPresenter() = default;
    // Shows a modal box and returns the button pressed (IDOK, IDYES, ...).
    virtual int ShowMessageBox(const std::string& text, const std::string& caption, int flags) = 0;
    // The caption of messages that carry the program's own name.
    virtual std::string ApplicationTitle() = 0;
};

}  // namespace platform
