#pragma once
// The program options: the 3D chart's theme, its map and mouse cursor positions and legend,
// and the key that switches between gas and petrol. The options are kept in the ini file and
// reach the map chart's 3D view as they are read and as they change.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "shell/KolejnoscUstawien.h"
#include "shell/RegulyOknaGlownego.h"
#include "shell/qt/FormaZorv.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TKontrolerAplikacjiMarki;

// The map chart's 3D view as the options act on it.
class TAWidokMapy3D {
public:
    virtual ~TAWidokMapy3D() = default;
    // A theme compiled into the program ("THEME_0" .. "THEME_4").
    virtual void LoadTheme(const std::string& zasob) = 0;
    virtual void SetShowMapCursor(bool show) = 0;
    virtual void SetShowMouseCursor(bool show) = 0;
    virtual void SetShowLegend(bool show) = 0;
};

class TGuiOpcjeProgramu : public QObject, public TAUstawieniaWidoku {
public:
    struct Kontrolki {
        QDialog* form = nullptr;
        QPushButton* ok = nullptr;
        QListWidget* skorki = nullptr;
        QCheckBox* kursorMapy = nullptr;
        QCheckBox* kursorMyszki = nullptr;
        QCheckBox* legenda = nullptr;
        QLineEdit* klawisz = nullptr;
    };
    // The brand controller takes the key; not owned.
    TGuiOpcjeProgramu(Kontrolki kontrolki, TKontrolerAplikacjiMarki* marka);

    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process() {}
    void WczytajUstawienia(platform::TIniFile& ini) override;
    void ZapiszUstawienia(platform::TIniFile& ini) override;

    void ZamknijOkno();
    void ZmienSkorke();
    void ZmienKursorMapy();
    void ZmienKursorMyszki();
    void ZmienLegende();
    // A key went down in the key edit.
    void UstawKlawisz(const QKeyEvent& event);

    // The view the options act on; it takes the options as they are now at once.
    void UstawWidok3D(std::shared_ptr<TAWidokMapy3D> widok);

    // The options as they are now.
    const std::string& Skorka() const { return skorka_; }
    bool PokazKursorMapy() const { return kursorMapy_; }
    bool PokazKursorMyszki() const { return kursorMyszki_; }
    bool PokazLegende() const { return legenda_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Kontrolki k_;
    TKontrolerAplikacjiMarki* marka_;
    std::shared_ptr<TAVirtualZorv> model_;
    std::shared_ptr<TAWidokMapy3D> widok3D_;
    bool podlaczone_ = false;
    // The sides of the modifiers down now, from their own presses.
    TModyfikatory strony_;
    // The key and its text before a Shift's own press made Shift the key: a Shift+Tab with that
    // Shift, which moves the focus back, gives them back, as its Shift was pressed for the Tab.
    // Kept only while the focus stays in the edit.
    struct TPrzedShiftem {
        std::uint16_t kod;
        QString opis;
    };
    std::optional<TPrzedShiftem> przedShiftem_;
    std::string skorka_;
    bool kursorMapy_ = false, kursorMyszki_ = true, legenda_ = true;
};

class TFormOpcjeProgramu : public QDialog, public TAFormaZorv {
public:
    TFormOpcjeProgramu(TKontrolerAplikacjiMarki* marka, QWidget* owner = nullptr);
    ~TFormOpcjeProgramu() override;

    QWidget* Okno() override { return this; }
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) override;
    void Process() override { gui_->Process(); }
    void SetLanguageFileName(const std::string&) override {}

    TGuiOpcjeProgramu& Gui() { return *gui_; }

    QPushButton* BitBtnOK = nullptr;
    QGroupBox* GroupBoxMapa3D = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QListWidget* ListaSkorek = nullptr;
    QCheckBox* CheckBoxPozycjaNadKursoremMapy = nullptr;
    QCheckBox* CheckBoxPokarzLegende = nullptr;
    QCheckBox* CheckBoxPozycjaPodKursoremMyszki = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* QOZorvLabel1 = nullptr;
    QLineEdit* EditKlawiszPrzelaczeniaGazBenzyna = nullptr;

private:
    std::unique_ptr<TGuiOpcjeProgramu> gui_;
};
