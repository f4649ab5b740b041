#include "WidokiProgramu.h"

#include <QFrame>
#include <QVBoxLayout>

#include "shell/qt/AplikacjaGui.h"
#include "shell/qt/FormMain.h"
#include "shell/qt/FormaZorv.h"
#include "shell/qt/KontrolerAplikacjiMarkiOgolny.h"
#include "views/qt/FormBledyOBD.h"
#include "views/qt/FormRamkaZamrozona.h"
#include "views/qt/FrameBledy.h"

namespace {

// A form of the views as the brand controller sees it; it goes with the window it serves.
template <class TOkno>
class TFormaWidoku : public QObject, public TAFormaZorv {
public:
    explicit TFormaWidoku(TOkno* okno) : QObject(okno), okno_(okno) {}
    QWidget* Okno() override { return okno_; }
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) override { okno_->SetVirtualZorv(std::move(model)); }
    void Process() override { okno_->Process(); }
    void SetLanguageFileName(const std::string& plik) override { okno_->SetLanguageFileName(plik); }

protected:
    TOkno* okno_;
};

// The errors page also tells the main window what its tab shows.
class TFormaBledow : public TFormaWidoku<TFrameBledy>, public TAWidokBledow {
public:
    // The frame and its event list go together with this object, which is the frame's child.
    explicit TFormaBledow(TFrameBledy* frame) : TFormaWidoku(frame) {
        frame->Gui().OnZmianaBledow.Add(this, &TFormaBledow::Zmiana);
    }
    bool CzySaKomunikaty() override { return okno_->Gui().CzySaKomunikaty(); }
    bool CzySaBledyAktualne() override { return okno_->Gui().CzySaBledyAktualne(); }

private:
    void Zmiana(platform::TObject*) { OnZmiana.Fire(nullptr); }
};

QWidget* PanelStrony(TFormMain& okno, const char* nazwa) {
    auto* panel = okno.findChild<QFrame*>(nazwa);
    if (!panel->layout()) {
        auto* uklad = new QVBoxLayout(panel);
        uklad->setContentsMargins(0, 0, 0, 0);
    }
    return panel;
}

}  // namespace

void UtworzWidoki(TKontrolerAplikacjiMarkiOgolny& marka, TFormMain& okno) {
    QWidget* panelBledow = PanelStrony(okno, "Panel4");
    auto* frameBledy = new TFrameBledy(panelBledow);
    panelBledow->layout()->addWidget(frameBledy);
    auto* bledy = new TFormaBledow(frameBledy);
    marka.UstawForme(EForma::FrameBledy, bledy);
    okno.UstawWidokBledow(bledy);

    // The freeze-frame window is the OBD window's own: it opens over it and goes with it.
    auto* bledyOBD = new TFormBledyOBD(&okno);
    marka.UstawForme(EForma::RamkaZamrozona, new TFormaWidoku<TFormRamkaZamrozona>(&bledyOBD->Ramka()));
    marka.UstawForme(EForma::BledyOBD, new TFormaWidoku<TFormBledyOBD>(bledyOBD));
}
