#pragma once
// What the views, windows and bound controls see of a controller model and its parameters:
// the model, looked up by parameter number, and small interfaces of each kind of parameter.
// The implementations derive from the parameter interfaces virtually, so an object that is
// both a scalar parameter and a parameter with texts holds one copy of each.

#include <string>
#include <vector>

#include "core/ParamBucketInfo.h"
#include "core/ValueUnits.h"
#include "core/VirtualZorvEvent.h"

class TAVirtualZorvParamHandler;
class TAVirtualZorvScalarParam;
class TAVirtualZorvCommandHandler;
class TAVirtualZorv2DParam;
class TAVirtualZorvParamWithString;

// The version of these interfaces; the program refuses to start against another one.
int GetQOKontrolkiZorvLibraryVersion();

class TAVirtualZorv {
public:
    virtual ~TAVirtualZorv() = default;
    // 0 when a port is attached (the model is now connected), 1 when the model has no port.
    virtual int Connect() = 0;
    virtual bool IsConnected() = 0;
    // False only for a model that is not connected and never can be (it has no port): what
    // its parameters would do once connected need not be kept ready.
    virtual bool CzyMozeBycPolaczony() { return true; }
    virtual int Disconnect() = 0;
    virtual bool IsBusy() = 0;
    virtual void RefreshParameters() = 0;
    virtual void Process() = 0;
    // Lookups by number: true with *out set when the number is registered, active and of the
    // asked kind; otherwise false with *out null.
    virtual bool GetParamHandler(int number, TAVirtualZorvParamHandler** out) = 0;
    virtual bool GetScalarParam(int number, TAVirtualZorvScalarParam** out) = 0;
    virtual bool GetCommandHandler(int number, TAVirtualZorvCommandHandler** out) = 0;
    virtual bool Get2DParam(int number, TAVirtualZorv2DParam** out) = 0;
    virtual bool GetParamWithString(int number, TAVirtualZorvParamWithString** out) = 0;
    virtual bool IsParamAvailable(int number) = 0;
    // The registry slot as it is, for the parameter lister.
    virtual bool GetParamInfo(unsigned number, TAVirtualZorvParamHandler** handler, EParamBucketInfo* state,
                              std::string* name, bool* used) = 0;
};

class TAVirtualZorvParamHandler {
public:
    virtual ~TAVirtualZorvParamHandler() = default;
    // The values are new in the current cycle.
    virtual bool IsChanged() = 0;
    // The parameter was sent in the current cycle.
    virtual bool IsSent() = 0;
    // Through the normal setters; false when the source is of another kind or size.
    virtual bool CopyValuesFrom(TAVirtualZorvParamHandler* source) = 0;

    TVirtualZorvEvent OnChanged;  // values decoded from a changed image
    TVirtualZorvEvent OnSent;     // every Send, a skipped one too
};

class TAVirtualZorvScalarParam : public TAVirtualZorvParamHandler {
public:
    virtual double GetValueAt(unsigned index) = 0;
    virtual double GetValue() = 0;
    virtual void SetValueAt(unsigned index, double value) = 0;
    virtual void SetValue(double value) = 0;
    virtual int GetValueCount() = 0;
    virtual void StepUp() = 0;
    virtual void StepDown() = 0;
    virtual double GetMax() = 0;
    virtual double GetMin() = 0;
    virtual TValueUnits GetUnits() = 0;
};

// A curve or a map given as X and Y vectors.
class TAVirtualZorv2DParam : public TAVirtualZorvParamHandler {
public:
    virtual double GetX(unsigned index) = 0;
    virtual void SetX(unsigned index, double x) = 0;
    virtual double GetY(unsigned index) = 0;
    virtual void SetY(unsigned index, double y) = 0;
};

class TAVirtualZorvCommandHandler {
public:
    virtual ~TAVirtualZorvCommandHandler() = default;
    virtual void Execute() = 0;
    // From Execute until the command succeeded or failed for good.
    virtual bool IsExecuting() = 0;

    TVirtualZorvEvent OnExecuted;
    TVirtualZorvEvent OnFailed;
};

class TAVirtualZorvParamWithString {
public:
    virtual ~TAVirtualZorvParamWithString() = default;
    virtual void GetValuesAndTexts(std::vector<double>& values, std::vector<std::string>& texts) = 0;
    virtual std::string GetTextForValue(double value) = 0;
    virtual std::string GetValueText() = 0;
};
