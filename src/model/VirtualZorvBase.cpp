#include "model/VirtualZorvBase.h"

#include <utility>

#include "core/SerializacjaDanych.h"
#include "core/VirtZorvLangTranslator.h"
#include "core/VirtualZorvHardParameter.h"
#include "core/VirtualZorvParamWithString.h"
#include "link/VirtualZorvCommPort.h"
#include "link/VirtualZorvTransmissionQueue.h"
#include "platform/Stream.h"
#include "model/ModelTimeouts.h"

namespace {

// One settings record: number, payload length, the payload that the object writes itself.
void WriteRecord(TSerializacjaDanych* out, TSerializacjaDanych& payload, TVirtualZorvInternalParam* object) {
    payload.Clear();
    object->Serialize(&payload);
    out->WriteInt(object->GetNumber());
    out->WriteInt(static_cast<int>(payload.GetSize()));
    out->Append(&payload);
}

}  // namespace

TVirtualZorvBase::TVirtualZorvBase(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile)
    : port_(std::move(port)),
      registry_(std::make_unique<TVirtZorvParamBucket>(kRegistrySize)),
      queue_(std::make_unique<TVirtualZorvTransmissionQueue>()),
      translator_(std::make_unique<TVirtZorvLangTranslator>(languageFile)) {
    if (port_) {
        socket_ = port_->CreateSocket();
        socket_->SetDelayAfterFailure(timeouts::ModelDelayAfterFailureMs);
    }
    queue_->SetSocket(socket_.get());
}

TVirtualZorvBase::~TVirtualZorvBase() {
    // The queue goes before the socket it points at. A model that is dropped while its port
    // lives on must not leave a request behind that the engine would still write.
    queue_.reset();
    socket_.reset();
}

bool TVirtualZorvBase::CheckConnection() { return !port_ || port_->IsOpen() == connected_; }

std::string TVirtualZorvBase::Translate(std::string key) { return translator_->Translate(key); }

void TVirtualZorvBase::Initialize(TAInicjalizatorWersji* /*initialiser*/) {
    initialised_ = true;
    SetLanguageFileName(translator_->GetLanguageFileName());
}

void TVirtualZorvBase::InitializeOnce(TAInicjalizatorWersji* initialiser) {
    if (initialised_) return;
    RegisterParameters();
    Initialize(initialiser);
}

void TVirtualZorvBase::SetLanguageFileName(std::string file) {
    translator_->SetLanguageFileName(file);
    for (TVirtualZorvInternalParam* object : registry_->GetAllSlots())
        if (auto* texts = dynamic_cast<TVirtualZorvParamWithString*>(object)) texts->RebuildTexts();
    OnLanguageChanged();
}

std::string TVirtualZorvBase::GetLanguageFileName() { return translator_->GetLanguageFileName(); }

int TVirtualZorvBase::Connect() {
    otwartyWDekodowaniu_.reset();
    connected_ = port_ != nullptr;
    return connected_ ? 0 : 1;
}

bool TVirtualZorvBase::IsConnected() {
    if (!port_) return connected_;
    if (!wDekodowaniu_) return port_->IsOpen();
    if (!otwartyWDekodowaniu_) otwartyWDekodowaniu_ = port_->IsOpen();
    return *otwartyWDekodowaniu_;
}

void TVirtualZorvBase::DecodeAllParameters() {
    if (wDekodowaniu_) {  // within a pass: its answer stands
        registry_->DecodeAll();
        return;
    }
    struct TKoniecPrzebiegu {
        TVirtualZorvBase& model;
        ~TKoniecPrzebiegu() {
            model.wDekodowaniu_ = false;
            model.otwartyWDekodowaniu_.reset();
        }
    } koniec{*this};
    wDekodowaniu_ = true;
    registry_->DecodeAll();
}

int TVirtualZorvBase::Disconnect() {
    otwartyWDekodowaniu_.reset();
    if (port_) port_->Close();
    if (!connected_) return 1;
    connected_ = false;
    // Cancelled while the queue still has its socket, so that a packet in flight fails too
    // instead of being forgotten; packets sent from here on fail, the link being lost.
    queue_->CancelAll();
    queue_->SetSocket(nullptr);
    if (!port_) return 0;
    return port_->Close() ? 0 : 1;
}

bool TVirtualZorvBase::IsBusy() { return queue_->IsBusy(); }

void TVirtualZorvBase::RefreshParameters() {
    registry_->BeginCycleAll();
    registry_->SetOwnerAll(this);
    DecodeAllParameters();
}

void TVirtualZorvBase::Process() {
    registry_->BeginCycleAll();
    DecodeAllParameters();
    queue_->Process();
}

bool TVirtualZorvBase::IsParamAvailable(int number) {
    TVirtualZorvInternalParam* object = nullptr;
    return registry_->GetParam(static_cast<unsigned>(number), &object);
}

bool TVirtualZorvBase::GetParamHandler(int number, TAVirtualZorvParamHandler** out) {
    return registry_->GetParamAs(static_cast<unsigned>(number), out);
}

bool TVirtualZorvBase::GetScalarParam(int number, TAVirtualZorvScalarParam** out) {
    return registry_->GetParamAs(static_cast<unsigned>(number), out);
}

bool TVirtualZorvBase::GetCommandHandler(int number, TAVirtualZorvCommandHandler** out) {
    return registry_->GetParamAs(static_cast<unsigned>(number), out);
}

bool TVirtualZorvBase::Get2DParam(int number, TAVirtualZorv2DParam** out) {
    return registry_->GetParamAs(static_cast<unsigned>(number), out);
}

bool TVirtualZorvBase::GetParamWithString(int number, TAVirtualZorvParamWithString** out) {
    return registry_->GetParamAs(static_cast<unsigned>(number), out);
}

bool TVirtualZorvBase::GetParamInfo(unsigned number, TAVirtualZorvParamHandler** handler, EParamBucketInfo* state,
                                    std::string* name, bool* used) {
    TVirtualZorvInternalParam* object = nullptr;
    registry_->GetSlotInfo(number, &object, state, name, used);
    auto* found = dynamic_cast<TAVirtualZorvParamHandler*>(object);
    if (handler) *handler = found;
    return found != nullptr;
}

void TVirtualZorvBase::SaveAllParameters(TSerializacjaDanych* out) {
    TSerializacjaDanych payload;
    const unsigned highest = registry_->GetHighestNumber();
    for (unsigned number = 0; number <= highest; ++number) {
        TVirtualZorvInternalParam* object = nullptr;
        if (registry_->GetParam(number, &object)) WriteRecord(out, payload, object);
    }
}

void TVirtualZorvBase::SaveParameters(TSerializacjaDanych* out, const std::vector<int>& numbers) {
    TSerializacjaDanych payload;
    for (int number : numbers) {
        TVirtualZorvInternalParam* object = nullptr;
        if (registry_->GetParam(static_cast<unsigned>(number), &object)) WriteRecord(out, payload, object);
    }
}

void TVirtualZorvBase::SaveParameterList(TSerializacjaDanych* out,
                                         const std::vector<TVirtualZorvHardParameter*>& params) {
    TSerializacjaDanych payload;
    for (TVirtualZorvHardParameter* param : params)
        if (param) WriteRecord(out, payload, param);
}

void TVirtualZorvBase::LoadParameters(TSerializacjaDanych* in) {
    while (in->GetRemainingSize() > 0) {
        const int number = in->ReadInt();
        const int length = in->ReadInt();
        // Checked here because the stream's Skip moves backwards on purpose: a negative
        // length would read the same record forever, a long one would run past the end.
        if (length < 0 || length > in->GetRemainingSize())
            throw platform::EStreamError("Damaged settings record of parameter " + std::to_string(number) +
                                         ": length " + std::to_string(length) + " does not fit the data");
        TVirtualZorvInternalParam* object = nullptr;
        if (!registry_->GetParam(static_cast<unsigned>(number), &object)) {
            in->Skip(length);
            continue;
        }
        // The object reads its payload from a copy of exactly this record, so that a record
        // it does not take, or reads differently, still ends where its length says.
        std::vector<unsigned char> bytes(static_cast<size_t>(length));
        if (length > 0) in->ReadBuffer(bytes.data(), length);
        TSerializacjaDanych record;
        if (length > 0) record.WriteBuffer(bytes.data(), length);
        record.SetPosition(0);
        object->Deserialize(&record);
    }
}
