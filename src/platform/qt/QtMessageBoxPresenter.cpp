/*
 * Translates the platform's message-box flags through three tables. The low four bits pick the
 * button set, the next four pick the icon, and the next four pick the default button. The pressed
 * button is then mapped back to the platform's answer code. Zbuduj builds the box and Odpowiedz
 * reads the answer, so ShowMessageBox is only those two around a modal exec. The application title
 * lives in one function-local static that every presenter shares.
 */
#include "platform/qt/QtMessageBoxPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct ButtonsRow {
    int flags;
    std::vector<QMessageBox::StandardButton> buttons;  // in the order the default counts them
};

const ButtonsRow kButtons[] = {
    {MB_OK, {QMessageBox::Ok}},
    {MB_OKCANCEL, {QMessageBox::Ok, QMessageBox::Cancel}},
    {MB_ABORTRETRYIGNORE, {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}},
    {MB_YESNOCANCEL, {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}},
    {MB_YESNO, {QMessageBox::Yes, QMessageBox::No}},
    {MB_RETRYCANCEL, {QMessageBox::Retry, QMessageBox::Cancel}},
};

struct IconRow {
    int flags;
    QMessageBox::Icon icon;
};

const IconRow kIcons[] = {
    {MB_ICONHAND, QMessageBox::Critical},
    {MB_ICONQUESTION, QMessageBox::Question},
    {MB_ICONEXCLAMATION, QMessageBox::Warning},
    {MB_ICONASTERISK, QMessageBox::Information},
};

struct AnswerRow {
    QMessageBox::StandardButton button;
    int answer;
};

const AnswerRow kAnswers[] = {
    {QMessageBox::Ok, IDOK},       {QMessageBox::Cancel, IDCANCEL}, {QMessageBox::Abort, IDABORT},
    {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}, {QMessageBox::Yes, IDYES},
    {QMessageBox::No, IDNO},
};

constexpr int kButtonMask = 0xF;
constexpr int kIconMask = 0xF0;
constexpr int kDefaultMask = 0xF00;  // 0x100 the second button, 0x200 the third

}  // namespace

std::unique_ptr<QMessageBox> QtMessageBoxPresenter::Zbuduj(const std::string& text, const std::string& caption,
                                                           int flags) {
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(QString::fromStdString(caption));
    box->setTextFormat(Qt::PlainText);
    box->setText(QString::fromStdString(text));
    box->setIcon(QMessageBox::NoIcon);
    // Icon bits that match no row leave the box without an icon.
    for (const IconRow& row : kIcons)
        if ((flags & kIconMask) == row.flags) box->setIcon(row.icon);
    // Button bits that match no row fall back to the first row, a single OK button.
    const ButtonsRow* buttons = &kButtons[0];
    for (const ButtonsRow& row : kButtons)
        if ((flags & kButtonMask) == row.flags) buttons = &row;
    for (QMessageBox::StandardButton b : buttons->buttons) box->addButton(b);
    // Example: flags 0x200 give index 2, the third button. With MB_YESNO there are only two
    // buttons, so the index is out of range and the first button becomes the default instead.
    const size_t defaultIndex = static_cast<size_t>((flags & kDefaultMask) >> 8);
    box->setDefaultButton(buttons->buttons[defaultIndex < buttons->buttons.size() ? defaultIndex : 0]);
    if (flags & MB_TOPMOST) box->setWindowFlag(Qt::WindowStaysOnTopHint);
    return box;
}

int QtMessageBoxPresenter::Odpowiedz(const QMessageBox& box) {
    const QAbstractButton* clicked = box.clickedButton();
    if (!clicked) return IDCANCEL;
    const QMessageBox::StandardButton pressed = box.standardButton(const_cast<QAbstractButton*>(clicked));
    for (const AnswerRow& row : kAnswers)
        if (row.button == pressed) return row.answer;
    // A standard button missing from the answer table also reads as IDCANCEL.
    return IDCANCEL;
}

int QtMessageBoxPresenter::ShowMessageBox(const std::string& text, const std::string& caption, int flags) {
    const std::unique_ptr<QMessageBox> box = Zbuduj(text, caption, flags);
    box->exec();
    return Odpowiedz(*box);
}

namespace {
std::string& TytulAplikacji() {
    // One title for the whole program: UstawTytulAplikacji sets it and every presenter reads it;
    // it is empty until it is set.
    static std::string tytul;
    return tytul;
}
}  // namespace

std::string QtMessageBoxPresenter::ApplicationTitle() { return TytulAplikacji(); }

void QtMessageBoxPresenter::UstawTytulAplikacji(std::string tytul) { TytulAplikacji() = std::move(tytul); }

ExceptionReporter MessageBoxExceptionReporter(std::shared_ptr<IMessageBoxPresenter> presenter) {
    // The returned function holds the presenter, so the presenter lives as long as the reporter.
    // Each reported fault shows one OK box with the Critical icon, kept above other windows.
    return [presenter = std::move(presenter)](const std::string& message) {
        presenter->ShowMessageBox(message, presenter->ApplicationTitle(), MB_OK | MB_ICONHAND | MB_TOPMOST);
    };
}

}  // namespace platform
