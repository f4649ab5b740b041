#pragma once
// What the views ask of the oscilloscope and live-data hub: the channels' visibility and
// colours, the colours of the injection-time series, the playback model of an open recording
// with its three events, and the channel keepers' names and colours by id. One hub serves the
// whole program (GuiOscyloskop()): the program makes it before any view binds to it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/NotifyEventList.h"

class TAVirtualZorv;

// 0x00BBGGRR.
using TColor = std::uint32_t;

class TAGuiOscyloskop {
public:
    virtual ~TAGuiOscyloskop() = default;

    // One sample of live data while sampling is on.
    virtual bool DodajProbke() = 0;

    virtual void UstawWykresCisnGazu(bool visible, TColor colour) = 0;
    virtual void UstawWykresCisnMAP(bool visible, TColor colour) = 0;
    virtual void UstawWykresLambda1(bool visible, TColor colour) = 0;
    virtual void UstawWykresLambda2(bool visible, TColor colour) = 0;
    virtual void UstawWykresZasilanie(bool visible, TColor colour) = 0;
    virtual void UstawWykresRPM(bool visible, TColor colour) = 0;
    virtual void UstawWykresObciazenie(bool visible, TColor colour) = 0;
    virtual void UstawWykresTempGazu(bool visible, TColor colour) = 0;
    virtual void UstawWykresTempReduktora(bool visible, TColor colour) = 0;
    // Eight flags by cylinder; cylinder 1 takes the base colour, the others its lighter
    // shades (OdcienieCylindrow).
    virtual void UstawWykresyCzasBenz(const std::vector<bool>& visible, TColor base) = 0;
    virtual void UstawWykresyCzasGaz(const std::vector<bool>& visible, TColor base) = 0;
    virtual std::vector<TColor> PobierzKoloryCzasBenz() = 0;
    virtual std::vector<TColor> PobierzKoloryCzasGaz() = 0;

    // The model that holds the recording's values at the cursor; null without a recording.
    virtual std::shared_ptr<TAVirtualZorv> PobierzModelOdtwarzania() = 0;

    // Channel keepers by id: 0 gas pressure, 1 manifold pressure, 2 and 3 lambda 1 and 2, 4 gas
    // temperature, 5 supply voltage, 6 reducer temperature, 7 engine speed, 8 engine load, 11 to
    // 18 petrol and 19 to 26 gas injection time of cylinders 1 to 8. Empty name and black for an
    // unknown id.
    virtual std::string PobierzNazweOpiekuna(int id) = 0;
    virtual TColor PobierzKolorOpiekuna(int id) = 0;

    // After a recording was loaded; when it was closed (also just before another file is
    // opened over an open one); after the values at the cursor reached the playback model.
    TNotifyEventList OnOtwarciePliku;
    TNotifyEventList OnZamknieciePliku;
    TNotifyEventList OnZmianaKursora;
};

// The program-wide hub, put here by the program before the views are made and taken away after
// they have gone; empty outside that (a view then leaves the channels alone).
std::shared_ptr<TAGuiOscyloskop>& GuiOscyloskop();
