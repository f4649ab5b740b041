#pragma once
// The model of a generation-2 controller: the object through which the views, dialogs and
// tools read and change a connected controller. On top of the model base it owns the packets
// of the generation-2 packet table, the parameters of the parameter table, a second queue that
// carries only the live-data read on sockets of its own, the controller logic and the brand
// policy. The later generations derive from it and override its virtual operations; the order
// in which they are declared here is kept for them (a reserved one included).

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "generations/v2/PakietyModeluV2.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v2/RejestracjaParametrowV2.h"
#include "generations/v2/UkladyOdpowiedziV2.h"
#include "generations/v2/ZorvParamOwner_v2.h"
#include "generations/v2/ZrodloMarki.h"
#include "model/VirtualZorvBase.h"
#include "link/ZorvLinkOwner_v2.h"

class TKontrolerMarkiZorv_v2;
class TKontrolerZorv_v2;
class TSerializacjaDanych;
class TVZInstrukcjaIOS;
class TVZTransmissionCombinedPacket_v2;
class TVirtualZorvCommPortSocket;
class TVirtualZorvHardParameter;
class TVirtualZorvScalarParam;
class TVirtualZorvTransmissionQueue_v2;

class TZorv_v2 : public TVirtualZorvBase,
                 public TAZorvLinkOwner_v2,
                 public TAZorvParamOwner_v2,
                 public ZrodloMarki {
public:
    // Sockets of the live-data queue on the port, so that a live-data read never waits for
    // a socket behind a long exchange.
    static constexpr int kGniazdaKolejkiDodatkowej = 20;

    // Without a port the model works offline: its queues have no socket and every packet
    // counts as done without being sent.
    TZorv_v2(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile);
    ~TZorv_v2() override;

    // Creates the packets, then the parameters with the packets that write them, then
    // composes every packet's payload; run once, by InitializeOnce.
    void RegisterParameters() override;
    // The base's set-up, then the controller logic and the brand policy (unless a later
    // generation made its own kinds first), attached to the model; an unconnected model then
    // gets an identification the brand serves.
    void Initialize(TAInicjalizatorWersji* initialiser) override;
    void SetLanguageFileName(std::string file) override;
    // Both queues lose their sockets and cancel everything; then the base disconnects.
    int Disconnect() override;
    void RefreshParameters() override;
    // Main queue, second queue, one parameter cycle, controller logic, brand policy: answers
    // received in this tick are decoded in the same tick.
    void Process() override;

    // Reads the information area (the 1021-byte memory image) and waits for the outcome,
    // polling the port without the message loop. True when the image was read.
    bool OdczytajObszarInfoIZaczekaj() override;
    // Asks for one set of live data on the second queue. False, and nothing sent, while the
    // main queue is busy, a firmware upload runs or the model is not connected.
    bool OdswiezDaneBiezace() override;
    // Reads the settings and waits; false at once while the controller logic holds reads.
    // True when the settings were read.
    bool OdczytajUstawieniaIZaczekaj() override;
    // Whether that read clears the controller's learnt maps before it asks (so that a read that
    // fails may leave them cleared); none of generation 2's does.
    virtual bool CzyOdczytUstawienKasujeMapy() const { return false; }
    // Runs the model until the main queue is idle, polling the port without the message loop.
    void CzekajNaKolejke();
    // The settings records; a connected controller then receives the whole settings block.
    void LoadParameters(TSerializacjaDanych* in) override;

    // Answer handlers, hooked on the success of their packets.
    virtual void OnOdpowiedzUstawien();
    virtual void OnOdpowiedzObszaruInfo();
    // Reserved: keeps the place of an operation no one uses.
    virtual void ZarezerwowaneV2() {}
    virtual void OnOdpowiedzPrzerwaniaKalibracji();
    // Copies a memory image into the parameter images; false, and nothing changed, when it is
    // shorter than the information-area read's answer. Bytes past the image are ignored.
    virtual bool DekodujOdpowiedz(const std::vector<unsigned char>& data);
    virtual void OnOdpowiedzDanychBiezacych();
    virtual void OnOdpowiedzDanychBiezacychKolejkiGlownej();
    // Copies a live-data block; one shorter than the live-data read's answer is ignored.
    virtual void DekodujDaneBiezace(const std::vector<unsigned char>& data);
    // What DekodujDaneBiezace does to one block, as data: for a reader that follows a few
    // parameters through many recorded blocks without running the whole model. Per block that
    // is long enough: `wiersze` in order; then, when `bramka` is set, the OBD block (while bit 0
    // of that parameter's image is set: `wierszeBramki`, then `poAktywnych`; otherwise
    // `nieaktywne`, which write `zapisyBramki`); then `wierszePo`. Only the first `dlugoscRamki`
    // bytes count when it is set. `inne`: parameters whose value follows something else too
    // (another block of the answer, the controller logic): they cannot be followed this way.
    // `kazdy`: what the decode writes from every block besides rows, with a history of its
    // own (the 3D maps gather their blocks and count their passes), run on each block after
    // `wiersze`; it writes `zapisyKazdego`.
    struct TDekodowanieDanychBiezacych {
        std::vector<PoleOdpowiedziV2> wiersze;
        int bramka = 0;
        std::vector<PoleOdpowiedziV2> wierszeBramki;
        std::function<void()> poAktywnych, nieaktywne;
        std::vector<int> zapisyBramki;
        std::vector<PoleOdpowiedziV2> wierszePo;
        std::vector<int> inne;
        std::function<void(std::span<const uint8_t>)> kazdy;
        std::vector<int> zapisyKazdego;
        int dlugoscRamki = 0;
    };
    virtual TDekodowanieDanychBiezacych DekodowanieDanychBiezacych();
    // Copies the identification answer; only one of exactly 15 bytes.
    virtual void DekodujIdentyfikacje();
    // The factory's model of this model's generation (parameter 1) for the identification
    // the controller logic holds; none when the factory builds none.
    virtual std::shared_ptr<TZorv_v2> UtworzModelDlaWersji();
    virtual void PrzetworzKolejki();
    // Called by recognition once it has connected the model; whether new live data arrived.
    virtual bool PoRozpoznaniu();
    virtual void ZapiszPlikUstawien(TSerializacjaDanych* out);
    virtual bool WczytajPlikUstawien(TSerializacjaDanych* in);
    // The tag "UstawieniaDemo_v2", then the records of what the live-data read carries.
    virtual void ZapiszUstawieniaDemo(TSerializacjaDanych* out);
    virtual bool WczytajUstawieniaDemo(TSerializacjaDanych* in);
    // A later generation recomposes the settings write here when its layout differs.
    virtual void PrzebudujPakietZapisuUstawien() {}

    // What the instruction packet and the generation-2 queue ask of their model.
    TVirtualZorvTransmissionPacket* GetCompanionPacket() override;
    void SprawdzKodPolaczenia() override;
    bool IsOwnerConnected() override { return IsConnected(); }
    bool CzyWysylanieFirmwareWToku() override;
    // What the generation-2 parameter classes and the brand policy ask of their model: the
    // controller logic's model code and name, and the cylinder variant (parameter 48).
    std::string PobierzNazweModelu() override;
    unsigned char PobierzKodModelu() override;
    bool CzyNazwaZSufiksemEdycji() override;
    double WariantCylindrow() override;

    // The packets, by their rows' ids; null before RegisterParameters and for an id the model
    // has no packet of.
    TVZTransmissionCombinedPacket_v2* Pakiet(IdPakietu pakiet) const;
    TVZInstrukcjaIOS* PakietZapisuObszaruInfo() const;
    TVirtualZorvTransmissionQueue_v2* GetKolejkaGlowna() const;
    TVirtualZorvTransmissionQueue_v2* GetKolejkaDodatkowa() const { return KolejkaDodatkowa.get(); }
    TKontrolerZorv_v2* GetKontroler() const { return Kontroler.get(); }
    TKontrolerMarkiZorv_v2* GetKontrolerMarki() const { return KontrolerMarki.get(); }
    unsigned char GetAdresSterownika() const { return AdresSterownika; }

    // The parameter objects by number, registered or deactivated (a replaced number gives the
    // object that took its place); null for a number the model does not hold.
    TVirtualZorvHardParameter* Parametr(int numer) const { return Parametry.Sprzetowy(numer); }
    TVirtualZorvScalarParam* Skalar(int numer) const { return Parametry.Skalar(numer); }
    // The unregistered four-byte working-time counter that converter 600 to 604 shows.
    TVirtualZorvHardParameter* Licznik(int numerKonwertera) const;
    // The image a row of the protocol tables names: a parameter, or a counter by its
    // converter's number.
    TVirtualZorvHardParameter* Obraz(ObiektV2 obiekt, int numer) const;

    // Lets go of the port and of this model's sockets on it, so that the port stays open for
    // the next model after a firmware transfer; the queues are left without sockets.
    void ZwolnijPort();

protected:
    // The logic and the brand policy go first: a later generation's destructor calls this
    // before its own packets go, since the logic may still unhook itself from them.
    void ZwolnijLogikeIMarke();
    // Rebuilds the settings write (command 26) from a generation's settings layout, so what
    // the reads bring is what is written back.
    void ZbudujZapisUstawien(std::span<const PoleOdpowiedziV2> uklad, int rozmiar);
    // A later generation's longer answers: the reads of the memory image expect
    // `obrazPamieci` data bytes, the live-data reads `daneBiezace` (0 leaves them as they are).
    void UstawDlugosciOdpowiedzi(int obrazPamieci, int daneBiezace = 0);
    // Parameter 1, "Wersja TVirtualZorv": each generation's registration sets it to its number.
    static constexpr int kParWersjaModelu = 1;
    // The controller's address: the first byte of every request.
    unsigned char AdresSterownika = 0xF0;
    // The eight section starts below, from or as an array in their order.
    void UstawPoczatkiSekcji(const PoczatkiSekcjiV2& poczatki);
    PoczatkiSekcjiV2 PoczatkiSekcji() const;
    // Section starts inside the memory image, set on every decode.
    int PoczatekInfoOFirmware = 0;
    int PoczatekInfoOBootloader = 0;
    int PoczatekNumeruSeryjnego = 0;
    int PoczatekLicznikow = 0;
    int PozycjaKoduPolaczeniaStartowego = 0;
    int PozycjaIlosciResetow = 0;
    int PoczatekListyBledow = 0;
    int PoczatekUstawien = 0;

    // Carries only the live-data read.
    std::unique_ptr<TVirtualZorvTransmissionQueue_v2> KolejkaDodatkowa;
    // One object per row of the packet table; a later generation adds its rows here.
    TPakietyModeluV2 Pakiety;
    // One holder per parameter of the table and per working-time counter.
    TParametryV2 Parametry;
    // A later generation creates its own kinds before this model's Initialize runs.
    std::unique_ptr<TKontrolerZorv_v2> Kontroler;
    std::unique_ptr<TKontrolerMarkiZorv_v2> KontrolerMarki;

private:
    // The packet succeeded and brought its whole answer: a queue without a socket lets
    // packets succeed without sending them.
    bool OdczytPowiodlSie(IdPakietu pakiet) const;

    std::vector<std::unique_ptr<TVirtualZorvCommPortSocket>> gniazdaDodatkowe_;
};
