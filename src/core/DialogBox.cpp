/*
 * Builds and shows the program's messages. Show picks an icon and a translated caption for the
 * kind, fills the queued tag replacements into the text and turns escaped line breaks into real
 * ones. It then hands the result to ShowMessageBox, which passes it to the presenter or, without
 * one, writes it to the standard error stream. The process-wide box lives in a function-local
 * static, and a presenter-less fallback is served until one is installed.
 */
#include "core/DialogBox.h"

#include <iostream>
#include <utility>

#include "core/FormatFloat.h"
#include "core/Lang.h"

namespace {

struct KindRow {
    int kind;
    int icon;
    const char* captionKey;
};

// A kind without a row here, such as mkApplication, gets no icon and an empty caption unless Show
// sets one below.
constexpr KindRow kKinds[] = {
    {TDialogBox::mkWarning, platform::MB_ICONEXCLAMATION, "1400"},
    {TDialogBox::mkError, platform::MB_ICONHAND, "1401"},
    {TDialogBox::mkInformation, platform::MB_ICONASTERISK, "1402"},
    {TDialogBox::mkQuestion, platform::MB_ICONQUESTION, "1403"},
};

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that itself contains from is
    // not replaced again and the loop ends.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

TDialogBox::TDialogBox(std::shared_ptr<platform::IMessageBoxPresenter> presenter) : presenter_(std::move(presenter)) {}

void TDialogBox::SetPresenter(std::shared_ptr<platform::IMessageBoxPresenter> presenter) {
    presenter_ = std::move(presenter);
}

int TDialogBox::ShowMessageBox(const std::string& text, const std::string& caption, int flags) {
    if (!presenter_) {
        std::cerr << caption << ": " << text << '\n';
        return 0;
    }
    // MB_TOPMOST is added to every caller's flags.
    return presenter_->ShowMessageBox(text, caption, flags | platform::MB_TOPMOST);
}

int TDialogBox::Show(int kind, std::string text, int flags) {
    int icon = 0;
    std::string caption;
    for (const KindRow& row : kKinds)
        if (row.kind == kind) {
            icon = row.icon;
            caption = _LANG(row.captionKey);
        }
    if (kind == mkApplication && presenter_) caption = presenter_->ApplicationTitle();

    // Queueing order counts: a later tag may also be found inside a value inserted earlier.
    for (const Replacement& r : replacements_) {
        // An empty tag is skipped, and only the first occurrence of a tag is replaced.
        const size_t at = r.tag.empty() ? std::string::npos : text.find(r.tag);
        if (at != std::string::npos) text.replace(at, r.tag.size(), r.value);
    }
    // Cleared before the box opens, so the queue serves only this message.
    replacements_.clear();
    // Language files write line breaks as a backslash and an n.
    ReplaceAll(text, "\\n", "\n");

    // Counts open boxes for IsShowing, nested ones included; the destructor lowers the count again
    // even when the presenter throws.
    struct Open {
        int& showing;
        explicit Open(int& s) : showing(++s) {}
        ~Open() { --showing; }
    } open(showing_);
    // The icon is or-ed rather than added, so a caller's own icon bits cannot turn into another icon.
    return ShowMessageBox(text, caption, flags | icon);
}

void TDialogBox::ReplaceInNextShow(const std::string& tag, const std::string& text) {
    replacements_.push_back({tag, text});
}

void TDialogBox::ReplaceInNextShow(const std::string& tag, int value) {
    replacements_.push_back({tag, std::to_string(value)});
}

void TDialogBox::ReplaceInNextShow(const std::string& tag, double value) {
    replacements_.push_back({tag, FormatFloat(value, 3)});
}

namespace {

std::shared_ptr<TDialogBox>& Installed() {
    static std::shared_ptr<TDialogBox> box;
    return box;
}

std::shared_ptr<TDialogBox> Fallback() {
    static const std::shared_ptr<TDialogBox> box = std::make_shared<TDialogBox>();
    return box;
}

}  // namespace

std::shared_ptr<TDialogBox> GetDialogBox() {
    const std::shared_ptr<TDialogBox>& box = Installed();
    return box ? box : Fallback();
}

std::shared_ptr<TDialogBox> SetDialogBox(std::shared_ptr<TDialogBox> box) {
    return std::exchange(Installed(), std::move(box));
}
