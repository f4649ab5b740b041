#pragma once
// A current error and a registered-error list whose values, texts and change report the test
// sets.
#include <string>
#include <utility>
#include <vector>

#include "core/VZPar_templateListaBledow.h"
#include "core/ZnacznikZmiany.h"
#include "generations/v2/VZPar_templateBladAktualny.h"

namespace viewstest {

class Blad : public TVZPar_templateBladAktualny {
public:
    Blad(std::string nazwa, std::string opis = "help", std::string klucz = "")
        : TVZPar_templateBladAktualny(nullptr, 0, nullptr), nazwa_(std::move(nazwa)), opis_(std::move(opis)),
          klucz_(std::move(klucz)) {}
    double GetValue() override { return wartosc; }
    double GetValueAt(unsigned) override { return wartosc; }
    bool IsChanged() override {
        ++pytania;
        return zmiana;
    }
    std::string PobierzNazwe() override { return nazwa_; }
    std::string PobierzOpis() override { return opis_; }
    std::string PobierzKluczPomocy() override { return klucz_; }
    double wartosc = 0.0;
    TZnacznikZmiany zmiana = true;
    int pytania = 0;  // how often IsChanged was asked

private:
    std::string nazwa_, opis_, klucz_;
};

class Lista : public TVZPar_templateListaBledow {
public:
    struct Wpis {
        int kod;
        std::string nazwa, pomoc, etykieta;
        std::vector<bool> flagi;
    };
    Lista() : TVZPar_templateListaBledow(0) {}
    bool IsChanged() override {
        ++pytania;
        return zmiana;
    }
    int GetErrorCount() override { return static_cast<int>(wpisy.size()); }
    int GetErrorCode(int i) override { return wpisy.at(static_cast<size_t>(i)).kod; }
    std::string GetErrorName(int i) override { return wpisy.at(static_cast<size_t>(i)).nazwa; }
    std::string GetErrorHelp(int i) override { return wpisy.at(static_cast<size_t>(i)).pomoc; }
    std::string GetErrorLabels(int i) override { return wpisy.at(static_cast<size_t>(i)).etykieta; }
    void GetErrorFlags(int i, std::vector<bool>& f) override { f = wpisy.at(static_cast<size_t>(i)).flagi; }
    std::vector<Wpis> wpisy;
    TZnacznikZmiany zmiana = true;
    int pytania = 0;
};

}  // namespace viewstest
