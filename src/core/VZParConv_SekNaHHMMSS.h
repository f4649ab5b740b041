#pragma once
// A working-time counter kept in seconds, shown as hours, minutes and seconds. The converter
// has no image of its own: it reads and writes the counter parameter (its source), and
// recomputes whenever the source publishes a new value.
// Values: 0 total seconds, 1 seconds, 2 minutes, 3 hours.

#include "core/VirtualZorvScalarParam.h"

class TVZParConv_SekNaHHMMSS : public TVirtualZorvScalarParam {
public:
    // The source is not owned and must outlive the converter.
    TVZParConv_SekNaHHMMSS(TVirtualZorvScalarParam* source, int sourceIndex);
    ~TVZParConv_SekNaHHMMSS() override;

    void BeginCycle() override;
    void SetOwner(TAVirtualZorv* owner) override;
    void Send() override;
    // Decodes the source and converts when the source reports a change this cycle.
    void Decode() override;
    // Nothing marked here and nothing for the source's cycle, which wakes the converter with
    // itself; a source another converter follows already cannot, so this one is never idle.
    bool CzyCyklPusty() override { return budzonyPrzezZrodlo_ && !changed_ && !sent_ && source_->CzyCyklPusty(); }
    void Encode() override;
    double GetValueAt(unsigned index) override { return values_.at(index); }
    double GetValue() override { return GetValueAt(0); }
    // Index 0 sets the total; 1 to 3 set one part (seconds and minutes up to 60, hours up to
    // 1193046) and the total follows. The source is written and sent, and the parts are read
    // back from it.
    void SetValueAt(unsigned index, double value) override;
    void SetValue(double value) override { SetValueAt(0, value); }

    // The settings record is the source's.
    void Serialize(TSerializacjaDanych* out) override;
    void Deserialize(TSerializacjaDanych* in) override;

private:
    void Convert();

    TVirtualZorvScalarParam* source_;
    int sourceIndex_;
    bool budzonyPrzezZrodlo_ = false;
};
