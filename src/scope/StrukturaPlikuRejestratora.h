#pragma once
// A recorder file ("Plik rejestratora", version 1.0) open for playback: the file stays open
// and records are read on demand by index. Each record is one live-data answer frame as the
// controller sent it; reading one hands it to the live-data packet of a playback model built
// for the recorded controller, which decodes it into its parameters.
//
// Layout: 17 characters "Plik rejestratora", major and minor version bytes, six bytes kept
// but not interpreted, the 16 bytes of the controller's identification answer, then records
// of L bytes, L being the frame length that bytes 1 and 2 of the first record carry.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "recognition/FabrykaModeli.h"
#include "scope/StrukturaPlikuOscyloskopu.h"

class TInicjalizatorWersji;
class TZorv_v2;

class TStrukturaPlikuRejestratora_v1_0 : public TStrukturaPlikuOscyloskopu {
public:
    static constexpr int kRozmiarIdentyfikacji = 16;
    static constexpr int kRozmiarBajtowNaglowka = 6;
    // The shortest frame: header of four bytes and the checksum.
    static constexpr int kNajkrotszyRekord = 5;

    // The playback model comes from these factory rows (they must outlive the structure).
    explicit TStrukturaPlikuRejestratora_v1_0(std::span<const WierszFabrykiModeli> fabryka = FabrykaModeli());
    ~TStrukturaPlikuRejestratora_v1_0() override;

    // Not for recorder files: they throw.
    void Wczytaj(TSerializacjaDanych& strumien) override;
    void WczytajBajty(std::shared_ptr<const void> wlasciciel, std::span<const unsigned char> bajty) override;
    void Wyczysc() override;

    // From the stream's position: the six bytes, the identification, the first record's
    // length. An identification that does not decode, or whose generation has no model,
    // marks the structure unsupported and tells "581" with the web address. Records are found
    // at 64-bit positions (a joined or copied file may pass 4 GiB); a file of more records than
    // an index can count is refused the same way with "1550_2", as no recorder writes one.
    virtual void CzytajNaglowek(std::shared_ptr<TSerializacjaDanychNaPliku> strumien);
    // Whole records after the header; none when the first record's length is below 5.
    virtual int PobierzLiczbeRekordow();
    virtual std::shared_ptr<TZorv_v2> PobierzModelOdtwarzania() { return model_; }
    // Loads the record into the playback model; false past the last whole record.
    virtual bool CzytajRekordNr(int indeks);

    // A value the search reads after each record, and the parameter it comes from.
    struct TKanalOdczytu {
        int parametr;
        std::function<double()> wartosc;
    };

    // Whether CzytajKanaly can read these parameters now.
    bool CzyKanalyWprost(const std::vector<int>& parametry);

    // Every record in turn straight into the values of these channels: only the rows of the
    // recorded generation's live-data decode that write their parameters (and the OBD block
    // when one of them is in it; the 3D block always, as it keeps a history) go into the
    // playback model's own images through their own operations, each record after the one
    // before, and only those parameters are decoded. So each value is what it is after
    // CzytajRekordNr of that record, starting from the model as it is; the answer checks run
    // as there. `postep` hears the record reached once per 11 records. `powtorzyc`: the
    // records (in order, the last among them) that, each through CzytajRekordNr, leave the rest
    // of the model as reading all of them would.
    // False, and nothing read, when a parameter follows something the rows do not describe,
    // or the records do not suit the rows: then the records must go through the model one by one.
    bool CzytajKanaly(const std::vector<TKanalOdczytu>& kanaly, std::vector<std::vector<double>>& wartosci,
                      std::vector<int>& powtorzyc, const std::function<void(int)>& postep = {});
    // Copies the open file to the name, which keeps the original's modification time; false
    // when the target is read-only or nothing is open.
    virtual bool ZapiszKopie(const std::string& nazwa);
    virtual bool CzyNieobslugiwany() const { return nieobslugiwany_; }

    void UstawSciezke(std::string sciezka) { sciezka_ = std::move(sciezka); }
    const std::string& PobierzSciezke() const { return sciezka_; }
    // What "581" shows in place of "%s".
    void UstawAdresWWW(std::string adres) { adresWWW_ = std::move(adres); }
    const std::vector<unsigned char>& PobierzBajtyNaglowka() const { return bajtyNaglowka_; }
    int PobierzDlugoscRekordu() const { return static_cast<int>(rekord_.size()); }
    bool CzySprawdzanieWylaczone() const { return sprawdzanieNieudane_; }

private:
    int64_t LiczbaRekordow();

    std::shared_ptr<TSerializacjaDanychNaPliku> plik_;
    // Declared before the model: the model's logic keeps a pointer to it.
    std::unique_ptr<TInicjalizatorWersji> inicjalizator_;
    std::shared_ptr<TZorv_v2> model_;
    std::vector<unsigned char> bajtyNaglowka_;
    std::vector<unsigned char> rekord_;
    int64_t poczatekDanych_ = 0;
    bool sprawdzanieNieudane_ = false;
    bool nieobslugiwany_ = false;
    std::string sciezka_;
    std::string adresWWW_;
};
