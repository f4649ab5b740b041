#pragma once
// A drop-down list of a parameter's values by their texts. Each item's data carries its value
// (Qt::UserRole) and the font it was made with (Qt::FontRole); items a form adds itself carry
// no value: selecting one writes nothing, and it is measured by its text. Owner-drawn, every
// item is as tall as the tallest text and a selected item's text colour is inverted.

#include <QComboBox>
#include <QRect>
#include <QStringList>
#include <functional>
#include <string>

#include "controls/RegulaListyWartosci.h"
#include "controls/qt/KontrolkaZorv.h"

class QPainter;

class TQOZorvComboBox_2wer : public QComboBox, private TRegulaListyWartosci::TALista {
public:
    explicit TQOZorvComboBox_2wer(QWidget* parent = nullptr);

    void Initialize();
    void Process() { regula_.Process(); }
    void Przerysuj() { regula_.Przerysuj(); }

    void SetParameterNumber(int number);
    void SetParameretValueNumber(int index);
    void SetValue(double value) { regula_.SetValue(value); }
    void SetHintTranslate(const std::string& key);
    void SetLang(TQOZorvLangTranslator* lang);
    void SetVirtualZorvSource(TQOVirtualZorvSource* source) { k_.zrodlo = source; }
    TQOZorvLangTranslator* GetLang() const { return k_.lang; }
    TQOVirtualZorvSource* GetVirtualZorvSource() const { return k_.zrodlo; }
    // vzOnSelect, vzOnValuesRefresh, vzOnValueSet.
    TRegulaListyWartosci& Regula() { return regula_; }

    // The drop-down's width by the widest text, set on the list's view; then vzOnDropDown.
    void MakeWideDropDown();
    void showPopup() override;

    // Items drawn by the pack (the original's fixed owner-drawn style).
    void SetOwnerDrawFixed(bool ownerDraw);
    // The parameter's items listed by their texts, case aside, instead of in value order.
    void SetSorted(bool sorted) { posortowana_ = sorted; }
    // 2 pixels over the tallest line: the list's font ("Aj") and every item's font.
    int GetItemHt() const;
    // The width the form gives the field (0: as placed). The field never gets narrower than
    // SzerokoscPola, so the chosen item is shown whole in every language.
    void SetWidth(int width);
    // The width at which the closed field shows the widest of its texts whole.
    int SzerokoscPola() const;

    std::function<void()> vzOnDropDown;
    std::function<void(QPainter* painter, int index, const QRect& rect, bool selected)> vzOnDrawItem;

protected:
    // What the closed field may show: the items' texts; a form that draws a text of its own
    // there adds it.
    virtual QStringList TekstyPola() const;
    void changeEvent(QEvent* event) override;
    // The minimum (and, given a form's width, the fixed) width after the texts or the font changed.
    void DopasujSzerokosc();

private:
    void Wypelnij(const std::vector<TRegulaListyWartosci::TPozycja>& pozycje) override;
    int LiczbaPozycji() override { return count(); }
    std::optional<double> WartoscPozycji(int index) override;
    int Wybrana() override { return currentIndex(); }
    void Wybierz(int index) override { setCurrentIndex(index); }

    TKontrolkaZorv k_;
    TRegulaListyWartosci regula_{*this};
    bool posortowana_ = false;
    int szerokosc_ = 0;
};
