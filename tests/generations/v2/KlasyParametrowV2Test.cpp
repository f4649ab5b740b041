/*
 * Tests the generation-2 parameter classes against fake owners, wiring each parameter to a ModelV2
 * with Put and SetOwner, then driving it by setting bytes or bits and calling Decode. The cases
 * cover the following: the controller-model parameter replaces its one text with the owner's model
 * name when the board version changes; the gas-injector activity holds a locally set value while
 * the valve is closed and sends it otherwise; the gas-sensor type bits give the threshold
 * direction; and the current error reads an inverted bit and translates its name and description
 * on each call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VZPar_template1BitParam.h"
#include "core/VZPar_template1ByteParam.h"
#include "generations/v2/VZPar_AktywnoscWtrGazowego.h"
#include "generations/v2/VZPar_CzujnikPoziomuGazu_Rodzaj.h"
#include "generations/v2/VZPar_ModelSterownika.h"
#include "generations/v2/VZPar_templateBladAktualny.h"
#include "generations/v2/ZorvParamOwner_v2.h"
#include "support/EventCounter.h"
#include "support/FakeModel.h"
#include "support/RecordingPacket.h"
#include "support/ScopedLang.h"

using testsupport::EventCounter;
using testsupport::FakeModel;
using testsupport::RecordingPacket;
using testsupport::ScopedLang;

namespace {

// A generation-2 model as the parameters see it: numbers, the link state, the model name.
class ModelV2 : public FakeModel, public TAZorvParamOwner_v2 {
public:
    // Returns the field as it is at call time, so a test can change the name between answers and
    // see whether the parameter picked it up.
    std::string PobierzNazweModelu() override { return name; }
    std::string name;
};

// GetValuesAndTexts fills both lists; the values are dropped because these tests compare only the
// texts.
std::vector<std::string> Texts(TAVirtualZorvParamWithString& param) {
    std::vector<double> values;
    std::vector<std::string> texts;
    param.GetValuesAndTexts(values, texts);
    return texts;
}

// ---- controller model ----------------------------------------------------------------------

class ModelSterownika : public testing::Test {
protected:
    void SetUp() override {
        // Maps each byte 0..255 to its own value, so any model byte decodes to that number.
        for (int code = 0; code < 256; ++code) model30.AddCode(static_cast<unsigned char>(code), code);
        // With no language installed, this text reads "Par30_V3 -Err in transl." until the model
        // name replaces it.
        model30.AddTranslatedText("Par30_V3", 3.0);
        // Registers the board version under 32, the number model30 is built with; withoutBoard in
        // a later test leaves it out.
        owner.Put(32, &board);
        owner.name = "Zorv Mini";
    }
    // Controller data of one answer, decoded in registration order (30 before 32).
    void Answer(unsigned char modelByte, unsigned char boardVersion) {
        model30.SetByte(0, modelByte);
        board.SetByte(0, boardVersion);
        // Model first, so that when the board's change event fires, model30 already holds the new
        // model byte.
        model30.Decode();
        board.Decode();
    }

    ModelV2 owner;
    TVZPar_ModelSterownika model30{nullptr, nullptr, 32};
    TVZPar_template1ByteParam board{nullptr, 0, 255, 1};
};

TEST_F(ModelSterownika, TheBoardVersionRenewsTheOnlyTextWithTheModelName) {
    // Subscribes model30 to board.OnChanged, which is what later renews the text.
    model30.SetOwner(&owner);
    Answer(3, 1);
    EXPECT_EQ(Texts(model30), std::vector<std::string>{"Zorv Mini"});
    EXPECT_EQ(model30.GetValueText(), "Zorv Mini");

    owner.name = "Zorv Maxi";
    Answer(5, 2);
    EXPECT_EQ(Texts(model30), std::vector<std::string>{"Zorv Maxi"});
    EXPECT_EQ(model30.GetTextForValue(5.0), "Zorv Maxi");

    // The same board version decodes to no change, so OnChanged stays silent and the later name
    // change is not picked up.
    Answer(5, 2);  // nothing new: no event, the text stays
    owner.name = "changed";
    EXPECT_EQ(model30.GetValueText(), "Zorv Maxi");
}

TEST_F(ModelSterownika, SettingTheOwnerAgainSubscribesOnce) {
    model30.SetOwner(&owner);
    model30.SetOwner(&owner);
    // A second SetOwner with the same owner leaves exactly one subscription rather than two.
    EXPECT_EQ(board.OnChanged.Count(), 1);

    FakeModel other;  // a model without the board version
    model30.SetOwner(&other);
    // Switching to an owner without number 32 removes the subscription entirely.
    EXPECT_EQ(board.OnChanged.Count(), 0);
}

TEST_F(ModelSterownika, WithoutTheLinkedNumberOrAModelNameTheTextsStay) {
    FakeModel plain;  // not a generation-2 model: no model name to give
    plain.Put(32, &board);
    model30.SetOwner(&plain);
    Answer(3, 1);
    EXPECT_EQ(Texts(model30).size(), 1u);
    // FakeModel gives no model name, so the translated text for 3 stays in place.
    EXPECT_EQ(model30.GetTextForValue(3.0), "Par30_V3 -Err in transl.");

    ModelV2 withoutBoard;
    model30.SetOwner(&withoutBoard);
    Answer(4, 2);
    // An owner without number 32 has no board event to react to, so the old text remains.
    EXPECT_EQ(model30.GetTextForValue(3.0), "Par30_V3 -Err in transl.");
}

// ---- gas-injector activity -----------------------------------------------------------------

class AktywnoscWtrGazowego : public testing::Test {
protected:
    void SetUp() override {
        // The link is up, so whether a change is sent depends only on the valve.
        owner.connected = true;
        // The valve is reached through number 1310, and the activity parameter decides by its
        // state.
        owner.Put(1310, &valve);
        valve.SetOwner(&owner);
        active.SetOwner(&owner);
        changed.Watch(active.OnChanged);
        Valve(0);
    }
    void Valve(unsigned char open) {
        valve.SetBit(0, open);
        valve.Decode();
    }
    // One live-data block: the injector's bit arrives, then the cycle decodes.
    void LiveData(unsigned char bit) {
        active.SetBit(0, bit);
        // BeginCycle comes before Decode, as in a live-data cycle.
        active.BeginCycle();
        active.Decode();
    }

    ModelV2 owner;
    RecordingPacket packet;
    TVZPar_template1BitParamWithRemoteSetValue valve{nullptr, 0};
    TVZPar_AktywnoscWtrGazowego active{&packet, 0};
    EventCounter changed;
};

TEST_F(AktywnoscWtrGazowego, TheFirstControllerBitIsShownEvenOnPetrol) {
    LiveData(1);
    EXPECT_EQ(active.GetValue(), 1.0);
    // Only the first block is taken while the valve is closed; later ones are ignored.
    LiveData(0);  // later blocks wait for the valve
    EXPECT_EQ(active.GetValue(), 1.0);
}

TEST_F(AktywnoscWtrGazowego, OnPetrolAChangeIsOnlyShownUntilTheValveOpens) {
    LiveData(1);
    changed.count = 0;

    // On petrol with the link up, SetValue sends nothing but shows the value at once, without
    // holding a backup.
    active.SetValue(0.0);
    EXPECT_EQ(packet.sends, 0);
    EXPECT_EQ(active.GetValue(), 0.0);  // at once
    EXPECT_EQ(changed.count, 1);
    EXPECT_FALSE(active.IsBackupHeld());

    LiveData(1);  // the controller still reports the injector on
    EXPECT_EQ(active.GetValue(), 0.0);
    EXPECT_EQ(changed.count, 2);  // the suppressed send is republished once
    EXPECT_TRUE(active.IsChanged());
    LiveData(1);
    EXPECT_EQ(changed.count, 2);

    Valve(1);  // the car goes over to gas: the controller's state shows again
    // Once the valve is open, a fresh Decode shows the controller's last bit, which is 1.
    active.Decode();
    EXPECT_EQ(active.GetValue(), 1.0);
    EXPECT_EQ(changed.count, 3);
}

TEST_F(AktywnoscWtrGazowego, OnGasOrWithoutLinkTheChangeIsSent) {
    Valve(1);
    active.SetValue(0.0);
    EXPECT_EQ(packet.sends, 1);

    // Without the link, the change is sent even though the valve is closed.
    owner.connected = false;
    Valve(0);
    active.SetValue(1.0);
    EXPECT_EQ(packet.sends, 2);
}

// ---- gas level sensor type ----------------------------------------------------------------

TEST(CzujnikPoziomuGazuRodzaj, BitOneTellsTheThresholdDirection) {
    struct Case {
        unsigned char bit0, bit1;
        bool greater;
    };
    // The text is greater exactly when bit1 is 0, whatever bit0 holds.
    for (const Case& c : {Case{0, 1, false}, Case{1, 0, true}, Case{0, 0, true}, Case{1, 1, false}}) {
        TVZPar_CzujnikPoziomuGazu_Rodzaj sensor(nullptr, 8, nullptr);
        sensor.SetBit(0, c.bit0);
        sensor.SetBit(1, c.bit1);
        EXPECT_EQ(sensor.CzyProgWiekszy(), c.greater) << int(c.bit1) << int(c.bit0);
    }
}

// ---- current error ------------------------------------------------------------------------

TEST(BladAktualny, ActiveOnAClearedBitWithTextsInTheCurrentLanguage) {
    TVZPar_templateBladAktualny error(nullptr, 1, nullptr);
    error.UstawKluczNazwy("Par1500_V1");
    error.UstawKluczOpisu("HelpForError_0_17");
    // The bit is inverted: raw 0 gives 1.0 (active) and raw 1 gives 0.0.
    for (auto [raw, value] : {std::pair{0, 1.0}, std::pair{1, 0.0}}) {
        error.SetBit(0, static_cast<unsigned char>(raw));
        error.Decode();
        EXPECT_EQ(error.GetValue(), value) << raw;
    }
    {
        // The name and description are translated at call time, so leaving this scope and
        // installing English changes the name.
        ScopedLang polish({{"Par1500_V1", "Blad wtryskiwacza"}, {"HelpForError_0_17", "Sprawdz"}});
        EXPECT_EQ(error.PobierzNazwe(), "Blad wtryskiwacza");
        EXPECT_EQ(error.PobierzOpis(), "Sprawdz");
    }
    ScopedLang english({{"Par1500_V1", "Injector error"}});
    EXPECT_EQ(error.PobierzNazwe(), "Injector error");
    // The help key is empty even though a description key is set.
    EXPECT_EQ(error.PobierzKluczPomocy(), "");
}

// Most errors have a name but no description, the injectors' own bits neither: an empty text,
// not the lookup's answer for an empty key.
TEST(BladAktualny, AnErrorWithoutAKeyHasNoText) {
    // The empty key is mapped here so that an empty result proves no lookup was made for it.
    ScopedLang lang({{"", " -Err in transl."}, {"Par1502_V1", "Voltage error"}});
    TVZPar_templateBladAktualny error(nullptr, 1, nullptr);
    EXPECT_EQ(error.PobierzNazwe(), "");
    EXPECT_EQ(error.PobierzOpis(), "");
    error.UstawKluczNazwy("Par1502_V1");
    EXPECT_EQ(error.PobierzNazwe(), "Voltage error");
    EXPECT_EQ(error.PobierzOpis(), "");
}

}  // namespace
