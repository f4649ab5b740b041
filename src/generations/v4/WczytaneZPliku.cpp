/*
 * Snapshots each parameter before a file's bytes go in, keeping its byte and bit image only when
 * the controller is connected. Afterwards it decodes each one and pushes any out-of-range value
 * through its setter, passing over parameters that are off and images still equal to their
 * snapshot.
 */
#include "generations/v4/WczytaneZPliku.h"

#include <algorithm>

#include "core/VZPar_template1OffsetByteWithDisable.h"
#include "core/VirtualZorvScalarParam.h"

namespace {

std::vector<unsigned char> Bajty(TVirtualZorvScalarParam& p) {
    std::vector<unsigned char> bajty(static_cast<size_t>(p.GetByteCount()));
    for (int k = 0; k < p.GetByteCount(); ++k) bajty[static_cast<size_t>(k)] = p.GetByte(k);
    return bajty;
}

std::vector<unsigned char> Bity(TVirtualZorvScalarParam& p) {
    std::vector<unsigned char> bity(static_cast<size_t>(p.GetBitCount()));
    for (int k = 0; k < p.GetBitCount(); ++k) bity[static_cast<size_t>(k)] = p.GetBit(k);
    return bity;
}

bool CzyWylaczony(TVirtualZorvScalarParam* p) {
    // Only the two with-disable classes can be off; any other parameter always counts as on.
    if (auto* w = dynamic_cast<TVZPar_template1OffsetByteWithDisable*>(p)) return !w->IsEnabled();
    if (auto* w = dynamic_cast<TVZPar_template1ByteZnakWithDisable*>(p)) return !w->IsEnabled();
    return false;
}

}  // namespace

void TWczytaneZPliku::Dodaj(TVirtualZorvScalarParam* parametr) {
    if (!parametr) return;
    // A repeat is ignored, so the image taken first stays the reference.
    if (std::any_of(wczytane_.begin(), wczytane_.end(), [&](const Wczytany& w) { return w.parametr == parametr; }))
        return;
    if (zeSterownika_)
        wczytane_.push_back({parametr, Bajty(*parametr), Bity(*parametr)});
    else
        wczytane_.push_back({parametr, {}, {}});
}

void TWczytaneZPliku::TrzymajWZakresie() {
    for (const Wczytany& w : wczytane_) {
        TVirtualZorvScalarParam* p = w.parametr;
        p->Decode();
        if (CzyWylaczony(p)) continue;
        // Both images match the snapshot, so the file left the controller's settings as they were,
        // and nothing is held.
        if (zeSterownika_ && Bajty(*p) == w.bajty && Bity(*p) == w.bity) continue;
        auto* obraz = dynamic_cast<TWartosciObrazu*>(p);
        for (unsigned i = 0; i < static_cast<unsigned>(p->GetValueCount()); ++i) {
            const double v = obraz ? obraz->WartoscObrazu(i) : p->GetValueAt(i);
            if (v >= p->GetMin() && v <= p->GetMax()) continue;
            // The setter limits the value; the settings write that follows carries it.
            p->SkipNextSend();
            if (obraz)
                obraz->UstawWartoscObrazu(i, v);
            else
                p->SetValueAt(i, v);
        }
    }
}
