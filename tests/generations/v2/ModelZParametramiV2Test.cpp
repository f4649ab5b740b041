// The generation-2 table registered in a model base: the registry passes, the owner's
// lookups the parameter classes make, the settings records and the language change over
// all 191 rows.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/SerializacjaDanych.h"
#include "core/VZPar_template2ByteParam.h"
#include "core/VirtualZorvHardParameter.h"
#include "core/VirtualZorvParamWithString.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v2/ParametryV2.h"
#include "generations/v2/RejestracjaParametrowV2.h"
#include "generations/v2/ZorvParamOwner_v2.h"
#include "model/VirtualZorvBase.h"
#include "support/Hex.h"
#include "support/RecordingPacket.h"
#include "support/TempDir.h"

using testsupport::RecordingPacket;

namespace {

// Joins the model base with the generation-2 owner. The table registers its parameters into the
// base's bucket, and each generation-2 packet is a RecordingPacket in pakiety, indexed by the
// packet's enumerator.
class ModelV2 : public TVirtualZorvBase, public TAZorvParamOwner_v2 {
public:
    explicit ModelV2(std::string languageFile = "") : TVirtualZorvBase(nullptr, std::move(languageFile)) {
        // Every recording packet is told to succeed at once before InitializeOnce, so any packet
        // used from set-up on completes without waiting.
        for (RecordingPacket& p : pakiety) p.answer = RecordingPacket::Answer::SucceedAtOnce;
        InitializeOnce(nullptr);
        RefreshParameters();
    }
    void RegisterParameters() override {
        // The packet lookup reads the id as a generation-2 packet and indexes pakiety by its
        // value. value() throws std::bad_optional_access for an id of another generation, and at()
        // throws std::out_of_range past the array.
        parametry.Zarejestruj(*GetParamBucket(), GetTranslator(),
                              [this](IdPakietu p) { return &pakiety.at(static_cast<size_t>(p.Jako<PakietV2>().value())); });
    }
    // The name returned here is the text parameter 30 shows in the model-byte test.
    std::string PobierzNazweModelu() override { return "Zorv Mini"; }

    // Every image, the counters' too, as one text to compare.
    std::string Obrazy() {
        // Each image adds its bytes as comma-terminated numbers, then its bits as bare digits,
        // then ';'. Only active table images are included, followed by every counter, in registry
        // order. Two models therefore compare equal only when their registries list the same
        // images in the same order.
        std::string all;
        auto add = [&all](TVirtualZorvHardParameter& p) {
            for (int i = 0; i < p.GetByteCount(); ++i) all += std::to_string(p.GetByte(i)) + ",";
            for (int i = 0; i < p.GetBitCount(); ++i) all += std::to_string(p.GetBit(i));
            all += ";";
        };
        for (const auto& object : parametry.Wszystkie())
            if (auto* image = dynamic_cast<TVirtualZorvHardParameter*>(object.get()); image && image->IsActive())
                add(*image);
        for (const auto& counter : parametry.Liczniki()) add(*counter);
        return all;
    }

    std::array<RecordingPacket, LiczbaPakietowV2> pakiety;
    TParametryV2 parametry;
};

// Counts the records of a stream and notes their numbers.
std::vector<int> RecordNumbers(TSerializacjaDanych& s) {
    // Each record is read as an int number and an int length, and that many bytes are skipped. The
    // position goes back to 0 so the stream can be loaded afterwards.
    std::vector<int> numbers;
    s.SetPosition(0);
    while (s.GetRemainingSize() > 0) {
        numbers.push_back(s.ReadInt());
        s.Skip(s.ReadInt());
    }
    s.SetPosition(0);
    return numbers;
}

TEST(ModelZParametramiV2, SettingsRecordsOfEveryActiveRowRoundTrip) {
    ModelV2 source;
    // Controller data everywhere, as varied as a byte counter makes it.
    unsigned char next = 7;
    // next is an unsigned char, so adding 37 wraps modulo 256 and consecutive places differ; each
    // bit takes the low bit of the next step. Inactive images are filled too, but Obrazy leaves
    // them out.
    auto fill = [&next](TVirtualZorvHardParameter& p) {
        for (int i = 0; i < p.GetByteCount(); ++i) p.SetByte(i, next += 37);
        for (int i = 0; i < p.GetBitCount(); ++i) p.SetBit(i, (next += 37) & 1);
    };
    for (const auto& object : source.parametry.Wszystkie())
        if (auto* image = dynamic_cast<TVirtualZorvHardParameter*>(object.get())) fill(*image);
    for (const auto& counter : source.parametry.Liczniki()) fill(*counter);
    // Process decodes the filled images so that values agree with bytes before saving.
    source.Process();

    TSerializacjaDanych file;
    source.SaveAllParameters(&file);
    const std::vector<int> numbers = RecordNumbers(file);
    // 188 records are expected, the last one numbered 1571.
    EXPECT_EQ(numbers.size(), 188u);
    EXPECT_EQ(numbers.back(), 1571);

    ModelV2 target;
    // Loading into a second model and then decoding must reproduce every active image and counter,
    // as well as the value of scalar 600 at index 3.
    target.LoadParameters(&file);
    target.Process();
    EXPECT_EQ(target.Obrazy(), source.Obrazy());
    EXPECT_EQ(target.parametry.Pobierz<TAVirtualZorvScalarParam>(600)->GetValueAt(3),
              source.parametry.Pobierz<TAVirtualZorvScalarParam>(600)->GetValueAt(3));
}

// Setting byte 30 to 3 and byte 32 to 1, then processing, makes parameter 30 read the model name,
// while a plain 0 has no text of its own.
TEST(ModelZParametramiV2, ModelByteShowsTheModelNameOnceTheBoardVersionArrives) {
    ModelV2 model;
    TAVirtualZorvParamWithString* texts = nullptr;
    ASSERT_TRUE(model.GetParamWithString(30, &texts));
    model.parametry.Pobierz<TVirtualZorvHardParameter>(30)->SetByte(0, 3);
    model.parametry.Pobierz<TVirtualZorvHardParameter>(32)->SetByte(0, 1);
    model.Process();
    EXPECT_EQ(texts->GetValueText(), "Zorv Mini");
    EXPECT_EQ(texts->GetTextForValue(0.0), "TVirtualZorvParamWithString(): No translation for 0");
    // 45 follows 47, which has not changed since the first decode: its text is still for 0.
    ASSERT_TRUE(model.GetParamWithString(45, &texts));
    EXPECT_EQ(texts->GetTextForValue(0.0), "Zorv Mini");
    // Once byte 45 holds 3 and is processed, value 3 has no translation either.
    model.parametry.Pobierz<TVirtualZorvHardParameter>(45)->SetByte(0, 3);
    model.Process();
    EXPECT_EQ(texts->GetTextForValue(3.0), "TVirtualZorvParamWithString(): No translation for 3");
}

// The language file maps Par102_V4 to Cztery. Before it is loaded, value 4 of parameter 102 shows
// the untranslated marker. Switching the file must re-read the text at once without touching the
// stored value.
TEST(ModelZParametramiV2, LanguageChangeRereadsEveryTextAndKeepsTheValues) {
    testsupport::TempDir dir;
    const std::string file = dir.File("Polski.lng");
    testsupport::WriteFileBytes(file, {'P', 'a', 'r', '1', '0', '2', '_', 'V', '4', '=', 'C', 'z', 't', 'e', 'r', 'y', '\n'});
    ModelV2 model;
    TAVirtualZorvScalarParam* cylinders = nullptr;
    TAVirtualZorvParamWithString* texts = nullptr;
    ASSERT_TRUE(model.GetScalarParam(102, &cylinders));
    ASSERT_TRUE(model.GetParamWithString(102, &texts));
    cylinders->SetValue(4.0);
    EXPECT_EQ(texts->GetValueText(), "Par102_V4 -Err in transl.");

    model.SetLanguageFileName(file);
    EXPECT_EQ(texts->GetValueText(), "Cztery");
    EXPECT_EQ(cylinders->GetValue(), 4.0);
}

}  // namespace
