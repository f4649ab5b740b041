#pragma once
// The logic of the RPM-correction page: the map chart's correction map (26 injection-time
// columns by 13 RPM rows, -50..+50 %) shown as a grid in the 27-colour scale, with the
// engine's working point, clipboard copy and paste, value changes through the shared map,
// axis header edits (generation 4 and later), per-cell adaptation locks (generation 7 and
// later, parameter 1230) and clearing. The map belongs to the map chart, which writes it to
// the controller; this page only edits it.

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <memory>

#include "core/AVirtualZorv.h"
#include "core/NotifyEventList.h"
#include "core/ZnacznikZmiany.h"
#include "maps/EditableMap.h"
#include "maps/SiatkaKorekcjiObrotow.h"
#include "maps/qt/SiatkaKorekcji.h"
#include "maps/qt/StanKlawisza.h"
#include "platform/IniFile.h"

class TVZPar_template3DMap;
class TKontrolerZorv_v2;
class TKontrolerZorv_v4;

class TGuiKorekcjaOdObrotow {
public:
    struct TWidoki {
        QWidget* Frame = nullptr;
        TSiatkaKorekcji* StringGrid = nullptr;
        QCheckBox* CheckBoxZmieniajSasiednie = nullptr;
        QCheckBox* CheckBoxWyswietlWartosci = nullptr;
        QPushButton* ButtonKasujMape = nullptr;
    };
    // Where the correction map is found: the map chart's, null while there is none.
    using TZrodloMapy = std::function<TEditableMap_v2*()>;

    // onConnected: the application controller's list; the grid is repainted on every connection.
    TGuiKorekcjaOdObrotow(const TWidoki& widoki, TZrodloMapy zrodloMapy, TNotifyEventList* onConnected);
    virtual ~TGuiKorekcjaOdObrotow();
    TGuiKorekcjaOdObrotow(const TGuiKorekcjaOdObrotow&) = delete;
    TGuiKorekcjaOdObrotow& operator=(const TGuiKorekcjaOdObrotow&) = delete;

    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process();
    // Section "FormRPMCorrection": "ChangeNeighbour" and "ShowValues", both true by default.
    void WczytajUstawienia(platform::TIniFile* ini);
    void ZapiszUstawienia(platform::TIniFile* ini);

    // What the grid's hooks and controls call.
    bool KlawiszWSiatce(int key, Qt::KeyboardModifiers modifiers);
    void MyszWSiatce(int c, int r, Qt::MouseButton button, QPoint global);
    void RysujKomorke(QPainter& painter, const QRect& rect, int c, int r, bool selected, bool focused);
    void KasujMape();
    void WlaczAutoAdaptacje();
    void WylaczAutoAdaptacje();
    void EdytujNaglowek(int c, int r);
    // Called with bezNadawcy by Enter and by a resize, without it when the editor loses focus.
    void ZakonczEdycjeNaglowka(bool bezNadawcy);
    // The editor's own flag, set when an edit opens and cleared when it is finished or hidden by
    // the grid. Not Qt's isVisible(): a page hidden by a view or tab switch hides the editor
    // on screen before it loses the keyboard, and that loss must still finish the edit.
    bool CzyEdycjaNaglowka() const;
    void DopasujRozmiar();

    const TSiatkaKorekcjiObrotow& Siatka() const { return siatka_; }
    QLineEdit* EdytorNaglowka() const { return edytor_; }
    QMenu* Menu() const { return menu_; }
    bool CzyWidokHome() const { return widokHome_; }
    bool CzyMalaCzcionkaNaglowkow() const { return malaCzcionka_; }
    double Odchylka() const { return odchylka_; }

private:
    void OdswiezSiatkeZMapy();
    void PrzepiszSiatkeDoMapy();
    void ZmienWartosci(int key, bool shift);
    void UstawBlokady(bool zablokowana);
    void AktualizujKursor();
    void WczytajOsCzasu();
    void WczytajOsObrotow();
    void OnPolaczono();
    bool CzyUkrycNajnizszyWiersz() const;
    TKontrolerZorv_v4* KontrolerV4() const;

    TWidoki widoki_;
    TZrodloMapy zrodloMapy_;
    TNotifyEventList* onConnected_;
    bool zainicjowany_ = false;
    std::shared_ptr<TAVirtualZorv> VirtualZorv;
    TKontrolerZorv_v2* kontroler_ = nullptr;
    TAVirtualZorvScalarParam* ParCzasWtrysku = nullptr;
    TAVirtualZorvScalarParam* ParObroty = nullptr;
    TAVirtualZorvScalarParam* ParZaworLPG = nullptr;
    TVZPar_template3DMap* ParMapaBenz = nullptr;
    TVZPar_template3DMap* ParMapaGaz = nullptr;
    TAVirtualZorvScalarParam* ParOdchylka = nullptr;
    TAVirtualZorvScalarParam* ParOdchylkaPoprawna = nullptr;
    TAVirtualZorvScalarParam* ParOsCzasu = nullptr;
    TAVirtualZorvScalarParam* ParOsObrotow = nullptr;
    TAVirtualZorvScalarParam* ParBlokady = nullptr;
    TEditableMap_v2* mapa_ = nullptr;
    TSiatkaKorekcjiObrotow siatka_;
    bool malaCzcionka_ = false;
    std::unique_ptr<TStanKlawisza> home_;
    bool widokHome_ = false;
    bool odchylkaPoprawna_ = false;
    double odchylka_ = 0;
    QMenu* menu_ = nullptr;
    QAction* menuWlacz_ = nullptr;
    QAction* menuWylacz_ = nullptr;
    QLineEdit* edytor_ = nullptr;
    QPointer<QObject> utrataFokusu_;
    bool oddajeKlawiature_ = false;
    int edytowanaKolumna_ = 0, edytowanyWiersz_ = 0;
    TPytaniaOZmiany pytania_;
};
