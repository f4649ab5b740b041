/*
 * Checks when TGuiCustomDialogBox shows the message that a generation-11 model requests. A firing
 * request event only marks the message as pending, and Process shows it, one message per Process
 * however many firings came before. The box subscribes to one model's event at a time and lets go
 * of it when it is destroyed. Models of other generations, or no model at all, never ask for the
 * event.
 */
#include "shell/GuiCustomDialogBox.h"

#include <gtest/gtest.h>

#include <map>

#include "core/VirtualZorvEvent.h"
#include "generations/v11/Zorv_v11.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "recognition/InicjalizatorWersji.h"
#include "support/RecordingDialog.h"

namespace {

// Stands in for the generation-11 model's request event: one per model.
struct Zdarzenia {
    std::map<TZorv_v11*, std::unique_ptr<TVirtualZorvEvent>> zdarzenia;
    int zapytania = 0;
    // Makes each model's event on its first request and counts every request, so a test can tell
    // whether the box asked at all.
    TGuiCustomDialogBox::TZrodloKomunikatu Zrodlo() {
        return [this](TZorv_v11& model) {
            ++zapytania;
            auto& z = zdarzenia[&model];
            if (!z) z = std::make_unique<TVirtualZorvEvent>();
            return z.get();
        };
    }
};

// Only the major firmware version is set and no port is given, so the initializer picks the model
// class from the generation alone.
std::shared_ptr<TZorv_v2> Model(int generacja) {
    TInicjalizatorWersji inicjalizator;
    TInfoOFirmware id;
    id.MajorFirmwareVersion = static_cast<unsigned char>(generacja);
    return inicjalizator.UtworzModel(id, nullptr, false);
}

TEST(GuiCustomDialogBox, TwoRequestsBetweenRefreshesShowTheMessageOnce) {
    platform::ManualClock clock;
    testsupport::ScopedRecordingDialog dialog;
    Zdarzenia z;
    TGuiCustomDialogBox box(z.Zrodlo());
    auto model = std::make_shared<TZorv_v11>(nullptr, "");
    box.SetVirtualZorv(model);
    TVirtualZorvEvent& prosba = *z.zdarzenia.at(model.get());
    prosba.Fire();
    prosba.Fire();
    EXPECT_TRUE(dialog.Shown().empty()) << "never inside the decoding";
    box.Process();
    box.Process();
    ASSERT_EQ(dialog.Shown().size(), 1u);
    // The 0xF0 mask keeps the icon bits of the message box flags.
    EXPECT_EQ(dialog.Shown()[0].flags & 0xF0, platform::MB_ICONASTERISK);
    prosba.Fire();
    box.Process();
    EXPECT_EQ(dialog.Shown().size(), 2u);
}

TEST(GuiCustomDialogBox, TheSameModelHandedTwiceIsSubscribedOnce) {
    platform::ManualClock clock;
    Zdarzenia z;
    TGuiCustomDialogBox box(z.Zrodlo());
    auto model = std::make_shared<TZorv_v11>(nullptr, "");
    box.SetVirtualZorv(model);
    box.SetVirtualZorv(model);
    EXPECT_EQ(z.zdarzenia.at(model.get())->Count(), 1);
}

TEST(GuiCustomDialogBox, AnotherModelTakesTheSubscriptionAlong) {
    platform::ManualClock clock;
    Zdarzenia z;
    auto pierwszy = std::make_shared<TZorv_v11>(nullptr, "");
    auto drugi = std::make_shared<TZorv_v11>(nullptr, "");
    {
        TGuiCustomDialogBox box(z.Zrodlo());
        box.SetVirtualZorv(pierwszy);
        box.SetVirtualZorv(drugi);
        EXPECT_EQ(z.zdarzenia.at(pierwszy.get())->Count(), 0);
        EXPECT_EQ(z.zdarzenia.at(drugi.get())->Count(), 1);
    }
    // After the box is destroyed, no subscription is left on the model it held.
    EXPECT_EQ(z.zdarzenia.at(drugi.get())->Count(), 0) << "the models may outlive the box";
}

class StarszaGeneracja : public testing::TestWithParam<int> {};

TEST_P(StarszaGeneracja, NeverShowsTheMessage) {
    platform::ManualClock clock;
    testsupport::ScopedRecordingDialog dialog;
    Zdarzenia z;
    TGuiCustomDialogBox box(z.Zrodlo());
    std::shared_ptr<TZorv_v2> model = Model(GetParam());
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(std::dynamic_pointer_cast<TZorv_v11>(model), nullptr);
    box.SetVirtualZorv(model);
    box.Process();
    EXPECT_EQ(z.zapytania, 0);
    EXPECT_FALSE(box.CzyKomunikatOczekuje());
    EXPECT_TRUE(dialog.Shown().empty());
}

// testing::Range is half-open, so this runs generations 2 through 10, not 11.
INSTANTIATE_TEST_SUITE_P(Generacje, StarszaGeneracja, testing::Range(2, 11));

TEST(GuiCustomDialogBox, WithoutAModelNothingIsShown) {
    testsupport::ScopedRecordingDialog dialog;
    // A box built without a source, which Process must also handle.
    TGuiCustomDialogBox box;
    box.SetVirtualZorv(nullptr);
    box.Process();
    EXPECT_TRUE(dialog.Shown().empty());
}

}  // namespace
