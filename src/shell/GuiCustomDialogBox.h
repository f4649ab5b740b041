#pragma once
// Shows a fixed information message ("815") when a connected generation-11 controller asks
// for it. The model's request only marks it; the message is shown on the next periodic
// refresh, outside the decoding, once however many requests came in between.

#include <functional>
#include <memory>

class TAVirtualZorv;
class TVirtualZorvEvent;
class TZorv_v11;

class TGuiCustomDialogBox {
public:
    // The event through which a generation-11 model asks for the message; null when the model
    // offers none.
    using TZrodloKomunikatu = std::function<TVirtualZorvEvent*(TZorv_v11& model)>;

    // The program passes the generation-11 model's request event; without a source no model
    // can ask, and nothing is ever shown.
    explicit TGuiCustomDialogBox(TZrodloKomunikatu zrodlo = {});
    ~TGuiCustomDialogBox();
    TGuiCustomDialogBox(const TGuiCustomDialogBox&) = delete;
    TGuiCustomDialogBox& operator=(const TGuiCustomDialogBox&) = delete;

    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process();

    bool CzyKomunikatOczekuje() const { return oczekuje_; }

private:
    void OnKomunikatSterownika();

    std::shared_ptr<TZorv_v11> model_;
    bool oczekuje_ = false;
    TZrodloKomunikatu zrodlo_;
    TVirtualZorvEvent* zdarzenie_ = nullptr;
};
