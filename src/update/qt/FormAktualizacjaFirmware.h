#pragma once
// What the firmware update windows share: the device's grid, the images' grid, the progress bar
// and the two buttons, laid out and driven the same way over the window's logic. A window gives
// its differences as a TUkladOknaAktualizacji and adds only its own widgets and view methods.
// The members are defined once, for the windows' three logics, in FormAktualizacjaFirmware.cpp.

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "update/UslugiAktualizacji.h"

class QGroupBox;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

// How one update window differs from the others.
struct TUkladOknaAktualizacji {
    // Text keys: the title, the device's group box, the file dialog's filter.
    const char* kluczTytulu;
    const char* kluczRamkiUrzadzenia;
    const char* kluczFiltru;
    // Style sheets of the two group boxes and of both grids (empty: the style's own).
    const char* stylRamkiUrzadzenia;
    const char* stylRamkiAktualizacji;
    const char* stylSiatki;
    // The share of the grid's width that each column but the last takes; the last takes the rest.
    std::vector<double> udzialKolumn;
    // A fixed size, or only the size it opens with.
    bool stalyRozmiar;
    bool modalne;
    // The load button first in the focus chain (its place in the Tab order).
    bool wczytajPierwszy;
    // The images' grid takes its headings from the images' texts, not from the device's.
    bool naglowkiObrazow;
};

// The controller window's look, which the OBD adapter's window takes over.
TUkladOknaAktualizacji UkladOknaSterownika();

template <class LogikaT, class WidokT, class FormaT>
class TFormAktualizacjaFirmware : public QDialog, public FormaT, public WidokT {
public:
    // The device's texts of the logic: column and row, row 0 the heading.
    using TekstUrzadzenia = const std::string& (LogikaT::*)(int kolumna, int wiersz) const;

    ~TFormAktualizacjaFirmware() override;

    LogikaT& Logika() { return *logika_; }
    QTableWidget* SiatkaAktualizacji() const { return DrawGrid2; }
    QProgressBar* Postep() const { return CGauge1; }
    QPushButton* PrzyciskAktualizuj() const { return ButtonAktualizuj; }
    QPushButton* PrzyciskWczytaj() const { return ButtonWczytajAkt; }

    // TAFormaZorv
    QWidget* Okno() override { return this; }
    void Process() override;
    void SetLanguageFileName(const std::string& plik) override;

    // TAWidokAktualizacji
    bool CzyWidoczny() override { return isVisible(); }
    void PokazModalnie() override;
    void Zamknij() override;
    void UstawPostep(int procent) override;
    void WlaczKontrolki(bool wlaczone) override;
    void WlaczAktualizuj(bool wlaczony) override;
    int WybranyWiersz() override;
    void OdswiezSiatki() override;

    void done(int wynik) override;

protected:
    TFormAktualizacjaFirmware(std::unique_ptr<LogikaT> logika, TekstUrzadzenia tekstUrzadzenia,
                              TUkladOknaAktualizacji uklad, QWidget* wlasciciel);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Escape closes the window as its title bar does, but not while an image is being written:
    // a key pressed by mistake must not break off an update (the title bar's close still does).
    void keyPressEvent(QKeyEvent* event) override;

    // Every text anew; the window's own widgets through PrzetlumaczWlasne.
    void Przetlumacz();
    virtual void PrzetlumaczWlasne() {}
    // The program's services behind the window, kept for the window's life and past its logic's.
    void PrzejmijUslugi(std::unique_ptr<TAOdpytywanieProgramu> uslugi) { uslugi_ = std::move(uslugi); }

    QTableWidget* SiatkaUrzadzenia() const { return DrawGrid1; }
    QGroupBox* RamkaUrzadzenia() const { return GroupBox1; }
    QGroupBox* RamkaAktualizacji() const { return GroupBox2; }
    // The window's column: device, images, bar, buttons.
    QVBoxLayout* Uklad() const { return uklad_; }

private:
    // A group box around a new grid.
    QGroupBox* Ramka(const char* styl, QTableWidget*& siatka);
    QTableWidget* Siatka(QWidget* rodzic) const;
    void UlozKolumny(QTableWidget* siatka) const;
    void ButtonWczytajAktClick();

    std::unique_ptr<TAOdpytywanieProgramu> uslugi_;
    std::unique_ptr<LogikaT> logika_;
    TekstUrzadzenia tekstUrzadzenia_;
    TUkladOknaAktualizacji ukladOkna_;
    QGroupBox* GroupBox1 = nullptr;
    QTableWidget* DrawGrid1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QTableWidget* DrawGrid2 = nullptr;
    QProgressBar* CGauge1 = nullptr;
    QPushButton* ButtonAktualizuj = nullptr;
    QPushButton* ButtonWczytajAkt = nullptr;
    QVBoxLayout* uklad_ = nullptr;
    bool zamykanie_ = false;
    // The logic takes the controls away for as long as an image is being written.
    bool wysylanie_ = false;
};
