/*
 * Turns OBD data into plain string rows for the grids and decides whether clearing codes needs a
 * question. Code rows share one count cell with "h" appended. Freeze-frame rows come from every
 * non-null PID of every frame, tagged with the frame's index in the outer list and with the frame
 * byte and PID in hexadecimal.
 */
#include "views/WierszeOBD.h"

#include <cstdio>

#include "core/AVirtualZorv.h"
#include "obd/OBD_PID.h"
#include "views/OpisyKodowOBD.h"

std::vector<TWierszKodu> WierszeKodowOBD(const std::vector<std::string>& kody, const std::string& ilosc,
                                         const TOpisyKodowOBD& opisy) {
    std::vector<TWierszKodu> wiersze;
    wiersze.reserve(kody.size());
    for (const std::string& kod : kody) wiersze.push_back({ilosc + "h", kod, opisy.Opis(kod)});
    return wiersze;
}

std::string HexH(unsigned char bajt) {
    char tekst[4];
    std::snprintf(tekst, sizeof tekst, "%02X", bajt);
    return std::string(tekst) + "h";
}

std::vector<TWierszRamki> WierszeRamkiZamrozonej(const std::vector<std::vector<std::shared_ptr<TOBD_PID>>>& ramki,
                                                 const std::string& plikJezyka) {
    // An exact match, so a name with a path or in other letter case gets the English names.
    const bool polski = plikJezyka == "Polish.lng";
    std::vector<TWierszRamki> wiersze;
    for (size_t r = 0; r < ramki.size(); ++r)
        for (const std::shared_ptr<TOBD_PID>& pid : ramki[r]) {
            // Skipping a null PID leaves r unchanged, so the first cell is still the frame's
            // position in ramki.
            if (!pid) continue;
            wiersze.push_back({std::to_string(r), HexH(pid->PobierzNumerRamki()), HexH(pid->PobierzPID()),
                               polski ? pid->PobierzNazwePl() : pid->PobierzNazweAng(), pid->PobierzTekstWartosci(),
                               pid->PobierzJednostke()});
        }
    return wiersze;
}

bool PytacPrzedKasowaniemKodow(TAVirtualZorv* model) {
    TAVirtualZorvScalarParam* obroty = nullptr;
    // A null model or a missing 1030 returns false before obroty is read, and a value of exactly 0
    // also skips the question.
    return model && model->GetScalarParam(1030, &obroty) && obroty->GetValue() > 0.0;
}
