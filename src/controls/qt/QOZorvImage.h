/*
 * Declares the threshold picture label. It keeps both pictures itself and holds a rule that
 * decides between them. Most setters store their property and redraw at once, and the form's tick
 * goes through Process.
 */
#pragma once
// A picture chosen by a threshold: the above picture from the switch value up.

#include <QLabel>
#include <QPixmap>
#include <string>

#include "controls/RegulyWyswietlania.h"
#include "controls/qt/KontrolkaZorv.h"

class TQOZorvImage : public QLabel {
public:
    explicit TQOZorvImage(QWidget* parent = nullptr) : QLabel(parent) {}

    void Initialize();
    void Process();
    void Przerysuj();

    // A negative number or index is ignored.
    void SetParameterNumber(int number);
    void SetParameterScalarIndex(int index);
    // Written through when bound.
    void SetValue(double value) { regula_.SetValue(value); }
    void SetSwitchValue(double value);
    void SetAbovePicture(const QPixmap& picture);
    void SetBelowPicture(const QPixmap& picture);
    void SetHintTranslate(const std::string& key);
    void SetLang(TQOZorvLangTranslator* lang);
    void SetVirtualZorvSource(TQOVirtualZorvSource* source) { k_.zrodlo = source; }
    TQOZorvLangTranslator* GetLang() const { return k_.lang; }
    TQOVirtualZorvSource* GetVirtualZorvSource() const { return k_.zrodlo; }
    // Reads the rule's stored field; nothing is fetched from the source here.
    double GetParameterValue() const { return regula_.vzParameterValue; }

private:
    // True shows above_ and false below_. Because the pictures live in the label, replacing one
    // only needs a redraw and no new answer from the rule.
    void Pokaz(bool powyzej) { UstawObraz(this, powyzej ? above_ : below_); }

    TKontrolkaZorv k_;
    TRegulaObrazkaProgowego regula_;
    QPixmap above_;
    QPixmap below_;
};
