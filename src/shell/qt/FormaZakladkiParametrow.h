#pragma once
// The parameters tab as the brand controller knows its forms: placed on the main window's
// parameters page, its buttons and captions served by the brand controller and the
// application controller.

#include <memory>
#include <string>

#include "shell/qt/FormaZorv.h"
#include "views/ZakladkaParametrow.h"

class QWidget;
class TFrameTabParametry;
class TKontrolerAplikacji;
class TKontrolerAplikacjiMarki;

class TFormaZakladkiParametrow : public TAFormaZorv, public TAUslugiZakladkiParametrow {
public:
    // Neither controller is owned; both outlive the tab. The frame goes with its page.
    TFormaZakladkiParametrow(QWidget* strona, TKontrolerAplikacji& aplikacja, TKontrolerAplikacjiMarki& marka);
    // The tab's logic goes when the program ends, after the page that showed it.
    ~TFormaZakladkiParametrow() override;
    TFormaZakladkiParametrow(const TFormaZakladkiParametrow&) = delete;
    TFormaZakladkiParametrow& operator=(const TFormaZakladkiParametrow&) = delete;

    QWidget* Okno() override;
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) override;
    void Process() override;
    void SetLanguageFileName(const std::string& plik) override;
    TFrameTabParametry* Frame() const { return frame_; }

    void WczytajUstawieniaZPliku() override;
    void ZapiszUstawieniaDoPliku() override;
    void OdczytajUstawieniaSterownika() override;
    std::string Tekst(const std::string& klucz) override;
    std::string PlikJezyka() override;

private:
    TKontrolerAplikacji& aplikacja_;
    TKontrolerAplikacjiMarki& marka_;
    TFrameTabParametry* frame_ = nullptr;
};
