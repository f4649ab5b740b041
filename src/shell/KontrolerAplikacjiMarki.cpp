#include "shell/KontrolerAplikacjiMarki.h"

#include "core/Lang.h"

// The lookup calls Translate at lookup time, so it reaches the derived class's override; the
// destructor takes it away before this object stops being one.
TKontrolerAplikacjiMarki::TKontrolerAplikacjiMarki() {
    SetLangTranslator([this](const std::string& klucz) { return Translate(klucz); });
}

TKontrolerAplikacjiMarki::~TKontrolerAplikacjiMarki() { SetLangTranslator({}); }
