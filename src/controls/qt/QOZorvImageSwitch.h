/*
 * Declares the two clickable picture labels. Each pairs a TKontrolkaZorv, which holds the source,
 * translator and text keys, with a rule that decides what to show and what a click does; the
 * pictures stay in the label. Set the source and the parameter first, because the binding setters
 * call Initialize and then Przerysuj, and the form calls Process on each tick.
 */
#pragma once
// Clickable pictures bound to a parameter: a switch between two values, and a picture that
// sets its own value. A left-button click on the picture is the click.

#include <QLabel>
#include <QPixmap>
#include <string>

#include "controls/RegulyPrzelacznikow.h"
#include "controls/qt/KontrolkaZorv.h"

class TQOZorvImageSwitch : public QLabel {
public:
    explicit TQOZorvImageSwitch(QWidget* parent = nullptr) : QLabel(parent) {}

    void Initialize();
    void Process();
    void Przerysuj();
    void Klik();

    void SetParameterNumber(int number);
    void SetParameterScalarIndex(int index);
    // Handed straight to the rule, with no redraw here; the picture changes only when the rule's
    // next result says so.
    void SetValue(double value) { regula_.SetValue(value); }
    void SetValue1(double value);
    void SetValue2(double value);
    void SetValue1Picture(const QPixmap& picture);
    void SetValue2Picture(const QPixmap& picture);
    void SetHintTranslate(const std::string& key);
    void SetLang(TQOZorvLangTranslator* lang);
    void SetVirtualZorvSource(TQOVirtualZorvSource* source) { k_.zrodlo = source; }
    TQOZorvLangTranslator* GetLang() const { return k_.lang; }
    TQOVirtualZorvSource* GetVirtualZorvSource() const { return k_.zrodlo; }
    // OnClickVZ, vzOnValueSet.
    TRegulaPrzelacznika& Regula() { return regula_; }

protected:
    // Turns a left-button release inside the label into Klik.
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // An empty optional leaves the current picture.
    void Pokaz(std::optional<TRegulaPrzelacznika::Obraz> obraz);

    TKontrolkaZorv k_;
    TRegulaPrzelacznika regula_;
    QPixmap picture1_;
    QPixmap picture2_;
};

class TQOZorvImageSetSwitch : public QLabel {
public:
    explicit TQOZorvImageSetSwitch(QWidget* parent = nullptr) : QLabel(parent) {}

    void Initialize();
    void Process();
    void Przerysuj();
    void Klik();

    void SetParameterNumber(int number);
    void SetParameterScalarIndex(int index);
    void SetValue(double value);
    // Stored in the rule without a redraw.
    void SetValueOnClick(bool set) { regula_.vzSetValueOnClick = set; }
    void SetPictureWhenEqualValue(const QPixmap& picture);
    void SetPictureWhenNotEqualValue(const QPixmap& picture);
    void SetHintTranslate(const std::string& key);
    void SetLang(TQOZorvLangTranslator* lang);
    void SetVirtualZorvSource(TQOVirtualZorvSource* source) { k_.zrodlo = source; }
    TQOZorvLangTranslator* GetLang() const { return k_.lang; }
    TQOVirtualZorvSource* GetVirtualZorvSource() const { return k_.zrodlo; }
    // Exposes the rule so the form can reach its settings and hooks.
    TRegulaPrzelacznikaUstawiajacego& Regula() { return regula_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // An empty optional leaves the current picture.
    void Pokaz(std::optional<bool> rowna);

    TKontrolkaZorv k_;
    TRegulaPrzelacznikaUstawiajacego regula_;
    QPixmap equal_;
    QPixmap notEqual_;
};
