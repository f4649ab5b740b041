#include "shell/GuiCustomDialogBox.h"

#include "core/AVirtualZorv.h"
#include "core/DialogBox.h"
#include "core/Lang.h"
#include "core/VirtualZorvEvent.h"
#include "generations/v11/Zorv_v11.h"

TGuiCustomDialogBox::TGuiCustomDialogBox(TZrodloKomunikatu zrodlo) : zrodlo_(std::move(zrodlo)) {}

TGuiCustomDialogBox::~TGuiCustomDialogBox() {
    // A model kept alive by the forms must not call a destroyed object.
    if (zdarzenie_ && model_) zdarzenie_->Remove(this, &TGuiCustomDialogBox::OnKomunikatSterownika);
}

void TGuiCustomDialogBox::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    std::shared_ptr<TZorv_v11> v11 = std::dynamic_pointer_cast<TZorv_v11>(model);
    if (v11 != model_ && zdarzenie_ && model_) zdarzenie_->Remove(this, &TGuiCustomDialogBox::OnKomunikatSterownika);
    if (v11 != model_) zdarzenie_ = nullptr;
    model_ = std::move(v11);
    if (!model_ || !zrodlo_) return;
    zdarzenie_ = zrodlo_(*model_);
    // The event refuses an equal handler, so handing the same model again subscribes once.
    if (zdarzenie_) zdarzenie_->Add(this, &TGuiCustomDialogBox::OnKomunikatSterownika);
}

void TGuiCustomDialogBox::OnKomunikatSterownika() { oczekuje_ = true; }

void TGuiCustomDialogBox::Process() {
    if (!oczekuje_) return;
    oczekuje_ = false;
    GetDialogBox()->Show(TDialogBox::mkInformation, _LANG("815"), platform::MB_OK);
}
