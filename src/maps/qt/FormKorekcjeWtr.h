#pragma once
// The injector corrections window: a percentage correction per gas injector, each injector's
// bank where the controller knows banks, and on generation 11 the injection sequence grid.
// Not modal, on top of the other windows.

#include <QDialog>
#include <array>
#include <memory>

#include "controls/QOZorvLangTranslator.h"
#include "core/ZnacznikZmiany.h"

class QLabel;
class TAVirtualZorv;
class TAVirtualZorvScalarParam;
class TFrameSekwencjaWtrysku;
class TQOVirtualZorvSource;
class TQOZorvGroupBox;
class TQOZorvImageSwitch;
class TQOZorvLabel;
class TQOZorvRXSpinEdit;

class TFormKorekcjeWtr : public QDialog {
public:
    explicit TFormKorekcjeWtr(QWidget* parent = nullptr);
    ~TFormKorekcjeWtr() override;

    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process();
    void FormResize();

    struct TWiersz {
        TQOZorvLabel* etykieta = nullptr;
        TQOZorvRXSpinEdit* korekcja = nullptr;
        QLabel* procent = nullptr;
    };

    TQOZorvLangTranslator LangTranslator;
    TQOZorvGroupBox* QOZorvGroupBox1 = nullptr;
    TQOZorvGroupBox* QOZorvGroupBox2 = nullptr;
    QLabel* Label1 = nullptr;
    std::array<TWiersz, 8> Wiersze{};
    std::array<std::array<TQOZorvImageSwitch*, 2>, 8> Banki{};
    TFrameSekwencjaWtrysku* Sekwencja = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool CzyBanki() const;

    std::shared_ptr<TAVirtualZorv> model_;
    TAVirtualZorvScalarParam* iloscCylindrow_ = nullptr;
    TQOVirtualZorvSource* zrodlo_ = nullptr;
    bool ukladanie_ = false;
    TPytaniaOZmiany pytania_;
};
