#pragma once
// The injector and LED windows and the two panels of the main window, made and put in their
// slots of the forms table: the switch panel on PanelCentralka, the car-state panel on
// PanelStatus4, the LED dialog and the corrections window owned by the main window. A level
// LED of the switch panel opens the LED dialog.

#include <memory>
#include <string>
#include <vector>

#include "shell/qt/FormaZorv.h"

class TFormKorekcjeWtr;
class TFormMain;
class TFormUstawienieLED;
class TKontrolerAplikacjiMarkiOgolny;

// A view seen as one of the program's forms.
template <class T>
class TFormaWidoku : public TAFormaZorv {
public:
    explicit TFormaWidoku(T* widok) : widok_(widok) {}
    QWidget* Okno() override { return widok_; }
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) override { widok_->SetVirtualZorv(std::move(model)); }
    void Process() override { widok_->Process(); }
    void SetLanguageFileName(const std::string& plik) override { widok_->LangTranslator.SetLanguageFileName(plik); }

private:
    T* widok_;
};

struct TDialogiWtrysku {
    // Not owned: the main window owns the views.
    TFormUstawienieLED* ustawienieLED = nullptr;
    TFormKorekcjeWtr* korekcjeWtr = nullptr;
    // The forms the brand controller holds; they go after it forgot them.
    std::vector<std::unique_ptr<TAFormaZorv>> formy;
};

void UmiescDialogiWtrysku(TKontrolerAplikacjiMarkiOgolny& marka, TFormMain& oknoGlowne, TDialogiWtrysku& dialogi);
