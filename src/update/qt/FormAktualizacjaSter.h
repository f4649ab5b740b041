#pragma once
// The controller firmware update window: the controller's identity, the images that fit it,
// the progress of an upload and its two buttons. A thin shell over TGuiAktualizacjaSter.

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "shell/qt/OknoAktualizacjiSterownika.h"
#include "update/sterownik/UslugiAktualizacjiSter.h"

class QGroupBox;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TGuiAktualizacjaSter;
class TSterownikZorv;

class TFormAktualizacjaSter : public QDialog, public TAOknoAktualizacjiSterownika, public TAWidokAktualizacjiSter {
public:
    // The program is not owned; the password is asked for when packages are first read.
    TFormAktualizacjaSter(TAAplikacjaAktualizacji& aplikacja, std::string katalogFirmware,
                          std::function<std::string()> hasloPakietow, QWidget* wlasciciel = nullptr);
    ~TFormAktualizacjaSter() override;

    TGuiAktualizacjaSter& Logika() { return *logika_; }
    // The program's services behind the window, kept for the window's life.
    void PrzejmijAplikacje(std::unique_ptr<TAAplikacjaAktualizacji> aplikacja) { aplikacja_ = std::move(aplikacja); }
    QTableWidget* SiatkaSterownika() const { return DrawGrid1; }
    QTableWidget* SiatkaAktualizacji() const { return DrawGrid2; }
    QProgressBar* Postep() const { return CGauge1; }
    QPushButton* PrzyciskAktualizuj() const { return ButtonAktualizuj; }

    // TAFormaZorv
    QWidget* Okno() override { return this; }
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) override;
    void Process() override;
    void SetLanguageFileName(const std::string& plik) override;
    // TAOknoAktualizacjiSterownika
    void PokazOkno() override;
    void UstawAutopowiadamianie(bool wlaczone) override;
    // The logic with a controller of any kind (the tests' stand-ins).
    void UstawSterownik(std::shared_ptr<TASterownikAktualizacji> sterownik);

    // TAWidokAktualizacjiSter
    bool CzyWidoczny() override { return isVisible(); }
    void PokazModalnie() override;
    void Zamknij() override;
    void UstawPostep(int procent) override;
    void WlaczKontrolki(bool wlaczone) override;
    void WlaczAktualizuj(bool wlaczony) override;
    int WybranyWiersz() override;
    void WybierzWiersz(int wiersz) override;
    void OdswiezSiatki() override;
    void NaWierzch() override;

    void done(int wynik) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Przetlumacz();
    void ButtonWczytajAktClick();
    void UlozKolumny(QTableWidget* siatka);

    std::unique_ptr<TAAplikacjaAktualizacji> aplikacja_;
    std::unique_ptr<TGuiAktualizacjaSter> logika_;
    QGroupBox* GroupBox1 = nullptr;
    QTableWidget* DrawGrid1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QTableWidget* DrawGrid2 = nullptr;
    QProgressBar* CGauge1 = nullptr;
    QPushButton* ButtonAktualizuj = nullptr;
    QPushButton* ButtonWczytajAkt = nullptr;
    bool zamykanie_ = false;
    std::shared_ptr<TSterownikZorv> sterownik_;
};
