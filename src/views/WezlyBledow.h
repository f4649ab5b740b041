#pragma once
// What the errors page shows, without widgets: the nodes of the current-errors,
// registered-errors and messages trees (colour, help text, caption), the freeze-frame lines
// under a registered error, and the help memo's lines. The frame's logic asks it on every tick
// and redraws a tree only when its list was rebuilt.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ZnacznikZmiany.h"
#include "views/AGuiOscyloskop.h"

class TAVirtualZorv;
class TAVirtualZorvParamHandler;
class TAVirtualZorvScalarParam;
class TVZPar_templateBladAktualny;
class TVZPar_templateListaBledow;
class TVZPar_template1OffsetByteWithDisable;

struct TNodeData {
    TColor Kolor = 0;
    std::string Pomoc;
    std::string Tekst;
};

// A tree node: its data, the text the tree shows and, under a registered error, the
// freeze-frame lines.
struct TWezel {
    TNodeData dane;
    std::string napis;
    std::vector<TWezel> dzieci;
};

class TWezlyBledow {
public:
    static constexpr TColor kKolorAktualny = 255;      // red
    static constexpr TColor kKolorZarejestrowany = 128;  // maroon
    static constexpr TColor kKolorKomunikatu = 32896;  // olive
    static constexpr TColor kKolorDrogiBenzyna = 16711680;  // blue
    static constexpr TColor kKolorDrogiGaz = 32768;  // green

    // Binds the lists to the model's parameters; the current and message lists are emptied,
    // the registered one keeps its nodes until the controller's list next changes.
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);

    // Each true when its list was rebuilt (or, for the frame, lines were added).
    bool OdswiezBledyAktualne();
    bool OdswiezBledyZarejestrowane();
    bool OdswiezKomunikaty();
    bool OdswiezRamkeZamrozona();

    // Around one refresh of all four lists: a refresh that follows one which found no mark set,
    // with no mark raised anywhere since, asks no parameter (every answer would be "not
    // changed"). Without these calls every refresh asks.
    void PoczatekOdswiezania();
    void KoniecOdswiezania();

    // The clear command was sent: all three lists empty at once, before the controller answers.
    void Wyczysc();

    const std::vector<TWezel>& Aktualne() const { return aktualne_; }
    const std::vector<TWezel>& Zarejestrowane() const { return zarejestrowane_; }
    const std::vector<TWezel>& Komunikaty() const { return komunikaty_; }

    // The memo's lines for a node: the translated header with the node's caption, then the
    // help cut at every ';'. Empty when the help's translation is missing.
    static std::vector<std::string> LiniePodpowiedzi(const TNodeData& wezel);

private:
    std::string EtykietaBledu(const std::string& nazwa);
    void DodajGrupeWtryskiwaczy(const std::vector<TAVirtualZorvScalarParam*>& grupa);
    bool Zmieniony(TAVirtualZorvParamHandler* p);
    bool Zmieniony(const std::vector<TAVirtualZorvScalarParam*>& lista);
    void DodajLinieRamki(TColor kolor, const std::string& tekst);
    bool LimitUruchomienOsiagniety();

    std::shared_ptr<TAVirtualZorv> model_;
    // Null where the model lacks the number.
    std::vector<TAVirtualZorvScalarParam*> parametryBledow_;
    std::vector<TAVirtualZorvScalarParam*> wtryskiwaczeGazu_;
    std::vector<TAVirtualZorvScalarParam*> wtryskiwaczeBenzyny_;
    TVZPar_templateListaBledow* listaBledow_ = nullptr;
    std::vector<TAVirtualZorvScalarParam*> parametryKomunikatow_;
    std::vector<std::string> kluczeKomunikatow_;
    TVZPar_template1OffsetByteWithDisable* maxUruchomienAwaryjnych_ = nullptr;
    TAVirtualZorvScalarParam* uruchomieniaAwaryjne_ = nullptr;
    std::vector<TAVirtualZorvScalarParam*> parametryRamki_;  // in the frame table's order
    // The limit as the last rebuild saw it: the tree follows its changes, not every tick.
    bool limitOsiagniety_ = false;
    // Between PoczatekOdswiezania and KoniecOdswiezania: the marks asked only while they may be set.
    TPytaniaOZmiany pytania_;

    std::vector<TWezel> aktualne_;
    std::vector<TWezel> zarejestrowane_;
    std::vector<TWezel> komunikaty_;
};
