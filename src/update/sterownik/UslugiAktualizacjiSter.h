#pragma once
// What the controller update asks of the program, of the connected controller and of its
// window. The program and the controller stand behind these so that the decisions can be
// driven without a port; SterownikZorv.h and AplikacjaAktualizacjiZorv.h give the real ones.

#include <functional>
#include <string>
#include <vector>

class TAVirtualZorv;

class TAAplikacjaAktualizacji {
public:
    virtual ~TAAplikacjaAktualizacji() = default;
    virtual void Polacz() = 0;
    virtual void Rozlacz() = 0;
    virtual void WstrzymajOdpytywanie() = 0;
    virtual void WznowOdpytywanie() = 0;
    // False when the file could not be written (the program has told the user).
    virtual bool ZapiszPlikUstawien(const std::string& plik) = 0;
    // Ends with a path separator.
    virtual std::string GetKatalogUstawien() = 0;
};

class TASterownikAktualizacji {
public:
    virtual ~TASterownikAktualizacji() = default;
    virtual TAVirtualZorv* Model() = 0;
    virtual bool CzyPolaczony() = 0;
    // False when the model lacks the parameter.
    virtual bool Parametr(int numer, double& wartosc) = 0;
    virtual void UstawParametr(int numer, double wartosc) = 0;
    // The value text of a parameter with texts (45: the model's name for a model code).
    virtual std::string TekstWartosci(int numer, double wartosc) = 0;
    virtual std::string PobierzNumerSeryjny() = 0;
    virtual std::string PobierzNazweWyswietlana() = 0;
    virtual bool CzyGeneracjaOd8() = 0;
    virtual int PobierzWersjePlikuUstawien() = 0;
    // The controller logic's OnUstawieniaZapisane; handlers stay for the model's life.
    virtual void PodepnijZapisUstawien(std::function<void()> handler) = 0;

    virtual void ProcessLogiki() = 0;
    virtual void RozpocznijWysylanieFirmware(double modelSprzetu, std::vector<unsigned char> obraz) = 0;
    virtual bool CzyWysylanieFirmwareBezczynne() = 0;
    virtual bool CzyWysylanieFirmwareWToku() = 0;
    virtual void PrzerwijWysylanieFirmware() = 0;
    virtual double PobierzPostepWysylaniaFirmware() = 0;
    virtual bool CzyFirmwareWyslany() = 0;
    virtual bool CzyFlagaOdczytuWstrzymana() = 0;
    virtual bool CzyTrybBootloadera() = 0;
    virtual bool CzyPolaczenieNawiazane() = 0;

    // Loads the settings file and imports it, once allowed for another model kind.
    virtual bool ImportujPlikUstawien(const std::string& plik) = 0;
    virtual bool OdczytajUstawieniaIZaczekaj() = 0;
    virtual void RefreshParameters() = 0;
};

// The window as the logic sees it: the grids read their texts from the logic.
class TAWidokAktualizacjiSter {
public:
    virtual ~TAWidokAktualizacjiSter() = default;
    virtual bool CzyWidoczny() = 0;
    virtual void PokazModalnie() = 0;
    // Closes now and keeps closing until hidden.
    virtual void Zamknij() = 0;
    virtual void UstawPostep(int procent) = 0;
    // Grid 2 and both buttons.
    virtual void WlaczKontrolki(bool wlaczone) = 0;
    virtual void WlaczAktualizuj(bool wlaczony) = 0;
    // The images' grid row chosen (0 is the heading), and choosing one.
    virtual int WybranyWiersz() = 0;
    virtual void WybierzWiersz(int wiersz) = 0;
    // The lists changed: rows, widths and texts anew.
    virtual void OdswiezSiatki() = 0;
    // To the front and painted now, as the upload blocks the event loop between ticks.
    virtual void NaWierzch() = 0;
};
