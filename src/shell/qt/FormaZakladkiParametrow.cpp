/*
 * Wraps the parameters frame as a form. The constructor makes the frame on the given page. The
 * form's own calls pass straight to the frame. The frame's service calls for settings files,
 * controller settings, captions and the language file go on to the brand controller or the
 * application controller.
 */
#include "shell/qt/FormaZakladkiParametrow.h"

#include <QVBoxLayout>
#include <QWidget>

#include "shell/KontrolerAplikacji.h"
#include "shell/KontrolerAplikacjiMarki.h"
#include "views/qt/FrameTabParametry.h"
#include "views/qt/GuiFrameParametry.h"

TFormaZakladkiParametrow::TFormaZakladkiParametrow(QWidget* strona, TKontrolerAplikacji& aplikacja,
                                                   TKontrolerAplikacjiMarki& marka)
    : aplikacja_(aplikacja), marka_(marka) {
    // A page without a layout gets a margin-free vertical one before the frame is made on it. A
    // layout already there is kept, and a null page is skipped.
    if (strona && !strona->layout()) (new QVBoxLayout(strona))->setContentsMargins(0, 0, 0, 0);
    frame_ = new TFrameTabParametry(strona, *this);
}

// Resets the holder that GuiFrameParametry() returns; frame_ is not deleted here.
TFormaZakladkiParametrow::~TFormaZakladkiParametrow() { GuiFrameParametry().reset(); }

QWidget* TFormaZakladkiParametrow::Okno() { return frame_; }
void TFormaZakladkiParametrow::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    frame_->SetVirtualZorv(std::move(model));
}
void TFormaZakladkiParametrow::Process() { frame_->Process(); }
void TFormaZakladkiParametrow::SetLanguageFileName(const std::string& plik) { frame_->SetLanguageFileName(plik); }
void TFormaZakladkiParametrow::WczytajUstawieniaZPliku() { marka_.WczytajUstawieniaZPliku(); }
void TFormaZakladkiParametrow::ZapiszUstawieniaDoPliku() { marka_.ZapiszUstawieniaDoPliku(); }
void TFormaZakladkiParametrow::OdczytajUstawieniaSterownika() { aplikacja_.OdczytajUstawieniaSterownika(); }
std::string TFormaZakladkiParametrow::Tekst(const std::string& klucz) { return marka_.Translate(klucz); }
std::string TFormaZakladkiParametrow::PlikJezyka() { return aplikacja_.GetPlikJezyka(); }
