#pragma once
// The connected controller as the firmware update uses it: a generation-2 or later model and
// its controller logic.

#include <memory>

#include "update/sterownik/UslugiAktualizacjiSter.h"

class TZorv_v2;

class TSterownikZorv : public TASterownikAktualizacji {
public:
    // Null when the model is no controller model.
    static std::shared_ptr<TSterownikZorv> Z(std::shared_ptr<TAVirtualZorv> model);
    explicit TSterownikZorv(std::shared_ptr<TZorv_v2> model);
    ~TSterownikZorv() override;

    TAVirtualZorv* Model() override;
    bool CzyPolaczony() override;
    bool Parametr(int numer, double& wartosc) override;
    void UstawParametr(int numer, double wartosc) override;
    std::string TekstWartosci(int numer, double wartosc) override;
    std::string PobierzNumerSeryjny() override;
    std::string PobierzNazweWyswietlana() override;
    bool CzyGeneracjaOd8() override;
    int PobierzWersjePlikuUstawien() override;
    void PodepnijZapisUstawien(std::function<void()> handler) override;
    void ProcessLogiki() override;
    void RozpocznijWysylanieFirmware(double modelSprzetu, std::vector<unsigned char> obraz) override;
    bool CzyWysylanieFirmwareBezczynne() override;
    bool CzyWysylanieFirmwareWToku() override;
    void PrzerwijWysylanieFirmware() override;
    double PobierzPostepWysylaniaFirmware() override;
    bool CzyFirmwareWyslany() override;
    bool CzyFlagaOdczytuWstrzymana() override;
    bool CzyTrybBootloadera() override;
    bool CzyPolaczenieNawiazane() override;
    bool ImportujPlikUstawien(const std::string& plik) override;
    bool OdczytajUstawieniaIZaczekaj() override;
    void RefreshParameters() override;

    const std::shared_ptr<TZorv_v2>& Zorv() const { return model_; }

private:
    // The handlers live here, as the controller logic's event takes plain callables by object.
    struct Uchwyt {
        std::function<void()> f;
        void Wywolaj() { f(); }
    };
    std::shared_ptr<TZorv_v2> model_;
    std::vector<std::unique_ptr<Uchwyt>> uchwyty_;
};
