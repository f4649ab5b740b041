/*
 * Collects a model's parameter slots into entries, then turns entries into coloured text lines.
 * Zbierz asks the model about every slot number from 0 below kLiczbaSlotow, skips slots it refuses
 * or that have no handler, and sorts by name when asked. Linie formats entries in whatever order
 * it is given, so Zbierz's order is the listing's order.
 */
#include "controls/ListaParametrow.h"

#include <algorithm>

#include "core/FormatFloat.h"

std::vector<TListaParametrow::EParametr> TListaParametrow::Zbierz(TAVirtualZorv& model, ESortType sort) {
    std::vector<EParametr> wpisy;
    for (unsigned numer = 0; numer < kLiczbaSlotow; ++numer) {
        TAVirtualZorvParamHandler* handler = nullptr;
        EParamBucketInfo stan = pbiFree;
        std::string nazwa;
        bool uzywany = false;
        // A slot counts only when GetParamInfo succeeds and also hands back a handler.
        if (!model.GetParamInfo(numer, &handler, &stan, &nazwa, &uzywany) || !handler) continue;
        EParametr wpis{numer, nazwa, "", "", uzywany};
        if (stan == pbiPreRegistered) wpis.stan = " (PreRegistred)";
        if (stan == pbiDeleted) wpis.stan = " (Deleted)";
        // Only a scalar parameter holding at least one value gets " = value 0"; any other kind
        // keeps an empty value.
        if (auto* skalar = dynamic_cast<TAVirtualZorvScalarParam*>(handler); skalar && skalar->GetValueCount() > 0)
            wpis.wartosc = " = " + FormatFloatGeneral(skalar->GetValueAt(0), 4, 3);
        wpisy.push_back(std::move(wpis));
    }
    // With sortNumber the loop's ascending slot order stands. std::sort is not stable, so entries
    // with equal names may come out in any order.
    if (sort == sortName)
        std::sort(wpisy.begin(), wpisy.end(), [](const EParametr& a, const EParametr& b) { return a.nazwa < b.nazwa; });
    return wpisy;
}

std::vector<TListaParametrow::TLinia> TListaParametrow::Linie(const std::vector<EParametr>& wpisy,
                                                              unsigned takenParamColor) {
    std::vector<TLinia> linie;
    for (const EParametr& w : wpisy)
        linie.push_back({std::to_string(w.numer) + w.stan + ": \t" + w.nazwa + w.wartosc, w.uzywany ? 0u : takenParamColor});
    return linie;
}
