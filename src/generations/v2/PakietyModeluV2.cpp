/*
 * Makes a model's packet objects from packet-table rows and finds them by id. Utworz creates one
 * object per row, appends it to pakiety_ and records its position in wgId_. Skomponuj needs Utworz
 * to have run for the same rows, and configures each packet from its row and its element run.
 * Zwolnij empties both containers.
 */
#include "generations/v2/PakietyModeluV2.h"

#include <string>

#include "core/ZorvBlad.h"
#include "link/VZInstrukcjaIOS.h"
#include "link/VZTransmissionCombinedPacket_v2.h"

namespace {

// Used for error text only: a row without a name shows as the generation and index of its id,
// joined by a colon.
std::string Nazwa(const WierszPakietuV2& w) {
    return w.nazwa ? std::string(w.nazwa)
                   : std::to_string(w.pakiet.Generacja()) + ":" + std::to_string(w.pakiet.Indeks());
}

}  // namespace

void TPakietyModeluV2::Utworz(std::span<const WierszPakietuV2> wiersze, const Kolejki& kolejki) {
    for (const WierszPakietuV2& w : wiersze) {
        // A repeated id throws before its packet is made; packets made for earlier rows of the
        // span stay in the holder.
        if (wgId_.count(w.pakiet)) throw EZorvBlad(std::string("Error! TPakietyModeluV2: packet made twice: ") + Nazwa(w));
        // Any row not marked Dodatkowa goes to the main queue.
        TVirtualZorvTransmissionQueue* kolejka = w.kolejka == KolejkaV2::Dodatkowa ? kolejki.dodatkowa : kolejki.glowna;
        std::shared_ptr<TVZTransmissionCombinedPacket_v2> pakiet;
        if (w.klasa == KlasaPakietuV2::InstrukcjaIOS)
            pakiet = std::make_shared<TVZInstrukcjaIOS>(kolejka);
        else
            pakiet = std::make_shared<TVZTransmissionCombinedPacket_v2>(kolejka, w.priorytet, w.potwierdzenie);
        // Taken before push_back, so the stored position is the new packet's.
        wgId_[w.pakiet] = pakiety_.size();
        pakiety_.push_back(std::move(pakiet));
    }
}

void TPakietyModeluV2::Skomponuj(std::span<const WierszPakietuV2> wiersze, std::span<const ElementPakietuV2> elementy,
                                 uint8_t adres, TAZorvLinkOwner_v2* wlasciciel, const ObrazDlaV2& obrazDla,
                                 const PodlaczObsluge& podlaczObsluge) {
    for (const WierszPakietuV2& w : wiersze) {
        TVZTransmissionCombinedPacket_v2* p = Pakiet(w.pakiet);
        if (!p) throw EZorvBlad(std::string("Error! TPakietyModeluV2: no packet made for ") + Nazwa(w));
        if (auto* instrukcja = dynamic_cast<TVZInstrukcjaIOS*>(p)) instrukcja->SetOwner(wlasciciel);
        p->SetAnswerDataLength(w.dlugoscDanychOdpowiedzi);
        p->SetVariableLength(w.zmiennaDlugosc);
        p->SetTimeout(w.timeout);
        p->SetRetryCount(w.proby);
        p->SetDelayAfterFailure(w.opoznieniePoBledzie);
        p->SetDelayAfterAnswer(w.opoznieniePoOdpowiedzi);
        // Skipped for rows with no handler, and when no hook function was passed.
        if (w.obsluga.Jest() && podlaczObsluge) podlaczObsluge(*p, w.obsluga);
        OpiszPakietV2(*p, adres, w, ElementyPakietu(elementy, w.pakiet), obrazDla);
    }
}

TVZTransmissionCombinedPacket_v2* TPakietyModeluV2::Pakiet(IdPakietu id) const {
    const auto found = wgId_.find(id);
    return found == wgId_.end() ? nullptr : pakiety_[found->second].get();
}

void TPakietyModeluV2::Zwolnij() {
    // In place first: a packet going may still look another one up.
    for (auto it = pakiety_.rbegin(); it != pakiety_.rend(); ++it) it->reset();
    pakiety_.clear();
    wgId_.clear();
}
