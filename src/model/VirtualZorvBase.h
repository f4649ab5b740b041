#pragma once
// The common base of the generation models. It owns the model's parameter registry,
// transmission queue and translator, holds the port, answers the model interface the views
// use (lookups by number, the periodic Process, connect and disconnect) and writes and reads
// the numbered settings records.
//
// Settings records follow each other without header or count until the stream ends:
//     int32 number, int32 length, length bytes of the object's own Serialize payload.
// The registered objects belong to the generation model that creates them; neither this base
// nor the registry deletes them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AVirtualZorv.h"
#include "core/VirtZorvParamBucket.h"
#include "core/VirtualZorvEvent.h"

class TAInicjalizatorWersji;
class TSerializacjaDanych;
class TVirtZorvLangTranslator;
class TVirtualZorvCommPort;
class TVirtualZorvCommPortSocket;
class TVirtualZorvHardParameter;
class TVirtualZorvTransmissionQueue;

class TVirtualZorvBase : public virtual TAVirtualZorv {
public:
    // Numbers 0 to 9999.
    static constexpr unsigned kRegistrySize = 10000;

    // With a port the model gets a socket of its own on it; the queue runs on that socket (on
    // none without a port, where every packet then counts as done without being sent).
    TVirtualZorvBase(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile);
    ~TVirtualZorvBase() override;
    TVirtualZorvBase(const TVirtualZorvBase&) = delete;
    TVirtualZorvBase& operator=(const TVirtualZorvBase&) = delete;

    // False when the port was opened or closed behind the model's back.
    virtual bool CheckConnection();
    virtual std::string Translate(std::string key);
    // Each generation creates, registers and keeps its packets and parameters here.
    virtual void RegisterParameters() {}
    // Rebuilds every value text in the current language.
    virtual void Initialize(TAInicjalizatorWersji* initialiser);
    // RegisterParameters and Initialize, the first time only.
    virtual void InitializeOnce(TAInicjalizatorWersji* initialiser);
    // Every parameter with value texts rebuilds them, then OnLanguageChanged.
    virtual void SetLanguageFileName(std::string file);
    virtual std::string GetLanguageFileName();

    int Connect() override;
    bool IsConnected() override;
    // A port is only ever let go of, and without one Connect fails.
    bool CzyMozeBycPolaczony() override { return port_ != nullptr || connected_; }
    // Closes the port; a connected model also cancels every packet, waiting or in flight, and
    // lets go of its socket: packets sent after it fail. 1 when the model was not connected or
    // the port did not close cleanly.
    int Disconnect() override;
    bool IsBusy() override;
    // Every object is told its owner again and decoded: all values are published anew.
    void RefreshParameters() override;
    // One parameter cycle (BeginCycle and Decode on every object), then one queue pass.
    void Process() override;
    bool IsParamAvailable(int number) override;
    bool GetParamHandler(int number, TAVirtualZorvParamHandler** out) override;
    bool GetScalarParam(int number, TAVirtualZorvScalarParam** out) override;
    bool GetCommandHandler(int number, TAVirtualZorvCommandHandler** out) override;
    bool Get2DParam(int number, TAVirtualZorv2DParam** out) override;
    bool GetParamWithString(int number, TAVirtualZorvParamWithString** out) override;
    bool GetParamInfo(unsigned number, TAVirtualZorvParamHandler** handler, EParamBucketInfo* state, std::string* name,
                      bool* used) override;

    // The generation model reads the controller with these; the base has nothing to read.
    virtual bool OdczytajObszarInfoIZaczekaj() { return false; }
    virtual bool OdswiezDaneBiezace() { return false; }
    virtual bool OdczytajUstawieniaIZaczekaj() { return false; }

    // A record for every registered, active number from 0 to the highest, ascending.
    virtual void SaveAllParameters(TSerializacjaDanych* out);
    // Applies records until the stream ends. A number the registry does not find, and a
    // record whose counts differ from the parameter's image, are skipped by the record's
    // length. Damaged data stop the load with platform::EStreamError, the records before it
    // applied: a length below 0 or beyond the data left, and a count below 0 inside a record
    // ("Stream read error"). New values show at the next Decode.
    virtual void LoadParameters(TSerializacjaDanych* in);
    // Records of the listed numbers that the registry finds, in list order.
    virtual void SaveParameters(TSerializacjaDanych* out, const std::vector<int>& numbers);
    // Records of the given objects under their own numbers, active or not.
    virtual void SaveParameterList(TSerializacjaDanych* out, const std::vector<TVirtualZorvHardParameter*>& params);

    // The registry, for the controller logic that switches parameters off and on.
    TVirtZorvParamBucket* GetParamBucket() { return registry_.get(); }
    TVirtualZorvTransmissionQueue* GetQueue() { return queue_.get(); }
    TVirtZorvLangTranslator* GetTranslator() { return translator_.get(); }
    const std::shared_ptr<TVirtualZorvCommPort>& GetPort() const { return port_; }
    TVirtualZorvCommPortSocket* GetSocket() { return socket_.get(); }

    // Fired at the end of every SetLanguageFileName.
    TVirtualZorvEvent OnLanguageChanged;

protected:
    // DecodeAll of the registry. Many parameters ask IsConnected while they decode, some twice;
    // asking the port is a system call, so the pass asks it once and gives every parameter that
    // answer. Connect and Disconnect inside the pass ask again.
    void DecodeAllParameters();

    bool initialised_ = false;
    bool connected_ = false;
    std::shared_ptr<TVirtualZorvCommPort> port_;
    // The model's own socket on port_ (declared after it, so it leaves the port first).
    std::unique_ptr<TVirtualZorvCommPortSocket> socket_;
    std::unique_ptr<TVirtZorvParamBucket> registry_;
    // A generation may put its own kind of queue here (and give it the socket).
    std::unique_ptr<TVirtualZorvTransmissionQueue> queue_;
    std::unique_ptr<TVirtZorvLangTranslator> translator_;

private:
    bool wDekodowaniu_ = false;
    std::optional<bool> otwartyWDekodowaniu_;
};
