#pragma once
// Stand-ins for the program, the controller and the window of the controller update: each
// records what the update asked of it, in one shared log where order matters.

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/VZPar_template1ByteParam.h"
#include "platform/MessageBox.h"
#include "support/FakeModel.h"
#include "update/sterownik/UslugiAktualizacjiSter.h"

namespace aktualizacjatest {

using Log = std::vector<std::string>;

class Aplikacja : public TAAplikacjaAktualizacji {
public:
    Aplikacja(Log& log, std::string katalog) : log_(log), katalog_(std::move(katalog)) {}
    void Polacz() override { log_.push_back("Polacz"); }
    void Rozlacz() override { log_.push_back("Rozlacz"); }
    void WstrzymajOdpytywanie() override {
        log_.push_back("Wstrzymaj");
        wstrzymane = true;
    }
    void WznowOdpytywanie() override {
        log_.push_back("Wznow");
        wstrzymane = false;
    }
    bool ZapiszPlikUstawien(const std::string& plik) override {
        log_.push_back("ZapiszUstawienia");
        if (zapisBledny) return false;
        std::ofstream(plik, std::ios::binary) << "settings";
        return true;
    }
    std::string GetKatalogUstawien() override { return katalog_; }

    bool zapisBledny = false;
    bool wstrzymane = false;

private:
    Log& log_;
    std::string katalog_;
};

// The upload: one segment per step of the logic; a refused segment ends it unconfirmed.
class Sterownik : public TASterownikAktualizacji {
public:
    Sterownik(Log& log, std::array<double, 3> sprzet) : log_(log) {
        for (size_t i = 0; i < 3; ++i) {
            loader_[i] = std::make_unique<TVZPar_template1ByteParam>(nullptr, 0.0, 255.0, 1.0);
            loader_[i]->SetValue(sprzet[i]);
            model_.Put(45 + static_cast<int>(i), loader_[i].get());
            parametry[45 + static_cast<int>(i)] = sprzet[i];
        }
    }

    TAVirtualZorv* Model() override { return &model_; }
    bool CzyPolaczony() override { return polaczony; }
    bool Parametr(int numer, double& wartosc) override {
        const auto it = parametry.find(numer);
        if (it == parametry.end()) return false;
        wartosc = it->second;
        return true;
    }
    void UstawParametr(int numer, double wartosc) override { parametry[numer] = wartosc; }
    std::string TekstWartosci(int numer, double wartosc) override {
        return "P" + std::to_string(numer) + "=" + std::to_string(static_cast<int>(wartosc));
    }
    std::string PobierzNumerSeryjny() override { return serial; }
    std::string PobierzNazweWyswietlana() override { return "Zorv test"; }
    bool CzyGeneracjaOd8() override { return generacjaOd8; }
    int PobierzWersjePlikuUstawien() override { return wersjaPliku; }
    void PodepnijZapisUstawien(std::function<void()> handler) override { zapisy.push_back(std::move(handler)); }
    // The controller has stored the settings it was sent.
    void UstawieniaZapisane() {
        for (auto& h : zapisy) h();
    }

    void ProcessLogiki() override {
        ++kroki;
        if (rzuc) throw std::runtime_error("port gone");
        if (!wToku) return;
        if (odmowa && wyslane + 1 == odmowa) {
            wToku = false;
            return;
        }
        if (++wyslane == segmenty) {
            wToku = false;
            wyslany = true;
        }
    }
    void RozpocznijWysylanieFirmware(double model, std::vector<unsigned char> obraz) override {
        log_.push_back("Wysylaj " + std::to_string(static_cast<int>(model)) + " " + std::to_string(obraz.size()));
        wToku = true;
        wyslany = false;
        wyslane = 0;
    }
    bool CzyWysylanieFirmwareBezczynne() override { return !wToku; }
    bool CzyWysylanieFirmwareWToku() override { return wToku; }
    void PrzerwijWysylanieFirmware() override {
        log_.push_back("Przerwij");
        wToku = false;
    }
    double PobierzPostepWysylaniaFirmware() override {
        return static_cast<double>(wyslane) / static_cast<double>(segmenty) * 99.0 + 1.0;
    }
    bool CzyFirmwareWyslany() override { return wyslany; }
    bool CzyFlagaOdczytuWstrzymana() override { return flagaOdczytu; }
    bool CzyTrybBootloadera() override { return !polaczony; }
    bool CzyPolaczenieNawiazane() override { return true; }
    bool ImportujPlikUstawien(const std::string& plik) override {
        log_.push_back("Import " + std::filesystem::path(plik).filename().string());
        return true;
    }
    bool OdczytajUstawieniaIZaczekaj() override {
        log_.push_back("Odczytaj");
        return true;
    }
    void RefreshParameters() override { log_.push_back("Refresh"); }

    std::map<int, double> parametry;
    bool polaczony = true;
    bool flagaOdczytu = false;
    bool generacjaOd8 = false;
    int wersjaPliku = 0;
    std::string serial = "SN-0001";
    int segmenty = 100;
    int odmowa = 0;  // the number of the segment refused, 0 for none
    bool rzuc = false;
    int kroki = 0;
    bool wToku = false;
    bool wyslany = false;
    int wyslane = 0;
    std::vector<std::function<void()>> zapisy;

private:
    Log& log_;
    testsupport::FakeModel model_;
    std::unique_ptr<TVZPar_template1ByteParam> loader_[3];
};

class Widok : public TAWidokAktualizacjiSter {
public:
    explicit Widok(Log& log) : log_(log) {}
    bool CzyWidoczny() override { return widoczny; }
    void PokazModalnie() override {
        log_.push_back("Pokaz");
        widoczny = true;
    }
    void Zamknij() override {
        log_.push_back("Zamknij");
        widoczny = false;
    }
    void UstawPostep(int procent) override { postep.push_back(procent); }
    void WlaczKontrolki(bool wlaczone) override { kontrolki = wlaczone; }
    void WlaczAktualizuj(bool wlaczony) override { aktualizuj = wlaczony; }
    int WybranyWiersz() override { return wiersz; }
    void WybierzWiersz(int w) override { wiersz = w; }
    void OdswiezSiatki() override {}
    void NaWierzch() override {}

    bool widoczny = false;
    bool kontrolki = true;
    bool aktualizuj = true;
    int wiersz = 1;
    std::vector<int> postep;

private:
    Log& log_;
};

// Answers each question by its text; records every box in the shared log as "box:<text>".
class Odpowiedzi : public platform::IMessageBoxPresenter {
public:
    explicit Odpowiedzi(Log& log) : log_(log) {}
    int ShowMessageBox(const std::string& text, const std::string&, int) override {
        log_.push_back("box:" + text);
        if (podczas) {
            auto f = std::move(podczas);
            podczas = nullptr;
            f();
        }
        const auto it = odpowiedzi.find(text);
        return it == odpowiedzi.end() ? platform::IDOK : it->second;
    }
    std::string ApplicationTitle() override { return "test"; }
    std::map<std::string, int> odpowiedzi;
    std::function<void()> podczas;  // runs once while the next box is open

private:
    Log& log_;
};

}  // namespace aktualizacjatest
