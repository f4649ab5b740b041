// The controls' rules without widgets: what the numeric edit's keys write, the drop-down's
// measures and the parameter listing's lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ListaParametrow.h"
#include "controls/RegulaListyWartosci.h"
#include "controls/RegulaPolaLiczbowego.h"
#include "core/VZPar_template1ByteParam.h"
#include "core/VirtualZorv2DParam.h"
#include "support/FakeModel.h"
#include "support/RecordingPacket.h"

using testsupport::FakeModel;
using testsupport::RecordingPacket;

namespace {

// The edit as the rule sees it: a value the user typed or the rule showed.
struct Pole : TRegulaPolaLiczbowego::TAPole {
    // The rule reads what the user typed and writes what it shows through this one field, so the
    // rows below check both directions by looking at value.
    double Wartosc() override { return value; }
    void Pokaz(double v) override { value = v; }
    double value = 0.0;
};

class PoleLiczbowe : public testing::Test {
protected:
    // The parameter is put at number 7 and the binding set to 7 before Initialize, so that
    // Initialize, given the model, can find it.
    PoleLiczbowe() {
        model.Put(7, &param);
        regula.wiazanie.vzParameterNumber = 7;
        regula.Initialize(&model);
    }

    // Members are built in declaration order: packet before param, which holds its address, and
    // pole before regula, which takes it by reference.
    RecordingPacket packet;
    TVZPar_template1ByteParam param{&packet, 0.0, 100.0, 1.0};
    FakeModel model;
    Pole pole;
    TRegulaPolaLiczbowego regula{pole};
};

TEST_F(PoleLiczbowe, KeysWriteTheParameterAndShowIt) {
    struct Row {
        const char* name;
        double start;
        double typed;
        bool byZorv;
        double pageIncrement;
        int key;
        double written;
    };
    // PageUp by parameter truncates 10.7 to 10 steps of the parameter's step of 1, so 50 becomes
    // 60. Without it, the typed 47 plus the page increment of 3 gives 50. PageDown from 5 by 10
    // stops at the minimum, 0.
    const Row rows[] = {
        {"HomeWritesTheMinimum", 50, 50, false, 10, TRegulaPolaLiczbowego::kHome, 0},
        {"EndWritesTheMaximum", 50, 50, false, 10, TRegulaPolaLiczbowego::kEnd, 100},
        {"EnterWritesTheTypedValue", 50, 42, false, 10, TRegulaPolaLiczbowego::kEnter, 42},
        {"PageUpStepsTheParameterTruncatedTimes", 50, 50, true, 10.7, TRegulaPolaLiczbowego::kPageUp, 60},
        {"PageDownStepsTheParameterDown", 50, 50, true, 10, TRegulaPolaLiczbowego::kPageDown, 40},
        {"PageUpAddsIncrementTimesPageIncrement", 50, 47, false, 3, TRegulaPolaLiczbowego::kPageUp, 50},
        {"PageDownClampedByTheParameter", 5, 5, false, 10, TRegulaPolaLiczbowego::kPageDown, 0},
    };
    // Every row sets the start, the typed value, the mode and the page increment again, so no row
    // depends on the row before it.
    for (const Row& row : rows) {
        param.SetValue(row.start);
        pole.value = row.typed;
        regula.vzIncrementByZorv = row.byZorv;
        regula.vzPageUpDownIncrement = row.pageIncrement;
        // A handled key returns true, and the written value lands in the parameter and in the edit
        // alike.
        EXPECT_TRUE(regula.KeyDown(row.key)) << row.name;
        EXPECT_EQ(param.GetValue(), row.written) << row.name;
        EXPECT_EQ(pole.value, row.written) << row.name;
    }
}

TEST_F(PoleLiczbowe, OtherKeysAreLeftToTheEditButRaiseTheHook) {
    int hooks = 0;
    regula.OnKeyDownVZ = [&] { ++hooks; };
    param.SetValue(30);
    pole.value = 7;  // being typed
    const int sends = packet.sends;
    // An unhandled key returns false and runs the hook once. The typed 7 stays, and the unchanged
    // send count shows nothing was written.
    EXPECT_FALSE(regula.KeyDown('7'));
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(pole.value, 7);
    EXPECT_EQ(packet.sends, sends);
}

// A value outside MinValue..MaxValue is shown clamped, so 80 shows as 50 and 10 as 20. When both
// limits equal 5 there is no clamping, and 80 shows as is.
TEST_F(PoleLiczbowe, RangeOfTheEdit) {
    struct Row {
        const char* name;
        double min, max, value, shown;
    };
    const Row rows[] = {
        {"AboveTheRangeLowered", 0, 50, 80, 50},
        {"BelowTheRangeRaised", 20, 50, 10, 20},
        {"EqualLimitsShowItUnclamped", 5, 5, 80, 80},
    };
    for (const Row& row : rows) {
        regula.MinValue = row.min;
        regula.MaxValue = row.max;
        param.SetValue(row.value);
        regula.Przerysuj();
        EXPECT_EQ(pole.value, row.shown) << row.name;
    }
}

TEST_F(PoleLiczbowe, SpinStepsAfterTheEditAddedItsIncrement) {
    param.SetValue(10);
    pole.value = 11;  // the edit stepped
    // TopClick writes the 11 the edit already stepped to. BottomClick by parameter steps 11 down
    // by 1 to 10 and shows it.
    regula.TopClick();
    EXPECT_EQ(param.GetValue(), 11);
    regula.vzIncrementByZorv = true;
    regula.BottomClick();
    EXPECT_EQ(param.GetValue(), 10);
    EXPECT_EQ(pole.value, 10);
}

TEST(ListaWartosci, DropDownWidth) {
    struct Row {
        const char* name;
        std::vector<int> widths;
        int dropDownCount;
        int expected;
    };
    // {40, 45} gives 50 and {40, 45, 80} gives 90. Showing 2 of 3 items adds 15, giving 105. No
    // widths gives 0.
    const Row rows[] = {
        {"NotWiderThanTheLastPlusTen", {40, 45}, 8, 50},
        {"AWiderTextSetsIt", {40, 45, 80}, 8, 90},
        {"MoreItemsThanShownAddFifteen", {40, 45, 80}, 2, 105},
        {"Empty", {}, 8, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(TRegulaListyWartosci::SzerokoscRozwijanej(row.widths, row.dropDownCount), row.expected) << row.name;
}

TEST(ListaWartosci, ItemHeightAndSelectedColour) {
    // The tallest of the font height and the item heights, plus 2: max(13, 17) + 2 = 19, and 13 +
    // 2 = 15 with no items.
    EXPECT_EQ(TRegulaListyWartosci::WysokoscPozycji(13, {10, 17, 12}), 19);
    EXPECT_EQ(TRegulaListyWartosci::WysokoscPozycji(13, {}), 15);
    struct Row {
        const char* name;
        unsigned colour, selected;
    };
    // Each byte at or below 128 becomes 255 and each above becomes 0. For example, 0x20C0FF gives
    // 0xFF0000, and the top byte is dropped.
    const Row rows[] = {
        {"BlackBecomesWhite", 0x000000, 0xFFFFFF},
        {"At128Inverted", 0x808080, 0xFFFFFF},
        {"Above128Dropped", 0x818181, 0x000000},
        {"BytesApart", 0x20C0FF, 0xFF0000},
        {"TopByteDropped", 0xFF000000, 0xFFFFFF},
    };
    for (const Row& row : rows) EXPECT_EQ(TRegulaListyWartosci::KolorZaznaczonego(row.colour), row.selected) << row.name;
}

TEST(ListaParametrow, LinesByNumberOrName) {
    RecordingPacket packet;
    TVZPar_template1ByteParam version{&packet, 0, 255, 1};
    TVZPar_template1ByteParam pre{&packet, 0, 255, 0.5};
    TVirtualZorv2DParam curve{&packet};
    version.SetValue(11);
    pre.SetValue(2.5);
    FakeModel model;
    model.Put(178, &version);
    model.Put(5, &pre);
    model.Put(300, &curve);
    // Only the pre-registered slot is listed in the colour passed to Linie (255). The others get
    // 0, and the deleted two-dimensional parameter shows no value.
    model.slotInfo[178] = {pbiRegistered, "N", true};
    model.slotInfo[5] = {pbiPreRegistered, "Z", false};
    model.slotInfo[300] = {pbiDeleted, "A", true};
    model.slotInfo[9] = {pbiRegistered, "empty", true};  // no object: not listed

    std::string byNumber;
    for (const auto& l : TListaParametrow::Linie(TListaParametrow::Zbierz(model, TListaParametrow::sortNumber), 255))
        byNumber += l.tekst + " #" + std::to_string(l.kolor) + "\n";
    EXPECT_EQ(byNumber, "5 (PreRegistred): \tZ = 2.5 #255\n178: \tN = 11 #0\n300 (Deleted): \tA #0\n");

    std::string byName;
    // With sortName the names A, N, Z come out in order, whatever the slot numbers.
    for (const auto& w : TListaParametrow::Zbierz(model, TListaParametrow::sortName)) byName += w.nazwa;
    EXPECT_EQ(byName, "ANZ");
}

}  // namespace
