#pragma once
// The program options: the 3D chart's theme, its map and mouse cursor positions and legend,
// and the key that switches between gas and petrol. The options are kept in the ini file;
// the map chart takes them once it has its 3D view.

#include <QDialog>
#include <cstdint>
#include <memory>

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

    // What the 3D view takes once it is there.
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
    bool podlaczone_ = false;
    // The sides of the modifiers down now, from their own presses.
    TModyfikatory strony_;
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
