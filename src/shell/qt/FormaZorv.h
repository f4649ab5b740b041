#pragma once
// What every form and frame of the program offers the brand controller: the model on every
// hand-over, the periodic refresh and the language file. A form also offers its window, so it
// can be registered with the control changer and shown.

#include <memory>
#include <string>

class QWidget;
class TAVirtualZorv;

class TAFormaZorv {
public:
    virtual ~TAFormaZorv() = default;
    virtual QWidget* Okno() = 0;
    virtual void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) = 0;
    virtual void Process() {}
    // The form's translator takes the file (or its own language change runs).
    virtual void SetLanguageFileName(const std::string& plik) = 0;
};
