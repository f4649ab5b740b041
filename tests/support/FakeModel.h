#pragma once
// A model for tests of parameters and views that ask their model something: whether it is
// connected, and the parameters and commands it holds by number (every slot active). The
// registry's view of a slot (state, name, used flag) is registered, unnamed and unused unless
// a test says otherwise.
//     testsupport::FakeModel model;
//     model.connected = true;
//     model.Put(164, &sensorType);
//     model.slotInfo[178] = {pbiRegistered, "Par_Wersja", true};

#include <map>
#include <string>

#include "core/AVirtualZorv.h"

namespace testsupport {

class FakeModel : public TAVirtualZorv {
public:
    struct Slot {
        EParamBucketInfo state = pbiRegistered;
        std::string name;
        bool used = false;
    };

    void Put(int number, TAVirtualZorvParamHandler* param) { params[number] = param; }
    void PutCommand(int number, TAVirtualZorvCommandHandler* command) { commands[number] = command; }

    int Connect() override {
        connected = true;
        return 0;
    }
    bool IsConnected() override { return connected; }
    int Disconnect() override {
        connected = false;
        return 0;
    }
    bool IsBusy() override { return false; }
    void RefreshParameters() override {}
    void Process() override {}
    bool GetParamHandler(int number, TAVirtualZorvParamHandler** out) override { return Find(number, out); }
    bool GetScalarParam(int number, TAVirtualZorvScalarParam** out) override { return Find(number, out); }
    bool GetCommandHandler(int number, TAVirtualZorvCommandHandler** out) override {
        const auto found = commands.find(number);
        if (found == commands.end()) return Find(number, out);
        *out = found->second;
        return true;
    }
    bool Get2DParam(int number, TAVirtualZorv2DParam** out) override { return Find(number, out); }
    bool GetParamWithString(int number, TAVirtualZorvParamWithString** out) override { return Find(number, out); }
    bool IsParamAvailable(int number) override { return params.count(number) > 0; }
    bool GetParamInfo(unsigned number, TAVirtualZorvParamHandler** handler, EParamBucketInfo* state, std::string* name,
                      bool* used) override {
        const auto found = params.find(static_cast<int>(number));
        *handler = found == params.end() ? nullptr : found->second;
        const auto slot = slotInfo.find(static_cast<int>(number));
        const Slot info = slot != slotInfo.end() ? slot->second : Slot{*handler ? pbiRegistered : pbiFree, "", false};
        if (state) *state = info.state;
        if (name) *name = info.name;
        if (used) *used = info.used;
        return *handler != nullptr;
    }

    bool connected = false;
    std::map<int, TAVirtualZorvParamHandler*> params;
    std::map<int, TAVirtualZorvCommandHandler*> commands;
    std::map<int, Slot> slotInfo;

private:
    template <class T>
    bool Find(int number, T** out) {
        const auto found = params.find(number);
        *out = found == params.end() ? nullptr : dynamic_cast<T*>(found->second);
        return *out != nullptr;
    }
};

// A scalar parameter of plain numbers that holds what it is given, for a FakeModel's slot.
class FakeScalar : public TAVirtualZorvScalarParam {
public:
    explicit FakeScalar(double v = 0, int count = 1, double max = 1e9) : value(v), count_(count), max_(max) {}
    bool IsChanged() override { return false; }
    bool IsSent() override { return false; }
    bool CopyValuesFrom(TAVirtualZorvParamHandler*) override { return false; }
    double GetValueAt(unsigned) override { return value; }
    double GetValue() override { return value; }
    void SetValueAt(unsigned, double v) override { value = v; }
    void SetValue(double v) override { value = v; }
    int GetValueCount() override { return count_; }
    void StepUp() override {}
    void StepDown() override {}
    double GetMax() override { return max_; }
    double GetMin() override { return 0; }
    TValueUnits GetUnits() override { return {}; }
    double value;

private:
    int count_;
    double max_;
};

}  // namespace testsupport
