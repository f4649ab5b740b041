#pragma once
// The brand policies of generations 3 to 11, each derived from the previous one. A class
// adds the questions its generation introduced; its answers, and those it inherits, come
// from its generation's rows in TabeleMarki (generations 7 to 11 use the newer name table).

#include "gen2/KontrolerMarkiZorv_v2.h"

class TZorv_v5;

// The generation-5 model type is not known to this library. Its model installs the cast to
// its own type when it is built; before any such model exists no model can be one, and the
// cast gives null.
using RzutowanieNaZorv_v5 = TZorv_v5* (*)(TZorv_v2* model);
void UstawRzutowanieNaZorv_v5(RzutowanieNaZorv_v5 rzutowanie);

class TKontrolerMarkiZorv_v3 : public TKontrolerMarkiZorv_v2 {
public:
    TKontrolerMarkiZorv_v3() : TKontrolerMarkiZorv_v2(3) {}
    ~TKontrolerMarkiZorv_v3() override;

protected:
    using TKontrolerMarkiZorv_v2::TKontrolerMarkiZorv_v2;
};

class TKontrolerMarkiZorv_v4 : public TKontrolerMarkiZorv_v3 {
public:
    TKontrolerMarkiZorv_v4() : TKontrolerMarkiZorv_v3(4) {}
    ~TKontrolerMarkiZorv_v4() override;

    virtual bool CzyKanalyOscyloskopu();
    virtual bool CzyWariantZapasowy();
    virtual bool CzyFunkcjaGeneracji4();
    virtual bool CzyCzujnikiWPG();

protected:
    using TKontrolerMarkiZorv_v3::TKontrolerMarkiZorv_v3;
};

class TKontrolerMarkiZorv_v5 : public TKontrolerMarkiZorv_v4 {
public:
    TKontrolerMarkiZorv_v5() : TKontrolerMarkiZorv_v4(5) {}
    ~TKontrolerMarkiZorv_v5() override;

    // Keeps the model also as a generation-5 model (null for generations 2 to 4).
    void UstawModel(TZorv_v2* model) override;
    TZorv_v5* GetModelV5() const { return modelV5_; }

protected:
    explicit TKontrolerMarkiZorv_v5(int generacja) : TKontrolerMarkiZorv_v4(generacja) {}

private:
    TZorv_v5* modelV5_ = nullptr;
};

class TKontrolerMarkiZorv_v6 : public TKontrolerMarkiZorv_v5 {
public:
    TKontrolerMarkiZorv_v6() : TKontrolerMarkiZorv_v5(6) {}
    ~TKontrolerMarkiZorv_v6() override;

    virtual bool CzyFunkcjaGeneracji11();

protected:
    using TKontrolerMarkiZorv_v5::TKontrolerMarkiZorv_v5;
};

class TKontrolerMarkiZorv_v7 : public TKontrolerMarkiZorv_v6 {
public:
    TKontrolerMarkiZorv_v7() : TKontrolerMarkiZorv_v6(7) {}
    ~TKontrolerMarkiZorv_v7() override;

    virtual bool CzyOpcjeGeneracji8();

protected:
    using TKontrolerMarkiZorv_v6::TKontrolerMarkiZorv_v6;
};

class TKontrolerMarkiZorv_v8 : public TKontrolerMarkiZorv_v7 {
public:
    TKontrolerMarkiZorv_v8() : TKontrolerMarkiZorv_v7(8) {}
    ~TKontrolerMarkiZorv_v8() override;

    virtual bool CzyKorekcjaOdCisnienia();

protected:
    using TKontrolerMarkiZorv_v7::TKontrolerMarkiZorv_v7;
};

class TKontrolerMarkiZorv_v9 : public TKontrolerMarkiZorv_v8 {
public:
    TKontrolerMarkiZorv_v9() : TKontrolerMarkiZorv_v8(9) {}
    ~TKontrolerMarkiZorv_v9() override;

protected:
    using TKontrolerMarkiZorv_v8::TKontrolerMarkiZorv_v8;
};

class TKontrolerMarkiZorv_v10 : public TKontrolerMarkiZorv_v9 {
public:
    TKontrolerMarkiZorv_v10() : TKontrolerMarkiZorv_v9(10) {}
    ~TKontrolerMarkiZorv_v10() override;

protected:
    using TKontrolerMarkiZorv_v9::TKontrolerMarkiZorv_v9;
};

class TKontrolerMarkiZorv_v11 : public TKontrolerMarkiZorv_v10 {
public:
    TKontrolerMarkiZorv_v11() : TKontrolerMarkiZorv_v10(11) {}
    ~TKontrolerMarkiZorv_v11() override;
};
