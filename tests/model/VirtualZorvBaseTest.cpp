/*
 * Tests the shared model base through a small subclass whose registration callback fills the
 * parameter bucket. It covers settings records saved and loaded through a serialization stream,
 * lookups by number and by interface, initialization, processing, language changes, and the link
 * through a transmission queue and a port. Each test builds a TestModel and lets InitializeOnce
 * run its registration. It then drives values with SetValue or SetByte and reads them after
 * Process. Expected records are assembled by hand from Int, Record and ImagePayload, and the port
 * tests script a controller and step a manual clock between Process calls.
 */
#include "model/VirtualZorvBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/SerializacjaDanych.h"
#include "core/VZCmd_templateSimple.h"
#include "core/VZPar_template1BitParam.h"
#include "core/VZPar_template1ByteParam.h"
#include "core/VZPar_template2ByteParam.h"
#include "core/VZPar_templateStringParams.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue.h"
#include "platform/Clock.h"
#include "platform/Stream.h"
#include "support/EventCounter.h"
#include "support/Hex.h"
#include "support/RecordingPacket.h"
#include "support/ScriptedPort.h"
#include "support/TempDir.h"

using testsupport::Bytes;
using testsupport::EventCounter;
using testsupport::Hex;
using testsupport::RecordingPacket;
using testsupport::ScriptedPort;
using testsupport::ToHex;

namespace {

// A generation model in miniature: it owns what it registers, as the real ones do.
class TestModel : public TVirtualZorvBase {
public:
    using Registration = std::function<void(TestModel&)>;

    // A null port gives a model with no socket, which the link tests use to show packets counting
    // as done. The language file name goes to the base.
    explicit TestModel(Registration registration, std::shared_ptr<TVirtualZorvCommPort> port = nullptr,
                       std::string languageFile = "")
        : TVirtualZorvBase(std::move(port), std::move(languageFile)), registration_(std::move(registration)) {}

    // The count lets the life-cycle test show that InitializeOnce registers only once. The
    // callback may be empty.
    void RegisterParameters() override {
        ++registrations;
        if (registration_) registration_(*this);
    }

    // The model keeps ownership in objects and hands the bucket only the raw pointer under the
    // given number and name. The typed pointer is returned so tests can configure the object
    // further.
    template <class T, class... Args>
    T* Add(unsigned number, const char* name, Args&&... args) {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = object.get();
        objects.push_back(std::move(object));
        GetParamBucket()->RegisterParam(raw, number, name);
        return raw;
    }
    // One-byte parameter, optionally attached to a packet that later carries its byte to the
    // controller through AssignByte.
    TVZPar_template1ByteParam* Byte(unsigned number, TAVirtualZorvTransmissionPacket* packet = nullptr) {
        return Add<TVZPar_template1ByteParam>(number, "Byte", packet, 0.0, 255.0, 1.0);
    }
    TVZPar_template2ByteParam* TwoBytes(unsigned number) {
        return Add<TVZPar_template2ByteParam>(number, "TwoBytes", nullptr, 0.0, 65535.0, 1.0);
    }
    // DeactivateParam wants both the object and its number, so the object is fetched from the slot
    // first. The slot's other outputs are not needed, hence the nulls.
    void Deactivate(unsigned number) {
        TVirtualZorvInternalParam* object = nullptr;
        GetParamBucket()->GetSlotInfo(number, &object, nullptr, nullptr, nullptr);
        GetParamBucket()->DeactivateParam(object, static_cast<int>(number));
    }
    // Reads the slot directly, so unlike GetScalarParam it also finds deactivated parameters. The
    // dynamic_cast yields null where the slot holds no scalar, such as the command at 9.
    TVirtualZorvScalarParam* Scalar(unsigned number) {
        TVirtualZorvInternalParam* object = nullptr;
        GetParamBucket()->GetSlotInfo(number, &object, nullptr, nullptr, nullptr);
        return dynamic_cast<TVirtualZorvScalarParam*>(object);
    }

    int registrations = 0;
    // Packets outlive the parameters that point at them.
    std::vector<std::unique_ptr<TVirtualZorvTransmissionPacket>> packets;
    // The command at number 9 sends through this recording packet. As a member declared before
    // objects, it is destroyed after them.
    RecordingPacket commandPacket;
    std::vector<std::unique_ptr<TVirtualZorvInternalParam>> objects;

private:
    Registration registration_;
};

// Numbers 5 (one byte), 7 (two bytes), 9 (a command), 11 (one byte, deactivated).
void Registry5_7_9_11(TestModel& m) {
    m.Byte(5);
    m.TwoBytes(7);
    m.Add<TVZCmd_templateSimple>(9, "Command", &m.commandPacket);
    m.Byte(11);
    // Deactivation happens after registration, so 11 keeps its slot, and saves, loads and lookups
    // can show how they pass it over.
    m.Deactivate(11);
}

// Builds and initializes in one step. InitializeOnce runs RegisterParameters, so the returned
// model already holds its objects.
std::unique_ptr<TestModel> Ready(TestModel::Registration registration) {
    auto model = std::make_unique<TestModel>(std::move(registration));
    model->InitializeOnce(nullptr);
    return model;
}

// Reads back exactly the four bytes WriteInt produced, so expected records use the same integer
// encoding the model writes.
Bytes Int(int value) {
    TSerializacjaDanych s;
    s.WriteInt(value);
    Bytes bytes(4);
    s.SetPosition(0);
    s.ReadBuffer(bytes.data(), 4);
    return bytes;
}
// a is taken by value, so chains like Record(...) + Record(...) append without altering their
// operands.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The image payload: bit count, byte count, the bits one byte each, the bytes.
Bytes ImagePayload(const Bytes& bits, const Bytes& bytes) {
    // For no bits and the byte 2A this gives Int(0), Int(1), 2A: nine bytes in all.
    return Int(static_cast<int>(bits.size())) + Int(static_cast<int>(bytes.size())) + bits + bytes;
}
// The length lets a loader step over a number it cannot use. For example, Record(8, AA BB CC) is
// Int(8), Int(3), AA BB CC.
Bytes Record(int number, const Bytes& payload) { return Int(number) + Int(static_cast<int>(payload.size())) + payload; }

// Rewinds before reading, so the whole stream comes back whatever its position. An empty stream
// skips ReadBuffer.
Bytes Contents(TSerializacjaDanych& s) {
    Bytes bytes(static_cast<size_t>(s.GetSize()));
    s.SetPosition(0);
    if (!bytes.empty()) s.ReadBuffer(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}
// Clearing first leaves nothing from earlier writes, and rewinding makes the load start at the
// first header.
void Fill(TSerializacjaDanych& s, const Bytes& bytes) {
    s.Clear();
    if (!bytes.empty()) s.WriteBuffer(bytes.data(), static_cast<int>(bytes.size()));
    s.SetPosition(0);
}

// ---- settings records --------------------------------------------------------------------

TEST(SettingsRecords, SaveAllWritesEveryActiveNumberInAscendingOrder) {
    auto model = Ready([](TestModel& m) {
        m.Byte(1571);  // registered first, saved last
        Registry5_7_9_11(m);
        m.Add<TVZPar_template1BitParam>(6, "Bit", nullptr, 0);
    });
    model->Scalar(5)->SetValue(42);
    model->Scalar(7)->SetValue(0x1234);
    model->Scalar(6)->SetValue(1);
    model->Scalar(1571)->SetValue(3);
    model->Scalar(11)->SetValue(9);  // deactivated: no record

    TSerializacjaDanych out;
    model->SaveAllParameters(&out);

    // Records come sorted by number, not by registration order. The bit at 6 fills the bit section
    // and has no bytes. 0x1234 is stored low byte first as 34 12. Command 9 gets a record with an
    // empty payload, and 11 has none.
    const Bytes expected = Record(5, ImagePayload({}, Hex("2A"))) + Record(6, ImagePayload(Hex("01"), {})) +
                           Record(7, ImagePayload({}, Hex("34 12"))) + Record(9, {}) +
                           Record(1571, ImagePayload({}, Hex("03")));
    EXPECT_EQ(ToHex(Contents(out)), ToHex(expected));
}

TEST(SettingsRecords, SaveByListAndByObject) {
    auto model = Ready(Registry5_7_9_11);
    model->Scalar(5)->SetValue(1);
    model->Scalar(11)->SetValue(2);

    TSerializacjaDanych byNumber;
    model->SaveParameters(&byNumber, {7, 404, 5, 11});  // 404 unknown, 11 deactivated: passed over
    // The list's order is kept, 7 before 5. 7 was never set, so its image is 00 00.
    EXPECT_EQ(ToHex(Contents(byNumber)),
              ToHex(Record(7, ImagePayload({}, Hex("00 00"))) + Record(5, ImagePayload({}, Hex("01")))));

    TSerializacjaDanych byObject;
    model->SaveParameterList(&byObject, {model->Scalar(11), model->Scalar(5)});  // inactive ones too
    EXPECT_EQ(ToHex(Contents(byObject)),
              ToHex(Record(11, ImagePayload({}, Hex("02"))) + Record(5, ImagePayload({}, Hex("01")))));
}

TEST(SettingsRecords, RoundTripIntoAModelOfAnotherGenerationTakesWhatBothKnow) {
    auto older = Ready([](TestModel& m) {
        Registry5_7_9_11(m);
        m.Add<TVZPar_template1BitParam>(6, "Bit", nullptr, 0);
        m.Byte(12);
    });
    older->Scalar(5)->SetValue(42);
    older->Scalar(6)->SetValue(1);
    older->Scalar(7)->SetValue(1000);
    older->Scalar(12)->SetValue(77);
    TSerializacjaDanych file;
    older->SaveAllParameters(&file);
    file.SetPosition(0);

    // 6 is a byte here, 12 does not exist, 13 is new.
    auto newer = Ready([](TestModel& m) {
        Registry5_7_9_11(m);
        m.Byte(6);
        m.Byte(13);
    });
    // Set beforehand to show that the older bit record for 6 does not fit this byte and leaves 5
    // in place.
    newer->Scalar(6)->SetValue(5);
    // Record 12 has no slot and is stepped over by its length. 13 gets no record and stays 0.
    newer->LoadParameters(&file);
    // Process decodes the loaded images into values, as it does after SetByte in the life-cycle
    // test.
    newer->Process();

    EXPECT_EQ(newer->Scalar(5)->GetValue(), 42);
    EXPECT_EQ(newer->Scalar(7)->GetValue(), 1000);
    EXPECT_EQ(newer->Scalar(6)->GetValue(), 5);
    EXPECT_EQ(newer->Scalar(13)->GetValue(), 0);
    // Every record was consumed, including the ones skipped.
    EXPECT_EQ(file.GetRemainingSize(), 0);
}

// One row: a hand-built stream, the values checked afterwards, and whether the load throws.
struct LoadCase {
    const char* name;
    Bytes stream;
    std::map<int, double> values;  // after the load and one Process
    bool damaged;                  // the load ends with the stream error
    const char* error = nullptr;   // its text, where a row pins it
};

class LoadParameters : public testing::TestWithParam<LoadCase> {};

// Process runs even after a throw, so rows that stop show which records before the damage were
// applied.
TEST_P(LoadParameters, AppliesSkipsOrStops) {
    const LoadCase& c = GetParam();
    auto model = Ready(Registry5_7_9_11);
    TSerializacjaDanych in;
    Fill(in, c.stream);

    bool damaged = false;
    std::string error;
    try {
        model->LoadParameters(&in);
    } catch (const platform::EStreamError& e) {
        damaged = true;
        error = e.what();
    }
    model->Process();

    EXPECT_EQ(damaged, c.damaged);
    if (c.error) {
        EXPECT_EQ(error, c.error);
    }
    // Numbers absent from values are not checked.
    for (auto [number, value] : c.values) EXPECT_EQ(model->Scalar(number)->GetValue(), value) << number;
}

// 42 as one byte, and 4660, which is 0x1234, low byte first.
const Bytes k5is42 = Record(5, ImagePayload({}, Hex("2A")));
const Bytes k7is4660 = Record(7, ImagePayload({}, Hex("34 12")));

// Damaged rows keep only what came before the damage. In NegativeLengthStops 5 is 42 but 7, behind
// the bad header, stays 0. In PayloadShorterThanItsCountsStops the image claims two bytes where
// its record holds one, and the later record for 5 is never applied.
// KnownNumberLongerThanTheDataStops claims 12 bytes where 10 follow. In RecordLongerThanItsImage
// the five EE bytes are passed over because the next header is read where the length says.
INSTANTIATE_TEST_SUITE_P(
    Records, LoadParameters,
    testing::Values(
        LoadCase{"EmptyStream", {}, {{5, 0}, {7, 0}}, false},
        LoadCase{"KnownNumbers", k5is42 + k7is4660, {{5, 42}, {7, 4660}}, false},
        LoadCase{"UnknownNumberSkippedByLength", Record(8, Hex("AA BB CC")) + k5is42, {{5, 42}}, false},
        LoadCase{"UnknownNumberOfLengthZero", Record(8, {}) + k5is42, {{5, 42}}, false},
        LoadCase{"DeactivatedNumberSkipped", Record(11, ImagePayload({}, Hex("07"))) + k5is42, {{11, 0}, {5, 42}},
                 false},
        LoadCase{"NumberOutsideTheRegistry", Record(10000, Hex("01")) + Record(-3, Hex("01")) + k5is42, {{5, 42}},
                 false},
        LoadCase{"SizeMismatchSkipped", Record(5, ImagePayload({}, Hex("01 02"))) + k7is4660, {{5, 0}, {7, 4660}},
                 false},
        LoadCase{"RecordLongerThanItsImageEndsWhereItsLengthSays",
                 Record(5, ImagePayload({}, Hex("2A")) + Hex("EE EE EE EE EE")) + k7is4660, {{5, 42}, {7, 4660}},
                 false},
        LoadCase{"CommandRecordWithoutPayload", Record(9, {}) + k5is42, {{5, 42}}, false},
        // Skipping -8 would land on the same header again, for ever.
        LoadCase{"NegativeLengthStops", k5is42 + Int(8) + Int(-8) + k7is4660, {{5, 42}, {7, 0}}, true},
        LoadCase{"NegativeLengthOfAKnownNumberStops", Int(5) + Int(-1) + k7is4660, {{5, 0}, {7, 0}}, true},
        LoadCase{"LengthBeyondTheDataStops", k5is42 + Int(8) + Int(100) + Hex("00 00"), {{5, 42}}, true},
        LoadCase{"KnownNumberLongerThanTheDataStops", Int(7) + Int(12) + ImagePayload({}, Hex("34 12")), {{7, 0}},
                 true},
        LoadCase{"HeaderCutShortStops", k5is42 + Hex("08 00 00"), {{5, 42}}, true},
        LoadCase{"PayloadShorterThanItsCountsStops", Record(7, Int(0) + Int(2) + Hex("34")) + k5is42, {{7, 0}, {5, 0}},
                 true},
        // A record that fits its length but counts -2 bytes is damaged, not merely foreign.
        LoadCase{"NegativeCountInARecordStops",
                 k5is42 + Record(7, Int(0) + Int(-2) + Hex("34 12")) + Record(5, ImagePayload({}, Hex("07"))),
                 {{5, 42}, {7, 0}}, true, "Stream read error"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// ---- lookups -----------------------------------------------------------------------------

TEST(ModelLookups, EachInterfaceFindsOnlyActiveObjectsOfItsKind) {
    // Number 20 is a switch with texts, so it is found only through GetParamWithString. Each Get
    // call answers false for another kind, a deactivated number, or one outside the registry.
    auto model = Ready([](TestModel& m) {
        Registry5_7_9_11(m);
        m.Add<TVZPar_template1BitStringParam>(20, "Switch", nullptr, 0, m.GetTranslator());
    });
    TAVirtualZorvScalarParam* scalar = nullptr;
    TAVirtualZorvCommandHandler* command = nullptr;
    TAVirtualZorv2DParam* curve = nullptr;
    TAVirtualZorvParamWithString* texts = nullptr;
    TAVirtualZorvParamHandler* handler = nullptr;

    EXPECT_TRUE(model->GetScalarParam(5, &scalar));
    EXPECT_EQ(scalar, model->Scalar(5));
    EXPECT_FALSE(model->GetScalarParam(9, &scalar));
    // A failed lookup clears the output pointer rather than leaving the scalar found before.
    EXPECT_EQ(scalar, nullptr);
    EXPECT_TRUE(model->GetCommandHandler(9, &command));
    EXPECT_FALSE(model->Get2DParam(5, &curve));
    EXPECT_FALSE(model->GetParamWithString(5, &texts));
    EXPECT_TRUE(model->GetParamWithString(20, &texts));
    EXPECT_TRUE(model->GetParamHandler(7, &handler));
    EXPECT_FALSE(model->GetScalarParam(11, &scalar));  // deactivated
    EXPECT_FALSE(model->GetScalarParam(-1, &scalar));
    EXPECT_FALSE(model->GetScalarParam(10000, &scalar));
    EXPECT_TRUE(model->IsParamAvailable(9));
    EXPECT_FALSE(model->IsParamAvailable(11));
    // 12 was never registered.
    EXPECT_FALSE(model->IsParamAvailable(12));
}

TEST(ModelLookups, ParamInfoShowsTheSlotWhateverItHolds) {
    auto model = Ready(Registry5_7_9_11);
    TAVirtualZorvParamHandler* handler = nullptr;
    EParamBucketInfo state = pbiFree;
    std::string name;
    bool used = true;

    // A command is no parameter handler, but its slot is there.
    EXPECT_FALSE(model->GetParamInfo(9, &handler, &state, &name, &used));
    // The handler output is cleared even though the slot's state and name are reported.
    EXPECT_EQ(handler, nullptr);
    EXPECT_EQ(state, pbiRegistered);
    EXPECT_EQ(name, "Command");
    EXPECT_FALSE(used);

    // A deactivated parameter is listed, and the lister's look does not mark it used.
    EXPECT_TRUE(model->GetParamInfo(11, &handler, &state, &name, &used));
    EXPECT_EQ(handler, model->Scalar(11));
    EXPECT_FALSE(used);

    TAVirtualZorvScalarParam* scalar = nullptr;
    model->GetScalarParam(9, &scalar);  // a lookup of the wrong kind still marks the number used
    model->GetParamInfo(9, &handler, &state, &name, &used);
    EXPECT_TRUE(used);
}

// ---- life cycle --------------------------------------------------------------------------

TEST(ModelLifeCycle, InitializeOnceRegistersOnce) {
    TestModel model(Registry5_7_9_11);
    model.InitializeOnce(nullptr);
    model.InitializeOnce(nullptr);
    // The second call does nothing: one registration, and the highest number is still 11.
    EXPECT_EQ(model.registrations, 1);
    EXPECT_EQ(model.GetParamBucket()->GetHighestNumber(), 11u);
}

TEST(ModelLifeCycle, ProcessRunsOneCycleAndRefreshRepublishes) {
    auto model = Ready(Registry5_7_9_11);
    EventCounter allDecoded;
    allDecoded.Watch(model->GetParamBucket()->OnAllDecoded);
    TVirtualZorvScalarParam* byte = model->Scalar(5);

    // SetByte writes the image only. GetValue shows 3 after Process decodes it.
    byte->SetByte(0, 3);
    model->Process();
    EXPECT_EQ(byte->GetValue(), 3);
    EXPECT_TRUE(byte->IsChanged());
    // The changed flag lasts one Process cycle.
    model->Process();
    EXPECT_FALSE(byte->IsChanged());
    // OnAllDecoded fires once per Process.
    EXPECT_EQ(allDecoded.count, 2);

    // Without any Process, RefreshParameters marks values changed again, fires OnAllDecoded a
    // third time and gives each parameter the model as owner.
    model->RefreshParameters();
    EXPECT_TRUE(byte->IsChanged());
    EXPECT_EQ(byte->GetOwner(), static_cast<TAVirtualZorv*>(model.get()));
    EXPECT_EQ(allDecoded.count, 3);
}

TEST(ModelLifeCycle, LanguageChangeRebuildsEveryValueText) {
    testsupport::TempDir dir;
    const std::string file = dir.File("Polski.lng");
    testsupport::WriteFileBytes(file, Hex("4B 3D 41 0A"));  // K=A
    TVZPar_template1BitStringParam* sw = nullptr;
    TestModel model([&](TestModel& m) {
        sw = m.Add<TVZPar_template1BitStringParam>(20, "Switch", nullptr, 0, m.GetTranslator());
        sw->AddTranslatedText("K", 1.0);
        m.Byte(21);
        m.Deactivate(20);  // texts of switched-off parameters follow the language too
    }, nullptr, file);
    EventCounter changed;
    changed.Watch(model.OnLanguageChanged);
    model.InitializeOnce(nullptr);
    EXPECT_EQ(sw->GetTextForValue(1.0), "A");
    EXPECT_EQ(changed.count, 1);

    testsupport::WriteFileBytes(file, Hex("4B 3D 42 0A"));  // K=B
    // Rewriting the file alone changes nothing. The texts are rebuilt only when
    // SetLanguageFileName is called, here with the same name.
    EXPECT_EQ(sw->GetTextForValue(1.0), "A");
    model.SetLanguageFileName(file);
    EXPECT_EQ(sw->GetTextForValue(1.0), "B");
    EXPECT_EQ(model.Translate("K"), "B");
    EXPECT_EQ(model.GetLanguageFileName(), file);
    EXPECT_EQ(changed.count, 2);
}

// ---- the link ----------------------------------------------------------------------------

TEST(ModelLink, WithoutPortTheModelCannotConnectAndPacketsCountAsDone) {
    TestModel model([](TestModel& m) {
        // The packet sends F0, 20, the byte of parameter 5, then its end marker.
        auto packet = std::make_unique<TVZTransmissionCombinedPacket_v2>(m.GetQueue(), 10, false);
        auto* raw = packet.get();
        m.packets.push_back(std::move(packet));
        TVirtualZorvHardParameter* byte = m.Byte(5, raw);
        raw->AddByte(0xF0);
        raw->AddByte(0x20);
        raw->AssignByte(byte, 0);
        raw->AddEndMarker();
    });
    model.InitializeOnce(nullptr);

    EXPECT_EQ(model.GetSocket(), nullptr);
    // Without a socket Connect answers 1, where the port test gets 0. CheckConnection still
    // reports true.
    EXPECT_EQ(model.Connect(), 1);
    EXPECT_FALSE(model.IsConnected());
    EXPECT_TRUE(model.CheckConnection());

    model.Scalar(5)->SetValue(42);
    EXPECT_TRUE(model.Scalar(5)->IsSendPending());
    EXPECT_TRUE(model.IsBusy());
    // With no port, Process lets the packet count as sent: the pending flag clears and the byte
    // keeps 42.
    model.Process();
    EXPECT_FALSE(model.Scalar(5)->IsSendPending());
    EXPECT_EQ(model.Scalar(5)->GetByte(0), 42);
    EXPECT_FALSE(model.IsBusy());
    EXPECT_EQ(model.Disconnect(), 1);
}

// A model on a scripted controller that acknowledges every write (answer without data).
class ModelOnPort : public testing::Test {
protected:
    void SetUp() override {
        // The reply repeats the request's first byte, then 00 05 and its second byte, and ends
        // with the low byte of their sum. For F0 20 it is F0 00 05 20 15, queued five clock ticks
        // later. Requests under two bytes get no reply.
        port = std::make_shared<ScriptedPort>([](ScriptedPort& p, const Bytes& request) {
            if (request.size() < 2) return;
            Bytes answer = {request[0], 0x00, 0x05, request[1]};
            unsigned sum = 0;
            for (unsigned char b : answer) sum += b;
            answer.push_back(static_cast<unsigned char>(sum));
            p.QueueAfter(5, answer);
        });
        port->Open();
        model = std::make_unique<TestModel>(
            [this](TestModel& m) {
                auto p = std::make_unique<TVZTransmissionCombinedPacket_v2>(m.GetQueue(), 10, false);
                packet = p.get();
                m.packets.push_back(std::move(p));
                byte = m.Byte(5, packet);
                packet->AddByte(0xF0);
                packet->AddByte(0x20);
                packet->AssignByte(byte, 0);
                packet->AddEndMarker();
            },
            port);
        model->InitializeOnce(nullptr);
        // packet is set only during registration, so the watch has to follow InitializeOnce.
        failures.Watch(packet->OnFailure);
    }

    // The application's cycle: the engine's timer and the model's Process, 1 ms apart.
    void RunUntilIdle() {
        // The 2000-step bound ends a hung exchange instead of the test. Each step advances the
        // clock by one and runs Process.
        for (int i = 0; i < 2000 && (model->IsBusy() || byte->IsSendPending()); ++i) {
            clock.Advance(1);
            model->Process();
        }
    }

    platform::ManualClock clock;
    std::shared_ptr<ScriptedPort> port;
    std::unique_ptr<TestModel> model;
    TVZTransmissionCombinedPacket_v2* packet = nullptr;
    TVirtualZorvScalarParam* byte = nullptr;
    EventCounter failures;
};

TEST_F(ModelOnPort, AnEditTravelsThroughTheQueueAndTheModelsSocket) {
    ASSERT_NE(model->GetSocket(), nullptr);
    EXPECT_EQ(model->Connect(), 0);
    EXPECT_TRUE(model->IsConnected());
    EXPECT_TRUE(model->CheckConnection());

    byte->SetValue(42);
    RunUntilIdle();

    // 3A is the low byte of F0 + 20 + 2A = 13A.
    EXPECT_EQ(ToHex(port->TakeWritten()), "F0 20 2A 3A");
    EXPECT_FALSE(byte->IsSendPending());
    EXPECT_TRUE(packet->WasSuccessful());
    EXPECT_EQ(failures.count, 0);
}

TEST_F(ModelOnPort, APortClosedBehindTheModelsBackIsNoticed) {
    model->Connect();
    // The port is closed directly, not through Disconnect, yet IsConnected sees it at once.
    port->Close();
    EXPECT_FALSE(model->IsConnected());
    EXPECT_FALSE(model->CheckConnection());
}

// Asking a real port whether it is open is a system call: a decode pass asks it once, however
// many parameters want to know, and the next pass asks again.
TEST(ModelLink, ADecodePassAsksThePortOnceWhetherItIsOpen) {
    class CountingPort : public ScriptedPort {
    public:
        bool IsOpen() override {
            ++asked;
            return ScriptedPort::IsOpen();
        }
        int asked = 0;
    };
    std::map<int, int> askedByCount;
    for (int count : {1, 6}) {
        SCOPED_TRACE(count);
        platform::ManualClock clock;
        auto port = std::make_shared<CountingPort>();
        port->Open();
        std::vector<TVZPar_template1BitParamWithRemoteSetValue*> flags;
        TestModel model(
            [&](TestModel& m) {
                for (int i = 0; i < count; ++i)
                    flags.push_back(m.Add<TVZPar_template1BitParamWithRemoteSetValue>(
                        static_cast<unsigned>(20 + i), "Flag", nullptr, static_cast<unsigned char>(0)));
            },
            port);
        model.InitializeOnce(nullptr);
        model.RefreshParameters();  // the parameters learn their owner
        model.Connect();
        // Reset after setup, so only this pass is counted.
        port->asked = 0;
        model.Process();
        askedByCount[count] = port->asked;
        EXPECT_GE(port->asked, 1);
        EXPECT_TRUE(model.IsConnected());

        port->Unplug();  // between passes: seen at once, and by the next pass
        EXPECT_FALSE(model.IsConnected());
        // Idle switches sit the passes out: news gives them something to decode.
        for (TVZPar_template1BitParamWithRemoteSetValue* flag : flags) flag->SetBit(0, 1);
        port->asked = 0;
        model.Process();
        EXPECT_GE(port->asked, 1);
    }
    // Six flags cause no more IsOpen calls than one, because the answer is shared across a pass.
    EXPECT_EQ(askedByCount[6], askedByCount[1]);
}

TEST_F(ModelOnPort, DisconnectClosesThePortAndFailsEveryWaitingPacket) {
    model->Connect();
    byte->SetValue(42);  // waits in the queue
    // A connected model answers 0, closes the port and fails the packet waiting in the queue,
    // which restores the byte's earlier image.
    EXPECT_EQ(model->Disconnect(), 0);
    EXPECT_FALSE(port->IsOpen());
    EXPECT_EQ(failures.count, 1);
    EXPECT_FALSE(byte->IsSendPending());
    EXPECT_EQ(byte->GetByte(0), 0);  // the edit was taken back
    EXPECT_EQ(model->GetQueue()->GetWaitingCount(), 0u);
}

TEST_F(ModelOnPort, DisconnectFailsThePacketInFlight) {
    port->SetResponder(nullptr);  // the answer is still awaited
    model->Connect();
    byte->SetValue(42);
    model->Process();
    clock.Advance(1);
    // The request is written and unanswered, so it is in flight when Disconnect runs.
    ASSERT_EQ(port->GetWaitingCount(), 1u);
    model->Disconnect();
    EXPECT_EQ(failures.count, 1);
    EXPECT_FALSE(byte->IsSendPending());
    EXPECT_EQ(byte->GetByte(0), 0);  // the edit was taken back
}

// Unlike a model that never had a port, a model that lost its link cannot keep an edit: the
// controller would never hear of it.
TEST_F(ModelOnPort, AnEditAfterTheLinkWasLostFails) {
    model->Connect();
    model->Disconnect();
    byte->SetValue(42);
    RunUntilIdle();
    // The packet fails once, and the byte keeps its old image rather than 42.
    EXPECT_EQ(failures.count, 1);
    EXPECT_FALSE(byte->IsSendPending());
    EXPECT_EQ(byte->GetByte(0), 0);
}

TEST_F(ModelOnPort, DisconnectOfAModelNeverConnectedOnlyClosesThePort) {
    byte->SetValue(42);
    // A model that never connected answers 1 and leaves the queued packet waiting, unfailed.
    EXPECT_EQ(model->Disconnect(), 1);
    EXPECT_FALSE(port->IsOpen());
    EXPECT_EQ(failures.count, 0);
    EXPECT_EQ(model->GetQueue()->GetWaitingCount(), 1u);
}

TEST_F(ModelOnPort, AModelDroppedMidExchangeTakesItsSocketOffThePort) {
    port->SetResponder(nullptr);  // the controller keeps silent
    model->Connect();
    byte->SetValue(42);
    model->Process();
    clock.Advance(1);
    ASSERT_EQ(port->GetWaitingCount(), 1u);
    // Destroying the model withdraws its unanswered request from the port.
    model.reset();
    EXPECT_EQ(port->GetWaitingCount(), 0u);
    clock.Advance(2000);  // the engine runs on without the model's socket
}

}  // namespace
