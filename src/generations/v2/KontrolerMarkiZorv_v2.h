#pragma once
// The brand policy of a model: which controller model codes the program works with, what a
// model is called on screen and which optional features it offers. The generation-2 model
// owns a TKontrolerMarkiZorv_v2; the later generations' models create the derived classes
// (KontrolerMarkiZorv_v3_v11.h). Every answer but the two that take a code comes from the
// model code that the model's controller logic reports now, so nothing is cached.
//
// The answers themselves are the rows of TabeleMarki for the policy's generation; the
// classes only carry the questions each generation has, in the order later code relies on.

#include <string>

#include "generations/v2/TabeleMarki.h"
#include "generations/v2/ZrodloMarki.h"

class TZorv_v2;

class TKontrolerMarkiZorv_v2 {
public:
    TKontrolerMarkiZorv_v2();
    virtual ~TKontrolerMarkiZorv_v2();
    TKontrolerMarkiZorv_v2(const TKontrolerMarkiZorv_v2&) = delete;
    TKontrolerMarkiZorv_v2& operator=(const TKontrolerMarkiZorv_v2&) = delete;

    // Keeps the model; the answers follow the model code its controller logic reports.
    virtual void UstawModel(TZorv_v2* model);
    // The model's tick and refresh end here; no generation has anything to do.
    virtual void Process();
    virtual void ZdarzenieRezerwowe();
    // The controller logic starts the read-out of a supported model.
    virtual void OnModelObslugiwany();
    // The controller logic has reacted to a change of the identification.
    virtual void OnZmianaIdentyfikacji();
    // Codes 1 and 3 to 7; 0 (not recognised), 2, 8 (marked unsupported) and others are not.
    virtual bool CzyModelObslugiwany(char code);
    virtual bool CzyKorekcjaOdObrotow();
    virtual bool CzyKorekcjaOdTemperatury();
    virtual bool CzyWariantRozszerzony();
    virtual bool CzyModelRozpoznany();
    virtual bool CzyWariantPelny();
    // The name table entry of a code, blanks included.
    virtual std::string PobierzNazweModelu(char code);
    // The controller's name as the views show it: the edition names of codes 2, 3, 6 and 7
    // carry the cylinder variant ("BN-300-4 plus  ").
    virtual std::string PobierzNazweWyswietlana();

    TZorv_v2* GetModel() const { return model_; }
    // The generation whose answers this policy gives.
    int PobierzGeneracje() const { return generacja_; }

    // Answers from another source than the model given last (UstawModel sets the model).
    void UstawZrodlo(ZrodloMarki* zrodlo) { zrodlo_ = zrodlo; }

protected:
    explicit TKontrolerMarkiZorv_v2(int generacja);
    // The table's answer for this generation and the connected controller's model code.
    bool Odpowiedz(TabeleMarki::Cecha cecha);

private:
    TZorv_v2* model_ = nullptr;
    ZrodloMarki* zrodlo_ = nullptr;
    int generacja_;
};
