#pragma once
// The service interval window: the distance to the next service and the distance covered in
// one hour of engine work give the gas working time at which the controller reminds of the
// service; the set button writes it with the reminder's switch. The first list entry switches
// the reminder off.

#include <QDialog>
#include <QObject>
#include <memory>
#include <string>

#include "controls/QOZorvLangTranslator.h"
#include "views/CzasPrzegladu.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TAVirtualZorv;
class TAVirtualZorvScalarParam;
class TQOVirtualZorvSource;

class TGuiUstawCzas {
public:
    TGuiUstawCzas();
    virtual ~TGuiUstawCzas();
    TGuiUstawCzas(const TGuiUstawCzas&) = delete;
    TGuiUstawCzas& operator=(const TGuiUstawCzas&) = delete;

    void PodlaczKontrolki(QDialog* form, QComboBox* lista, QPushButton* ustaw, QLineEdit* kilometry);
    void PodlaczEtykiety(QLabel* h, QLabel* m, QLabel* s);
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process() {}
    // Modal, when the form is known.
    void PokazOkno();

    // The program showed the form (a restore from the taskbar keeps it as it was): first entry,
    // empty result labels.
    void Resetuj();
    void Przelicz();
    void Ustaw();
    const TWynikPrzegladu& Wynik() const { return wynik_; }

private:
    class TFiltr;

    std::shared_ptr<TAVirtualZorv> model_;
    QDialog* form_ = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* EditKilometry = nullptr;
    QLabel* LabelH = nullptr;
    QLabel* LabelM = nullptr;
    QLabel* LabelS = nullptr;
    TAVirtualZorvScalarParam* parCzasPrzegladu_ = nullptr;
    TAVirtualZorvScalarParam* parCzasPracyGazu_ = nullptr;
    TAVirtualZorvScalarParam* parPrzegladWlaczony_ = nullptr;
    TWynikPrzegladu wynik_;
    std::string pierwszyWpis_;
    std::unique_ptr<QObject> filtr_;
};

class TFormUstawCzas : public QDialog {
public:
    explicit TFormUstawCzas(QWidget* parent = nullptr);
    ~TFormUstawCzas() override;

    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process() { gui_->Process(); }
    TGuiUstawCzas& Gui() { return *gui_; }

    TQOZorvLangTranslator LangTranslator;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* EditKilometry = nullptr;
    QLabel* LabelKilometer1 = nullptr;
    QLabel* LabelKilometer2 = nullptr;
    QLabel* LabelH = nullptr;
    QLabel* LabelM = nullptr;
    QLabel* LabelS = nullptr;
    QPushButton* UstawButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<TGuiUstawCzas> gui_;
    TQOVirtualZorvSource* zrodlo_ = nullptr;
    std::shared_ptr<TAVirtualZorv> model_;
};
