#pragma once
// One step of a step machine: entered once, ticked until it says it is done, then left.

class TInstrukcja {
public:
    TInstrukcja() = default;
    virtual ~TInstrukcja() = default;
    TInstrukcja(const TInstrukcja&) = delete;
    TInstrukcja& operator=(const TInstrukcja&) = delete;

    virtual void Rozpocznij() = 0;
    virtual void Wykonuj() = 0;
    virtual void Zakoncz() = 0;

    bool CzyWykonana() const { return wykonana_; }
    // Nothing clears it: a step is not run twice.
    void UstawWykonana() { wykonana_ = true; }

private:
    bool wykonana_ = false;
};
