#pragma once
// The injection sequence grid of a generation-11 controller: 8 x 8 tick cells under the
// column numbers (petrol inputs) and beside the row numbers (gas outputs), on a panel that
// turns yellow while the assignment is incomplete. Hidden for older generations.

#include <QGroupBox>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <memory>

#include "views/SekwencjaWtrysku.h"

class QPainter;
class TAVirtualZorv;
class TZorv_v11;

class TSekwencjaCheckBox : public QWidget {
public:
    explicit TSekwencjaCheckBox(QWidget* parent = nullptr);

    // Not owned: the frame's four pictures.
    void SetImageList(const std::array<QPixmap, 4>* lista);
    void SetChecked(bool checked);
    bool IsChecked() const { return stan_.checked; }
    void SetMarked(bool marked);
    void SetEnabled(bool enabled);
    bool GetEnabled() const { return stan_.enabled; }
    int Obrazek() const { return ObrazekKomorki(stan_); }

    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TKomorkaSekwencji stan_;
    const std::array<QPixmap, 4>* lista_ = nullptr;
};

// The grid's background with the two axis titles.
class TPanelSekwencji : public QWidget {
public:
    explicit TPanelSekwencji(QWidget* parent = nullptr);
    void UstawKolor(const QColor& kolor);
    const QColor& Kolor() const { return kolor_; }
    // Bold, and smaller when the title is longer than its side of the panel.
    QFont CzcionkaTytulu(const QString& tekst, bool pionowo) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Centred on the grid where the panel lets it, whole on its side of the panel.
    void RysujTytul(QPainter& g, const QString& tekst, const QColor& kolor, int srodek, bool pionowo);

    QColor kolor_;
};

class TFrameSekwencjaWtrysku : public QWidget {
public:
    static constexpr int kRozmiarKomorki = 20;

    explicit TFrameSekwencjaWtrysku(QWidget* parent = nullptr);
    ~TFrameSekwencjaWtrysku() override;

    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    bool CzyDostepna() const { return model_ != nullptr; }
    // True when it found the sequence or the cylinder count marked (and showed the grid anew).
    bool Process();
    bool SprawdzKompletnosc();
    void SekwencjaCheckBoxClick(int c, int r);
    void FrameResize();

    TSekwencjaCheckBox* Komorka(int c, int r) const { return komorki_.at(c - 1).at(r - 1); }

    QGroupBox* GroupBox = nullptr;
    TPanelSekwencji* Draw3D = nullptr;
    std::array<QPixmap, 4> ImageList1;

private:
    void Pokaz();

    std::shared_ptr<TZorv_v11> model_;
    TLogikaSekwencji logika_;
    std::array<std::array<TSekwencjaCheckBox*, 8>, 8> komorki_{};
    std::array<std::array<QWidget*, 9>, 9> siatka_{};
};
