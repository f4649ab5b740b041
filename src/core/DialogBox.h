#pragma once
// The one message box through which the program tells the user something. The text is
// usually a translated text key; values queued with ReplaceInNextShow right before Show fill
// its placeholders:
//     box->ReplaceInNextShow("%s", modelName);
//     box->Show(TDialogBox::mkWarning, _LANG("90_V3"), platform::MB_OK);
// The box itself is drawn by the presenter the program installs; without one the message
// goes to the standard error stream and the answer is 0.

#include <memory>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/Object.h"

class TDialogBox : public platform::TObject {
public:
    // Kinds of message: the icon and the caption of the box.
    enum {
        mkWarning = 0,      // exclamation, caption key "1400"
        mkError = 1,        // stop sign, caption key "1401"
        mkInformation = 2,  // information, caption key "1402"
        mkQuestion = 3,     // question mark, caption key "1403"
        mkApplication = 4,  // no icon, the program's title
    };

    explicit TDialogBox(std::shared_ptr<platform::IMessageBoxPresenter> presenter = nullptr);

    void SetPresenter(std::shared_ptr<platform::IMessageBoxPresenter> presenter);

    // The bare box; the flags are those of the platform (buttons, icon) and the box stays on top.
    virtual int ShowMessageBox(const std::string& text, const std::string& caption, int flags);
    // A message of one of the kinds above; returns the button pressed.
    virtual int Show(int kind, std::string text, int flags);

    // Replacements for the first occurrence of a tag in the next message only.
    void ReplaceInNextShow(const std::string& tag, const std::string& text);
    void ReplaceInNextShow(const std::string& tag, int value);
    void ReplaceInNextShow(const std::string& tag, double value);  // up to three decimals

    // A box is open; periodic view refreshes wait while it is.
    bool IsShowing() const { return showing_ >= 1; }

private:
    struct Replacement {
        std::string tag;
        std::string value;
    };

    std::shared_ptr<platform::IMessageBoxPresenter> presenter_;
    std::vector<Replacement> replacements_;
    int showing_ = 0;
};

// The program's one message box. Never null: until the application installs its own, a box
// without presenter serves.
std::shared_ptr<TDialogBox> GetDialogBox();
// Installs the program's box (null: back to the box without presenter); returns the one it
// replaces.
std::shared_ptr<TDialogBox> SetDialogBox(std::shared_ptr<TDialogBox> box);
