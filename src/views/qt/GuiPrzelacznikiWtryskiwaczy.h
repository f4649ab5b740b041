#pragma once
// The row of active gas injectors at the bottom of the indicators: as many injector panels as
// the engine has cylinders (none while a recording plays), and the fuel indication on the
// switches' pictures and the group's caption and font.

#include <QPixmap>
#include <array>
#include <memory>

#include "views/AGuiOscyloskop.h"
#include "views/WskazaniePaliwa.h"

class TAVirtualZorv;
class TQOZorvGroupBox;
class TQOZorvImageSwitch;
class TQOZorvPanel;

class TGuiPrzelacznikiWtryskiwaczy {
public:
    // The two pictures of a hidden template switch.
    struct TWzorObrazkow {
        QPixmap value1;
        QPixmap value2;
    };

    explicit TGuiPrzelacznikiWtryskiwaczy(std::shared_ptr<TAGuiOscyloskop> hub);
    virtual ~TGuiPrzelacznikiWtryskiwaczy();
    TGuiPrzelacznikiWtryskiwaczy(const TGuiPrzelacznikiWtryskiwaczy&) = delete;
    TGuiPrzelacznikiWtryskiwaczy& operator=(const TGuiPrzelacznikiWtryskiwaczy&) = delete;

    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process();

    const TWskazaniePaliwa& Wskazanie() const { return wskazanie_; }

    // Filled by the frame right after construction.
    TQOZorvGroupBox* GroupBoxAktyWtr = nullptr;
    std::array<TQOZorvPanel*, 8> Panele{};
    std::array<TQOZorvImageSwitch*, 8> Przelaczniki{};
    TWzorObrazkow WzorPodgrzewany;
    TWzorObrazkow WzorOproznianie;

private:
    void OnOtwarciePliku();
    void OnZamknieciePliku();
    void Widocznosc(int widoczne);
    void Rysuj(unsigned char stan);

    std::shared_ptr<TAVirtualZorv> model_;
    std::shared_ptr<TAGuiOscyloskop> hub_;
    TWskazaniePaliwa wskazanie_;
};
