#pragma once
// Message boxes under test: a presenter that keeps what would have been shown and answers as
// told, and a scope that makes a box over it the program's one.
//     testsupport::ScopedRecordingDialog dialog;
//     ... code under test calls GetDialogBox()->Show(...) ...
//     EXPECT_EQ(dialog.Shown().at(0).text, "...");

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/DialogBox.h"

namespace testsupport {

struct ShownMessage {
    std::string text;
    std::string caption;
    int flags;
};

class RecordingPresenter : public platform::IMessageBoxPresenter {
public:
    std::vector<ShownMessage> shown;
    int answer = platform::IDOK;
    std::string title = "Test program";
    std::function<void()> whileOpen;  // runs while the box is open, as the event loop would

    int ShowMessageBox(const std::string& text, const std::string& caption, int flags) override {
        shown.push_back({text, caption, flags});
        if (whileOpen) whileOpen();
        return answer;
    }
    std::string ApplicationTitle() override { return title; }
};

class ScopedRecordingDialog {
public:
    ScopedRecordingDialog()
        : presenter_(std::make_shared<RecordingPresenter>()),
          box_(std::make_shared<TDialogBox>(presenter_)),
          previous_(SetDialogBox(box_)) {}
    ~ScopedRecordingDialog() { SetDialogBox(previous_); }
    ScopedRecordingDialog(const ScopedRecordingDialog&) = delete;
    ScopedRecordingDialog& operator=(const ScopedRecordingDialog&) = delete;

    RecordingPresenter& Presenter() { return *presenter_; }
    TDialogBox& Box() { return *box_; }
    const std::vector<ShownMessage>& Shown() const { return presenter_->shown; }

private:
    std::shared_ptr<RecordingPresenter> presenter_;
    std::shared_ptr<TDialogBox> box_;
    std::shared_ptr<TDialogBox> previous_;
};

}  // namespace testsupport
