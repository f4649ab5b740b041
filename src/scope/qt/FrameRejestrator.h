#pragma once
// The recorder tab: the status of the data recorder (or of a picked folder of recordings), the
// mode buttons, the list of recordings with their markers, and below it the panel the main
// window puts the oscilloscope into while a recording is open. A thin shell over
// TGuiRejestrator, which it redraws whenever that reports a change.

#include <QColor>
#include <QFrame>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "scope/GuiRejestrator.h"

class QButtonGroup;
class TNapisNaTle;
class QGroupBox;
class QLabel;
class QPushButton;
class QSplitter;
class QTableWidget;
class QToolButton;
class TAVirtualZorv;
class TSerializacjaDanych;

namespace platform {
class TIniFile;
}

class TFrameRejestrator : public QFrame {
    // First, so that the references below can name what it holds.
    std::unique_ptr<TGuiRejestrator> gui_;

public:
    static constexpr int kMinWysokoscPanelu = 170;
    static constexpr int kMinWysokoscOscyloskopu = 100;

    explicit TFrameRejestrator(QWidget* parent = nullptr, TNapedyRejestratora napedy = TNapedyRejestratora());
    ~TFrameRejestrator() override;

    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process() { gui_->Process(); }
    void Pokaz();
    void Ukryj() { gui_->Ukryj(); }
    void WczytajUstawienia(platform::TIniFile* ini);
    void ZapiszUstawienia(platform::TIniFile* ini);

    // For the recorder firmware window.
    std::string PobierzWersjeFirmware() const { return gui_->PobierzWersjeFirmware(); }
    bool WyslijFirmware(std::shared_ptr<TSerializacjaDanych> image) { return gui_->WyslijFirmware(std::move(image)); }
    bool CzyTrwaAktualizacjaFirmware() { return gui_->CzyTrwaAktualizacjaFirmware(); }
    int PostepAktualizacjiFirmware() { return gui_->PostepAktualizacjiFirmware(); }
    TNotifyEventList& OnRejestratorObecny;
    TNotifyEventList& OnRejestratorNieobecny;

    // The oscilloscope's side, wired by whoever places the frame (see TGuiRejestrator).
    std::function<bool(const std::string& path)>& OnOtworzNagranie;
    std::function<void()>& OnZamknijNagranie;
    std::function<void(double position)>& OnPrzejdzDoPozycji;
    // The update button opens the recorder firmware window; unset, the button does nothing.
    std::function<void()> OnPokazAktualizacje;
    // Asks the user for a folder of recordings (empty: none); the folder dialog when unset.
    std::function<std::string()> OnWybierzKatalog;

    TGuiRejestrator& Gui() { return *gui_; }
    // The list's height while the oscilloscope is shown below it (the list takes the whole
    // tab otherwise).
    int WysokoscPanelu() const { return wysokoscPanelu_ >= 0 ? wysokoscPanelu_ : height() / 2; }
    // The least the list's part may have: its two groups whole, a few rows of the list and the
    // button bar; never less than kMinWysokoscPanelu. The oscilloscope below gets the rest.
    int MinWysokoscPanelu() const;
    // Rows of the list that stay in view however small the panel is made.
    static constexpr int kWidoczneWiersze = 4;

    // Handlers.
    void FrameResize();
    void ButtonAutoClick();
    void ButtonFolderClick();
    void ButtonAktualizacjaClick();
    void Odswiez();
    // The groups' and the panel's least heights for the texts and fonts now shown.
    void UstawMinima();

    QFrame* PanelRejestrator = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* LabelStatus = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* LabelFirmware = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* LabelData = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QToolButton* ButtonAuto = nullptr;
    QToolButton* ButtonFolder = nullptr;
    QPushButton* ButtonAktualizacja = nullptr;
    QTableWidget* StringGrid = nullptr;
    QFrame* Panel1 = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonOtworz = nullptr;
    QPushButton* ButtonZamknij = nullptr;
    QSplitter* SplitterMapyIOsc = nullptr;
    QFrame* PanelOscyloskop = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Napisy();
    void OdswiezSiatke();
    void UstawKolumny();
    void ZmierzCzas();
    void UstawWysokoscPanelu(int wysokosc);

    QButtonGroup* tryby_ = nullptr;
    // What Odswiez last set on the status labels and buttons; nothing else sets them.
    struct Pokazane {
        std::string status;
        QColor kolor;
        std::string firmware;
        std::string data;
        bool otworz;
        bool zamknij;
        bool clear;
        bool aktualizacja;
    };
    std::optional<Pokazane> pokazane_;
    // Changes that came while the page was hidden, for when it is shown.
    bool zalegle_ = false;
    TNapisNaTle* napisStatusu_ = nullptr;
    unsigned pokazanaLista_ = ~0u;
    // The rows drawn as selected and as open; the grid is drawn again only when they change.
    int pokazanyWybrany_ = -1;
    int pokazanyOtwarty_ = -1;
    bool wSiatce_ = false;
    int wysokoscPanelu_ = -1;
    // What the time column needs (SzerokoscCzasu), for the language's form and the rows shown.
    int szerokoscCzasu_ = 0;
};
