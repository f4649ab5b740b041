#pragma once
// The errors page: current errors, registered errors with their freeze-frame lines and
// messages in three trees, the selected node's help below them and the clear button.
// TGuiFrameBledy fills the trees from the node lists of TWezlyBledow and only when a list was
// rebuilt, so a selection and its help stay while nothing changes.

#include <QWidget>
#include <memory>

#include "controls/QOZorvLangTranslator.h"
#include "core/NotifyEventList.h"
#include "views/WezlyBledow.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TAVirtualZorv;
class TQOVirtualZorvSource;

class TGuiFrameBledy : public QObject {
public:
    TGuiFrameBledy() = default;
    ~TGuiFrameBledy() override = default;

    void UstawKontrolki(QTreeWidget* aktualne, QTreeWidget* zarejestrowane, QTreeWidget* komunikaty,
                        QPushButton* kasuj, QPlainTextEdit* podpowiedz);
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process();
    bool CzySaBledyAktualne() const;
    bool CzySaKomunikaty() const;
    // The clear button's click: the controller clears its errors, the trees empty at once.
    void ButtonKasujClick();
    // The memo shows the item's help (nothing for an item without data).
    void PokazPodpowiedz(QTreeWidgetItem* item);
    const TWezlyBledow& Wezly() const { return wezly_; }

    TNotifyEventList OnZmianaBledow;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Wypelnij(QTreeWidget* drzewo, const std::vector<TWezel>& wezly);
    void Wyczysc(QTreeWidget* drzewo);
    // A tree with nodes that holds the keyboard shows it on a current node: rebuilt under the
    // keyboard, or reached by a click below its nodes, it would have none until an arrow key.
    void PokazKlawiature(QTreeWidget* drzewo, int wiersz = 0);

    std::shared_ptr<TAVirtualZorv> model_;
    TWezlyBledow wezly_;
    QTreeWidget* aktualne_ = nullptr;
    QTreeWidget* zarejestrowane_ = nullptr;
    QTreeWidget* komunikaty_ = nullptr;
    QPushButton* kasuj_ = nullptr;
    QPlainTextEdit* podpowiedz_ = nullptr;
    bool podlaczono_ = false;
};

class TFrameBledy : public QWidget {
public:
    explicit TFrameBledy(QWidget* parent = nullptr);
    ~TFrameBledy() override;

    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process();
    void SetLanguageFileName(const std::string& plik) { LangTranslator.SetLanguageFileName(plik); }
    TGuiFrameBledy& Gui() { return *gui_; }

    TQOZorvLangTranslator LangTranslator;
    QTreeWidget* BledyAktualne = nullptr;
    QTreeWidget* BledyZarejestrowane = nullptr;
    QTreeWidget* Komunikaty = nullptr;
    QPlainTextEdit* MemoPodpowiedz = nullptr;
    QPushButton* ButtonKasuj = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<TGuiFrameBledy> gui_;
    TQOVirtualZorvSource* zrodlo_ = nullptr;
    std::shared_ptr<TAVirtualZorv> model_;
    QWidget* panelTop_ = nullptr;
    QWidget* panelAktualne_ = nullptr;
    QWidget* panelZarejestrowane_ = nullptr;
    QWidget* panelBottom_ = nullptr;
    QWidget* panelKasuj_ = nullptr;
    QLabel* labelKomunikaty_ = nullptr;
};
