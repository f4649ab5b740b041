/*
 * Checks how TDialogBox builds and presents a message: queued tag replacements are applied to the
 * text, the kind picks a translated caption and an icon, MB_TOPMOST is always added, and the
 * presenter's chosen button is returned. The fixture installs a translator with the four caption
 * keys and a recording dialog that captures each shown text, caption and flags. Further tests
 * cover the one-message life of the replacement queue, the nesting count behind IsShowing, and the
 * program-wide box from GetDialogBox.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "core/DialogBox.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"

namespace {

using namespace platform;
using Value = std::variant<std::string, int, double>;

struct Queued {
    std::string tag;
    Value value;
};

struct ShowCase {
    const char* name;
    int kind;
    std::string text;
    std::vector<Queued> queued;
    int flags;
    std::string expectedText;
    std::string expectedCaption;
    int expectedFlags;
};
// Makes gtest print only the case name of a failing parameter.
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class DialogTest : public ::testing::Test {
protected:
    // Keys 1400 to 1403 give the captions of kinds 0 to 3.
    testsupport::ScopedLang lang{{{"1400", "Warning"}, {"1401", "Error"}, {"1402", "Information"}, {"1403", "Question"}}};
    testsupport::ScopedRecordingDialog dialog;
    TDialogBox& box = dialog.Box();
};

class ShowCases : public DialogTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowCases, ShowsTheMessageAsBuilt) {
    const ShowCase& row = GetParam();
    // Each value is passed as its own type, so ints, reals and strings each get their own
    // formatting.
    for (const Queued& q : row.queued) std::visit([&](const auto& v) { box.ReplaceInNextShow(q.tag, v); }, q.value);
    EXPECT_EQ(box.Show(row.kind, row.text, row.flags), IDOK);
    ASSERT_EQ(dialog.Shown().size(), 1u);
    EXPECT_EQ(dialog.Shown()[0].text, row.expectedText);
    EXPECT_EQ(dialog.Shown()[0].caption, row.expectedCaption);
    EXPECT_EQ(dialog.Shown()[0].flags, row.expectedFlags);
}

constexpr int Top = MB_TOPMOST;

// Reals show up to three decimals without trailing zeros (1.23456 gives 1.235, 3.0 gives 3). A
// literal backslash-n becomes a line break in the text and in values. Each replacement fills the
// next occurrence of its tag in the text built so far, so a second %s fills the second place and
// %2 is found inside %1's value; absent or empty tags change nothing. An icon already in the flags
// is kept, kind 4 takes the program title, and other kinds get no caption or icon.
INSTANTIATE_TEST_SUITE_P(
    TDialogBox, ShowCases,
    ::testing::Values(
        ShowCase{"IntegerInPlaceOfTheTag", 0, "Value %s here", {{"%s", 5}}, MB_OK, "Value 5 here", "Warning",
                 MB_ICONEXCLAMATION | Top},
        ShowCase{"RealWithOneDecimal", 0, "%s", {{"%s", 2.5}}, MB_OK, "2.5", "Warning", MB_ICONEXCLAMATION | Top},
        ShowCase{"RealWithoutDecimals", 0, "%s", {{"%s", 3.0}}, MB_OK, "3", "Warning", MB_ICONEXCLAMATION | Top},
        ShowCase{"RealRoundedToThreeDecimals", 0, "%s", {{"%s", 1.23456}}, MB_OK, "1.235", "Warning",
                 MB_ICONEXCLAMATION | Top},
        ShowCase{"Text", 0, "Model: %s.", {{"%s", std::string("M-2")}}, MB_OK, "Model: M-2.", "Warning",
                 MB_ICONEXCLAMATION | Top},
        ShowCase{"BackslashNBecomesALineBreak", 0, "one\\ntwo\\nthree", {}, MB_OK, "one\ntwo\nthree", "Warning",
                 MB_ICONEXCLAMATION | Top},
        ShowCase{"BackslashNInsideAValueToo", 0, "%s", {{"%s", std::string("a\\nb")}}, MB_OK, "a\nb", "Warning",
                 MB_ICONEXCLAMATION | Top},
        ShowCase{"SameTagTwiceFillsItsFirstTwoOccurrences", 0, "%s, %s, %s",
                 {{"%s", std::string("x")}, {"%s", std::string("y")}}, MB_OK, "x, y, %s", "Warning",
                 MB_ICONEXCLAMATION | Top},
        ShowCase{"LaterTagFoundInsideAnEarlierValue", 0, "[%1]", {{"%1", std::string("<%2>")}, {"%2", 7}}, MB_OK,
                 "[<7>]", "Warning", MB_ICONEXCLAMATION | Top},
        ShowCase{"AbsentTagIsSkipped", 0, "plain %s", {{"%x", 1}, {"%s", 2}}, MB_OK, "plain 2", "Warning",
                 MB_ICONEXCLAMATION | Top},
        ShowCase{"EmptyTagReplacesNothing", 0, "plain", {{"", 1}}, MB_OK, "plain", "Warning",
                 MB_ICONEXCLAMATION | Top},
        ShowCase{"ErrorKind", 1, "t", {}, MB_OK, "t", "Error", MB_ICONHAND | Top},
        ShowCase{"InformationKind", 2, "t", {}, MB_OKCANCEL, "t", "Information", MB_OKCANCEL | MB_ICONASTERISK | Top},
        ShowCase{"QuestionKind", 3, "t", {}, MB_YESNO, "t", "Question", MB_YESNO | MB_ICONQUESTION | Top},
        ShowCase{"QuestionWithTheCallersOwnIconKeepsIt", 3, "t", {}, MB_YESNO | MB_ICONQUESTION, "t", "Question",
                 MB_YESNO | MB_ICONQUESTION | Top},
        ShowCase{"ApplicationKindHasTheTitleAndNoIcon", 4, "t", {}, MB_OK, "t", "Test program", Top},
        ShowCase{"UnknownKindHasNoCaptionAndNoIcon", 9, "t", {}, MB_OK, "t", "", Top},
        ShowCase{"NegativeKindHasNoCaptionAndNoIcon", -1, "t", {}, MB_OK, "t", "", Top}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(DialogTest, QueuedReplacementsServeOneMessageOnly) {
    box.ReplaceInNextShow("%x", std::string("unused"));
    box.ReplaceInNextShow("%s", 1);
    // The first Show uses the %s replacement and also drops the unused %x one, so the second
    // message appears unchanged.
    box.Show(0, "first %s", MB_OK);
    box.Show(0, "second %s %x", MB_OK);
    ASSERT_EQ(dialog.Shown().size(), 2u);
    EXPECT_EQ(dialog.Shown()[0].text, "first 1");
    EXPECT_EQ(dialog.Shown()[1].text, "second %s %x");
}

TEST_F(DialogTest, ReturnsTheButtonPressed) {
    dialog.Presenter().answer = IDNO;
    EXPECT_EQ(box.Show(3, "Sure?", MB_YESNO), IDNO);
    dialog.Presenter().answer = IDYES;
    EXPECT_EQ(box.Show(3, "Sure?", MB_YESNO), IDYES);
}

TEST_F(DialogTest, IsShowingCountsNestedBoxes) {
    std::vector<bool> seen;
    // The callback runs while a box is open; its first call opens a nested box, so IsShowing is
    // seen true at both levels.
    dialog.Presenter().whileOpen = [&] {
        seen.push_back(box.IsShowing());
        if (seen.size() == 1) box.Show(0, "nested", MB_OK);  // a timer's message while the first is open
    };
    EXPECT_FALSE(box.IsShowing());
    box.Show(0, "outer", MB_OK);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    // Only the outer return clears IsShowing, so the nested box's end does not clear it early.
    EXPECT_FALSE(box.IsShowing());
}

TEST_F(DialogTest, BoxThatFailsDoesNotStayShowing) {
    // The exception reaches the caller, and the showing count must still drop back.
    dialog.Presenter().whileOpen = [] { throw std::string("no display"); };
    EXPECT_THROW(box.Show(0, "x", MB_OK), std::string);
    EXPECT_FALSE(box.IsShowing());
}

TEST(TDialogBoxCaption, BeforeTheTranslatorExistsTheCaptionSaysSo) {
    // No translator is installed, so the caption is the fallback text for that case.
    testsupport::ScopedRecordingDialog dialog;
    dialog.Box().Show(0, "x", MB_OK);
    ASSERT_EQ(dialog.Shown().size(), 1u);
    EXPECT_EQ(dialog.Shown()[0].caption, "can't call _LANG() yet");
}

TEST(ProgramDialogBox, IsNeverNullAndTheInstalledOneWhileInstalled) {
    const std::shared_ptr<TDialogBox> fallback = GetDialogBox();
    ASSERT_NE(fallback, nullptr);
    // The fallback box has no presenter and answers 0.
    EXPECT_EQ(fallback->Show(0, "nobody sees this box", MB_OK), 0) << "no presenter: no answer";
    {
        testsupport::ScopedRecordingDialog dialog;
        // While a recording dialog is installed, GetDialogBox returns its box; leaving the scope
        // restores the same fallback object.
        EXPECT_EQ(GetDialogBox().get(), &dialog.Box());
        GetDialogBox()->Show(2, "hello", MB_OK);
        EXPECT_EQ(dialog.Shown().size(), 1u);
    }
    EXPECT_EQ(GetDialogBox(), fallback);
}

}  // namespace
