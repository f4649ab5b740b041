#pragma once
// A group box and a panel that can follow whether their parameter exists: hidden while it is
// absent when asked, with the form's hooks after each binding and on every tick.

#include <QFrame>
#include <QGroupBox>
#include <QMargins>
#include <QString>
#include <string>

#include "controls/RegulyWyswietlania.h"
#include "controls/qt/KontrolkaZorv.h"

class TQOZorvGroupBox : public QGroupBox {
public:
    explicit TQOZorvGroupBox(QWidget* parent = nullptr) : QGroupBox(parent) {}

    void Initialize();
    void Process() { regula_.Process(); }

    void SetParameterNumber(unsigned number);
    void SetCaptionTranslate(const std::string& key);
    void SetHintTranslate(const std::string& key);
    void SetLang(TQOZorvLangTranslator* lang);
    void SetVirtualZorvSource(TQOVirtualZorvSource* source) { k_.zrodlo = source; }
    TQOZorvLangTranslator* GetLang() const { return k_.lang; }
    TQOVirtualZorvSource* GetVirtualZorvSource() const { return k_.zrodlo; }
    // vzHideIfParamNotAvaible and the hooks vzOnInitialize, vzOnProcess.
    TRegulaDostepnosci& Regula() { return regula_; }

private:
    TKontrolkaZorv k_;
    TRegulaDostepnosci regula_;
};

// A group box whose children stand in its client area, as the forms place them: (0, 0) is the
// top left inside the frame and under the caption, however much room the style gives the
// caption. Its height follows its lowest child.
class TGroupBoxObszaru : public QGroupBox {
public:
    explicit TGroupBoxObszaru(QWidget* parent = nullptr);

    // The parent of the group's children.
    QWidget* Obszar() const { return obszar_; }
    // In the group's own coordinates.
    QRect ObszarKlienta() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;

private:
    QMargins Marginesy() const;
    void UlozObszar();

    QWidget* obszar_;
};

// A frame with its caption centred on its colour.
class TQOZorvPanel : public QFrame {
public:
    explicit TQOZorvPanel(QWidget* parent = nullptr);

    void Initialize();
    void Process() { regula_.Process(); }

    // A negative number is ignored.
    void SetParameterNumber(int number);
    void SetCaptionTranslate(const std::string& key);
    void SetHintTranslate(const std::string& key);
    void SetLang(TQOZorvLangTranslator* lang);
    void SetVirtualZorvSource(TQOVirtualZorvSource* source) { k_.zrodlo = source; }
    TQOZorvLangTranslator* GetLang() const { return k_.lang; }
    TQOVirtualZorvSource* GetVirtualZorvSource() const { return k_.zrodlo; }
    TRegulaDostepnosci& Regula() { return regula_; }

    void SetCaption(const QString& caption);
    const QString& Caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TKontrolkaZorv k_;
    TRegulaDostepnosci regula_;
    QString caption_;
};
