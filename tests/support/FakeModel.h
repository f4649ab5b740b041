#pragma once
// A model for tests of parameters that ask their owner something: whether it is connected,
// and the parameters it holds by number (every slot active).
//     testsupport::FakeModel model;
//     model.connected = true;
//     model.Put(164, &sensorType);

#include <map>

#include "core/AVirtualZorv.h"

namespace testsupport {

class FakeModel : public TAVirtualZorv {
public:
    void Put(int number, TAVirtualZorvParamHandler* param) { params[number] = param; }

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
    bool GetCommandHandler(int number, TAVirtualZorvCommandHandler** out) override { return Find(number, out); }
    bool Get2DParam(int number, TAVirtualZorv2DParam** out) override { return Find(number, out); }
    bool GetParamWithString(int number, TAVirtualZorvParamWithString** out) override { return Find(number, out); }
    bool IsParamAvailable(int number) override { return params.count(number) > 0; }
    bool GetParamInfo(unsigned number, TAVirtualZorvParamHandler** handler, EParamBucketInfo* state, std::string* name,
                      bool* used) override {
        const auto found = params.find(static_cast<int>(number));
        *handler = found == params.end() ? nullptr : found->second;
        if (state) *state = found == params.end() ? pbiFree : pbiRegistered;
        if (name) name->clear();
        if (used) *used = false;
        return *handler != nullptr;
    }

    bool connected = false;
    std::map<int, TAVirtualZorvParamHandler*> params;

private:
    template <class T>
    bool Find(int number, T** out) {
        const auto found = params.find(number);
        *out = found == params.end() ? nullptr : dynamic_cast<T*>(found->second);
        return *out != nullptr;
    }
};

}  // namespace testsupport
