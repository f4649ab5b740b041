#pragma once
// The pack's controls that only show or gate, without drawing: what a value label, a text
// label and a threshold image show, when a group box or panel is visible and raises its
// events, and what a command button runs. The widgets in qt/ put the answers on screen.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "controls/WiazanieParametru.h"
#include "core/ValueUnits.h"

// A number in the user's units, by a display pattern.
class TRegulaEtykietyWartosci {
public:
    void Initialize(TAVirtualZorv* model);
    // The caption: the bound value converted and formatted, else the last value shown.
    std::string Przerysuj();
    // A new caption when the parameter changed this cycle.
    std::optional<std::string> Process();

    TWiazanieParametru wiazanie;
    std::string vzFloatFormat = "0.00;-0.00;0.00";

private:
    double pokazana_ = 0.0;
    TValueUnits units_;
};

// The display text of a parameter's current value.
class TRegulaEtykietyTekstu {
public:
    void Initialize(TAVirtualZorv* model);
    // Nothing while unbound: the label keeps its text.
    std::optional<std::string> Przerysuj();
    std::optional<std::string> Process();

    int vzParameterNumber = 0;

private:
    TAVirtualZorvParamHandler* handler_ = nullptr;
    TAVirtualZorvParamWithString* teksty_ = nullptr;
};

// One of two pictures by a threshold: the above picture from the threshold up.
class TRegulaObrazkaProgowego {
public:
    void Initialize(TAVirtualZorv* model) { wiazanie.Powiaz(model); }
    // True: the above picture.
    bool Przerysuj();
    std::optional<bool> Process();
    // Written through when bound.
    void SetValue(double value) { wiazanie.Zapisz(value); }

    TWiazanieParametru wiazanie;
    double vzParameterValue = 0.0;
    double vzSwitchValue = 0.0;
};

// A form's hook run on every tick. Setting one is counted program-wide: a tick's walk calls
// only the controls that hold one and looks for them again when the count moves.
class THakTiku {
public:
    THakTiku() = default;
    THakTiku(const THakTiku&) = default;
    THakTiku& operator=(const THakTiku& inny) {
        f_ = inny.f_;
        ++ustawienia_;
        return *this;
    }
    template <class F>
    THakTiku& operator=(F&& f) {
        f_ = std::forward<F>(f);
        ++ustawienia_;
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(f_); }
    void operator()() const { f_(); }

    static std::uint64_t Ustawienia() { return ustawienia_; }

private:
    std::function<void()> f_;
    static inline std::uint64_t ustawienia_ = 0;
};

// A group box or panel that follows whether its parameter exists.
class TRegulaDostepnosci {
public:
    // The visibility to set, when the control hides itself while the parameter is absent.
    std::optional<bool> Initialize(TAVirtualZorv* model);
    void Process();
    bool Dostepny() const { return dostepny_; }

    unsigned vzParameterNumber = 0;
    bool vzHideIfParamNotAvaible = false;
    std::function<void()> vzOnInitialize;  // after the lookup, whenever a model is bound
    THakTiku vzOnProcess;                  // every tick while the parameter is there

private:
    bool dostepny_ = false;
};

// A button that runs a model command.
class TRegulaPolecenia {
public:
    void Initialize(TAVirtualZorv* model);
    // The command runs when there is one and the button is to send it.
    void Klik();

    unsigned vzSendCommandNumber = 0;
    bool vzSendCommandOnClick = true;

private:
    TAVirtualZorvCommandHandler* polecenie_ = nullptr;
};
