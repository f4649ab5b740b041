#pragma once
// A channel keeper binds one series of the oscilloscope chart to one numbered parameter of the
// live model and, while a recording plays back, of the playback model: it turns the current
// value into a chart point, loads recorded vectors into its series, finds the recorded sample
// nearest a cursor position and writes that sample's value into the playback model, so every
// view bound to that model shows the recorded state. The OBD keeper draws only while its
// activity parameter is exactly 1; the QIV2 keeper is the same, told apart by its type.
// Parameters and series are never owned.

#include <memory>
#include <string>
#include <vector>

#include "core/ValueUnits.h"
#include "scope/SeriaWykresu.h"

class TKanalNagrania;

class TAVirtualZorv;
class TAVirtualZorvScalarParam;

class TOpiekunWykresu {
public:
    TOpiekunWykresu() = default;
    virtual ~TOpiekunWykresu() = default;
    TOpiekunWykresu(const TOpiekunWykresu&) = delete;
    TOpiekunWykresu& operator=(const TOpiekunWykresu&) = delete;

    virtual void Initialize() {}
    virtual void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    virtual void SetParameterNumber(int numer) { numer_ = numer; }
    virtual int GetParameterNumber() const { return numer_; }
    virtual void UstawWidocznosc(bool widoczny);
    virtual void OdlaczOdtwarzanie();
    virtual void PodlaczOdtwarzanie(std::shared_ptr<TAVirtualZorv> model);
    virtual void UstawKursor(double x);
    virtual double WartoscWPunkcie(double x);
    virtual double PobierzWartosc();
    virtual double PobierzWartoscWykresu();
    virtual double PobierzMin();
    virtual double PobierzMax();
    virtual double PobierzKrok();
    virtual void WczytajSerie(const std::vector<double>& wartosci);
    virtual void WczytajSerieBajtow(const std::vector<unsigned char>& wartosci);
    virtual void DodajPunkt(int x);

    // A recorded channel into the series without copying its values: the points of
    // WczytajSerie (or, with activity, of WczytajSerieZAktywnoscia), read in place.
    void WczytajKanal(const TKanalNagrania& kanal, const TKanalNagrania* aktywnosc = nullptr);
    // n points at value 0, as WczytajSerie with n zeros, without storing them (the time base).
    void WczytajZera(int n);

    // What PobierzWartosc gives once UstawKursor has been at sample i of the time base
    // (x = i), read straight from the column the series shows (null: from the series).
    double WartoscProbki(const TKolumnaSerii* kolumna, int i);
    const TKolumnaSerii* KolumnaSerii() const { return seria_ ? seria_->Kolumna() : nullptr; }

    // The recorded sample nearest x on the time-base series, or -1 outside its points.
    int IndeksNajblizszejProbki(double x) const;

    bool CzyWidoczny() const { return widoczny_; }
    bool CzyOdtwarzanie() const { return odtwarzanie_; }
    void UstawSkale(double skala, double przesuniecie) {
        skala_ = skala;
        przesuniecie_ = przesuniecie;
    }
    double Skala() const { return skala_; }
    double Przesuniecie() const { return przesuniecie_; }
    bool CzyWyszukiwalny() const { return wyszukiwalny_; }
    void UstawWyszukiwalny(bool w) { wyszukiwalny_ = w; }
    const std::string& Nazwa() const { return nazwa_; }
    void UstawNazwe(std::string nazwa) { nazwa_ = std::move(nazwa); }
    TASeriaWykresu* Seria() const { return seria_; }
    void UstawSerie(TASeriaWykresu* seria) { seria_ = seria; }
    TASeriaWykresu* SeriaCzasu() const { return seriaCzasu_; }
    void UstawSerieCzasu(TASeriaWykresu* seria) { seriaCzasu_ = seria; }

protected:
    // Value v of the parameter as the chart draws it.
    double NaWykres(double v) const { return v * skala_ + przesuniecie_; }
    static TAVirtualZorvScalarParam* Szukaj(TAVirtualZorv* model, int numer);

    bool odtwarzanie_ = false;
    bool widoczny_ = true;
    std::shared_ptr<TAVirtualZorv> model_;
    std::shared_ptr<TAVirtualZorv> modelOdtwarzania_;
    int numer_ = 0;
    TAVirtualZorvScalarParam* parametr_ = nullptr;
    TValueUnits jednostki_;
    TAVirtualZorvScalarParam* parametrOdtwarzania_ = nullptr;
    double skala_ = 1.0;
    double przesuniecie_ = 0.0;
    bool wyszukiwalny_ = true;
    std::string nazwa_;
    TASeriaWykresu* seria_ = nullptr;
    TASeriaWykresu* seriaCzasu_ = nullptr;
    // The recorded value at a null point is 0 (OBD and QIV2 keepers).
    bool nullToZero_ = false;
};

class TOpiekunWykresuOBD : public TOpiekunWykresu {
public:
    TOpiekunWykresuOBD() { nullToZero_ = true; }
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) override;
    void OdlaczOdtwarzanie() override;
    void PodlaczOdtwarzanie(std::shared_ptr<TAVirtualZorv> model) override;
    double WartoscWPunkcie(double x) override;
    void DodajPunkt(int x) override;
    virtual void SetActivityParameterNumber(int numer) { numerAktywnosci_ = numer; }
    int GetActivityParameterNumber() const { return numerAktywnosci_; }

    // Point i where activity[i] is 1, a null point elsewhere; values past the end of the
    // activity (a file cut inside a record) are null points too.
    void WczytajSerieZAktywnoscia(const std::vector<double>& wartosci, const std::vector<unsigned char>& aktywnosc);
    void WczytajSerieBajtowZAktywnoscia(const std::vector<unsigned char>& wartosci,
                                        const std::vector<unsigned char>& aktywnosc);

protected:
    int numerAktywnosci_ = 0;
    TAVirtualZorvScalarParam* aktywnosc_ = nullptr;
    TAVirtualZorvScalarParam* aktywnoscOdtwarzania_ = nullptr;
};

class TOpiekunWykresuQIV2 : public TOpiekunWykresuOBD {};
