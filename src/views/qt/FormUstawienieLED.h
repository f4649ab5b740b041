#pragma once
// The gas-level LED dialog: the sensor type, the four thresholds at which the green LEDs
// light, the live sensor voltage and a copy of the LED row. While it is shown the controller
// reads the sensor quickly. Not modal, on top of the other windows.

#include <QDialog>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "controls/QOZorvLangTranslator.h"
#include "core/ZnacznikZmiany.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TAVirtualZorv;
class TAVirtualZorvScalarParam;
class TQOVirtualZorvSource;
class TQOZorvComboBox_2wer;
class TVZPar_CzujnikPoziomuGazu_Rodzaj;
class TZorv_v8;

// A round LED, painted.
class TDiodaLED : public QWidget {
public:
    explicit TDiodaLED(QWidget* parent = nullptr);
    void UstawKolor(const QColor& kolor);
    const QColor& Kolor() const { return kolor_; }
    // The pen around the circle.
    void UstawObrys(const QColor& kolor);

    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor kolor_;
    QColor obrys_{Qt::black};
};

class TGuiUstawienieLED {
public:
    TGuiUstawienieLED();
    virtual ~TGuiUstawienieLED();
    TGuiUstawienieLED(const TGuiUstawienieLED&) = delete;
    TGuiUstawienieLED& operator=(const TGuiUstawienieLED&) = delete;

    void PodlaczFormularz(QDialog* form, TQOZorvComboBox_2wer* typCzujnika, QPushButton* zamknij);
    void PodlaczDiody(const std::array<TDiodaLED*, 5>& diody);
    void PodlaczProgi(const std::array<QLineEdit*, 4>& progi);
    void PodlaczZnaki(const std::array<QLabel*, 4>& znaki);
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process();
    void PokazOkno();

    void OnPokazanie();
    void OnZamkniecie();
    void OnEdycjaProgu(int i);
    // The sensor type's confirmation before it is written.
    void PotwierdzTyp(bool& pozwolenie, double& nowaWartosc);

private:
    // Every threshold's text from its parameter; the edit being typed into only when asked.
    void PokazProgi(bool takzeZFokusem);
    void PokazProg(std::size_t i);
    void OnStartOdczytu();
    void OnKoniecOdczytu();

    std::shared_ptr<TAVirtualZorv> model_;
    TZorv_v8* modelV8_ = nullptr;
    QDialog* form_ = nullptr;
    std::array<QLineEdit*, 4> progi_{};
    std::array<TDiodaLED*, 5> diody_{};
    std::array<QLabel*, 4> znaki_{};
    TQOZorvComboBox_2wer* typCzujnika_ = nullptr;
    std::array<TAVirtualZorvScalarParam*, 4> parProgi_{};
    TVZPar_CzujnikPoziomuGazu_Rodzaj* parTyp_ = nullptr;
    TAVirtualZorvScalarParam* parPoziom_ = nullptr;
    TAVirtualZorvScalarParam* parSzybkiOdczyt_ = nullptr;
    QColor kolorZgaszonej_;
    bool pokazProgi_ = false;
    // Edits whose rewrite waits for the focus to leave them.
    std::array<bool, 4> zalegleProgi_{};
    // Edits typed into since they last showed their threshold: only these keep their text
    // under the focus.
    std::array<bool, 4> wpisaneProgi_{};
    // Edits whose text a key changed since it was last written: a key that changes nothing
    // (an arrow, Shift) writes nothing.
    std::array<bool, 4> progiDoZapisu_{};
    // Each edit's text as last shown from its threshold or written: another one was typed.
    std::array<QString, 4> tekstyProgow_{};
    // The sign last set on the labels (one of two made once), null before the first.
    const QString* pokazanyZnak_ = nullptr;
    TPytaniaOZmiany pytania_;
};

class TFormUstawienieLED : public QDialog {
public:
    explicit TFormUstawienieLED(QWidget* parent = nullptr);
    ~TFormUstawienieLED() override;

    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process();
    TGuiUstawienieLED& Gui() { return *gui_; }

    TQOZorvLangTranslator LangTranslator;
    QWidget* PanelDiod = nullptr;
    std::array<TDiodaLED*, 5> Shape{};
    std::array<QLabel*, 4> LabelZnak{};
    std::array<QLineEdit*, 4> MaskEdit{};
    TQOZorvComboBox_2wer* CheckBoxTypCzujnika = nullptr;
    QPushButton* ButtonClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::unique_ptr<TGuiUstawienieLED> gui_;
    TQOVirtualZorvSource* zrodlo_ = nullptr;
    std::shared_ptr<TAVirtualZorv> model_;
};
