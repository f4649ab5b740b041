#pragma once
// The language menu: one checkable item per language file of the program's "Lang" folder,
// captioned with the language's own name; picking one switches the whole program to it.
// Rebuilt on every model hand-over, when the controller's language rules apply too.

#include <QObject>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "shell/RegulyMenuJezykow.h"

class QAction;
class QActionGroup;
class QMenu;
class TAAplikacjaGui;
class TAVirtualZorv;

class TGuiLanguageMenu : public QObject {
public:
    // programFolder with a trailing '/'; the application controller is not owned.
    TGuiLanguageMenu(TAAplikacjaGui& aplikacja, std::string katalogProgramu, std::string wersjaProgramu);
    ~TGuiLanguageMenu() override;

    void UstawMenu(QMenu* menu) { menu_ = menu; }
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Zbuduj();
    void WybierzJezyk(int indeks);
    void ZaznaczJezyk(const std::string& jezyk);

    const std::vector<TPozycjaMenuJezyka>& Pozycje() const { return pozycje_; }
    std::vector<QAction*> Akcje() const;

protected:
    // What the model's controller logic says of languages (nothing without one).
    virtual TStanJezykaSterownika Stan() const;

private:
    TAAplikacjaGui& aplikacja_;
    std::string katalog_;
    std::string wersja_;
    QPointer<QMenu> menu_;
    QActionGroup* grupa_ = nullptr;
    std::vector<TPozycjaMenuJezyka> pozycje_;
    // The "841" list told last: every hand-over rebuilds the menu, the same files are told once.
    std::string ostrzezenie_;
    std::shared_ptr<TAVirtualZorv> model_;
};
