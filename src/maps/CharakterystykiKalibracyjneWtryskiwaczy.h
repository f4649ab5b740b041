#pragma once
// The injector calibration characteristics: for each injector type code (parameter 112) a few
// injection times in ms, from 0 to 25.5, each with the multiplier the gas multiplier curve
// should have there. Fixed program data, one table row per type; the auto-calibration's finish
// shapes the curve from them. Generations 8 to 10 share one table, generation 11 has its own
// (CreateCharakterystykiKalibracyjneWtryskiwaczy in calibration picks by the model's class).
//     if (ch->CzyObslugiwanyTyp(typ)) { auto t = ch->PobierzCzasy(typ); auto m = ch->PobierzMnozniki(typ); }

#include <vector>

class TCharakterystykiKalibracyjneWtryskiwaczy {
public:
    virtual ~TCharakterystykiKalibracyjneWtryskiwaczy() = default;
    virtual bool CzyObslugiwanyTyp(unsigned typ) = 0;
    // A new vector on every call; empty for a type the table does not hold.
    virtual std::vector<double> PobierzCzasy(unsigned typ) = 0;
    // One multiplier per time point; empty for a type the table does not hold.
    virtual std::vector<double> PobierzMnozniki(unsigned typ) = 0;
};

// One injector type: its time points (empty: the common axis) and multipliers.
struct CharakterystykaWtryskiwacza {
    unsigned typ;
    std::vector<double> czasy;
    std::vector<double> mnozniki;
};

// Generations 8, 9 and 10.
class TCharakterystykiKalibracyjneWtryskiwaczy_v8 : public TCharakterystykiKalibracyjneWtryskiwaczy {
public:
    bool CzyObslugiwanyTyp(unsigned typ) override;
    std::vector<double> PobierzCzasy(unsigned typ) override;
    std::vector<double> PobierzMnozniki(unsigned typ) override;
    // 0, 4, 6, 8, 12, 16, 25.5 ms.
    virtual std::vector<double> CzasyWspolne();

protected:
    virtual const std::vector<CharakterystykaWtryskiwacza>& Tabela();

private:
    const CharakterystykaWtryskiwacza* Znajdz(unsigned typ);
};

// Generation 11: every type on the common axis, and types 1, 16, 20 and 44 more.
class TCharakterystykiKalibracyjneWtryskiwaczy_v11 : public TCharakterystykiKalibracyjneWtryskiwaczy_v8 {
protected:
    const std::vector<CharakterystykaWtryskiwacza>& Tabela() override;
};
