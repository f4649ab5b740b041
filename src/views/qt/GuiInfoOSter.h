#pragma once
// The controller information window's logic: the working times since the last connection,
// the time to the next service, the grid of recorded events and the serial number. The grid
// and the since-last-connection times are filled once after each connection.

#include <QColor>
#include <array>
#include <memory>

#include "core/ZnacznikZmiany.h"
#include "views/InformacjeSterownika.h"

class QLabel;
class QTableWidget;
class QWidget;
class TAVirtualZorv;
class TAVirtualZorvScalarParam;
class TNotifyEventList;

class TGuiInfoOSter {
public:
    // Subscribes to the application controller's connection event, when given.
    explicit TGuiInfoOSter(TNotifyEventList* onConnected = nullptr);
    virtual ~TGuiInfoOSter();
    TGuiInfoOSter(const TGuiInfoOSter&) = delete;
    TGuiInfoOSter& operator=(const TGuiInfoOSter&) = delete;

    void PodlaczEtykietyCzasuBenzyny(QLabel* h, QLabel* m, QLabel* s);
    void PodlaczEtykietyCzasuGazu(QLabel* h, QLabel* m, QLabel* s);
    void PodlaczEtykietyCzasuPrzegladu(QLabel* h, QLabel* m, QLabel* s);
    // Takes over the grid's drawing and remembers its design width and row height.
    void PodlaczTabele(QTableWidget* grid);
    void PodlaczEtykieteNumeru(QLabel* label);
    // Fails with "error! TFormInfoOSter" for a model not based on generation 2.
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process();
    // The connection event's handler.
    void OnPolaczono();

    EtypKomunikatu RodzajWiersza(int row) const;

private:
    void PokazCzas(const std::array<QLabel*, 3>& etykiety, int h, int m, int s);
    void WypelnijTabele();

    // The service time's mark, asked only while it may be set, and the connected flag: all a
    // quiet tick reads.
    TPytaniaOZmiany pytania_;
    bool polaczono_ = false;
    std::array<EtypKomunikatu, 10> rodzaje_{};
    std::shared_ptr<TAVirtualZorv> model_;
    TAVirtualZorvScalarParam* parCzasPrzegladu_ = nullptr;
    int szerokoscProjektu_ = 0;
    int wysokoscWierszaProjektu_ = 0;
    std::array<QLabel*, 3> czasBenzyny_{};
    std::array<QLabel*, 3> czasGazu_{};
    std::array<QLabel*, 3> czasPrzegladu_{};
    QTableWidget* grid_ = nullptr;
    QLabel* numer_ = nullptr;
    TNotifyEventList* onConnected_ = nullptr;
};
