#pragma once
// The two status-bar panels with logic of their own: the controller's firmware description,
// and the connection state by text and colour, which connects or disconnects when clicked.

#include <QColor>
#include <QPointer>
#include <memory>

#include "shell/qt/VCLControlWrapper.h"

class QLabel;
class QWidget;
class TAAplikacjaGui;
class TAMenuPortow;
class TAVirtualZorv;

class TGuiPanelStatusZorvVer {
public:
    virtual ~TGuiPanelStatusZorvVer() = default;
    void SetPanel(QLabel* panel) { panel_ = panel; }
    // The caption changes only here, with each model.
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);

private:
    QPointer<QLabel> panel_;
    std::shared_ptr<TAVirtualZorv> model_;
};

class TGuiStatusPolaczenia {
public:
    // Neither is owned; both outlive the panel's logic.
    TGuiStatusPolaczenia(TAAplikacjaGui& aplikacja, TAMenuPortow* menuPortow);
    virtual ~TGuiStatusPolaczenia();
    TGuiStatusPolaczenia(const TGuiStatusPolaczenia&) = delete;
    TGuiStatusPolaczenia& operator=(const TGuiStatusPolaczenia&) = delete;

    void UstawKontrolki(QWidget* kolor, QWidget* tekst);
    void PokazRozlaczono() { Pokaz(0); }
    void PokazLaczenie() { Pokaz(1); }
    void PokazPolaczono() { Pokaz(2); }
    // Shows the state again: the language may have changed.
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void KlikniecieStatusu(QWidget* sender);

    int Stan() const { return stan_; }

private:
    void Pokaz(int stan);

    TAAplikacjaGui& aplikacja_;
    TAMenuPortow* menuPortow_;
    TVCLControlWrapper kolor_;
    TVCLControlWrapper tekst_;
    std::shared_ptr<TAVirtualZorv> model_;
    QColor zwykly_;
    int stan_ = 0;
};
