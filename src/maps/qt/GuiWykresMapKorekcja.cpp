// The map chart's RPM correction surface: binding, read-back and write-back of the correction
// map, its axes, colours, selection outline and the two 3D cursors; then the keys and the
// mouse that edit it, and what is drawn over the chart (mouse box, guide lines, legend, the
// collection conditions' hatch and bars).

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "chart/Canvas3D.h"
#include "chart/ChartWidget.h"
#include "core/DialogBox.h"
#include "core/Lang.h"
#include "core/VZPar_template3DMap.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "generations/v4/KontrolerZorv_v4.h"
#include "maps/IndeksKoloru.h"
#include "maps/PowierzchniaKorekcji.h"
#include "maps/qt/GuiWykresMap.h"
#include "platform/MessageBox.h"

namespace {

// Cells are stored row by row, kKolumny to a row, so cell n sits in column n % kKolumny and row n
// / kKolumny; the editable map, the surface series and the parameter all use this order.
constexpr int kKolumny = mapy::kKolumnyKorekcji;
constexpr int kWiersze = mapy::kWierszeKorekcji;
constexpr int kKomorki = kKolumny * kWiersze;
// RPM step between rows on the default row axis: row 0 is at 0 RPM, row 6 at 3000 RPM.
constexpr double kKrokObrotow = 500;
// Where the map cursor starts: 10 ms at 3000 RPM.
constexpr double kStartX = 10, kStartZ = 3000;
// Below this rotation the RPM labels are drawn first, so the surface covers the hidden ones.
constexpr double kGranicaObrotu = 344;

// Key codes the key handlers compare against; KodKlawisza produces them from Qt keys.
constexpr int VK_SPACE = 32, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_DELETE = 46;

// Any key not listed gives 0, which matches no case in the handlers. Without Ctrl it still begins
// or ends the selection's extension in OnKlawiszMapy3D.
int KodKlawisza(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Delete: return VK_DELETE;
        case Qt::Key_Space: return VK_SPACE;
        default: return 0;
    }
}

// Null widgets are skipped, so indicators that were never created can be shown or hidden without
// checks.
void Pokaz(QWidget* w, bool visible) {
    if (w) w->setVisible(visible);
}

// Default column axis 0, 1, …, kKolumny-1, used until the controller's axis tables are read.
std::vector<double> OsIndeksow() {
    std::vector<double> os(kKolumny);
    for (int q = 0; q < kKolumny; ++q) os[static_cast<size_t>(q)] = q;
    return os;
}

// Default row axis 0, 500, 1000, … kKrokObrotow * (kWiersze-1).
std::vector<double> OsObrotow() {
    std::vector<double> os(kWiersze);
    for (int r = 0; r < kWiersze; ++r) os[static_cast<size_t>(r)] = kKrokObrotow * r;
    return os;
}

// The chart widget's leaving mouse: the box under it goes.
class TFiltrWyjscia : public QObject {
public:
    explicit TFiltrWyjscia(std::function<void()> f) : f_(std::move(f)) {}
    // The filter calls the callback and returns the base class result, so the Leave event is not
    // consumed and the widget still receives it.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Leave && f_) f_();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> f_;
};

}  // namespace

// ---------------------------------------------------------------- binding and read-back

bool TGuiWykresMap::PowierzchniaKorekcjiWidoczna() const {
    // False when there is no view changer, when the 3D view is off or when the correction map is
    // hidden; mouse box and surface clicks depend on this.
    return ZmieniaczWidoku3D && ZmieniaczWidoku3D->CzyWidok3D() && ZmieniaczWidoku3D->CzyMapaKorekcjiWidoczna();
}

void TGuiWykresMap::PodlaczMapeKorekcji() {
    // A rebind clears any pending skip, so the next reported change of the map is read back.
    PominOdczytMapyKorekcji = false;
    if (Wykres3DWskaznik) {
        // The cursor series gets exactly one point, because AktualizujKursory and the Space key
        // only move point 0 of a non-empty series.
        Wykres3DWskaznik->Clear();
        Wykres3DWskaznik->AddXYZ(1, 2, 500);
    }
    // Yields null when there is no VirtualZorv or the lookup leaves the pointer unset; each use
    // below checks for null.
    auto skalarny = [this](int numer) {
        TAVirtualZorvScalarParam* p = nullptr;
        if (VirtualZorv) VirtualZorv->GetScalarParam(numer, &p);
        return p;
    };
    ParCzasWtrBenz1Korekcji = skalarny(1001);
    ParObrotyKorekcji = skalarny(1030);
    ParTabAdrMapyKorekcjiWtr = skalarny(705);
    ParTabAdrMapyKorekcjiObr = skalarny(706);
    ParMapaKorekcji = skalarny(1210);
    // A map shorter than the grid cannot be shown cell for cell.
    if (ParMapaKorekcji && ParMapaKorekcji->GetValueCount() < kKomorki) ParMapaKorekcji = nullptr;
    // The surface is rebuilt with kKomorki points in row order, at index X and default RPM Z with
    // height 1; UstawOsieMapyKorekcji may then move them onto the controller's axes.
    if (Wykres3DMapaKorekcji) {
        Wykres3DMapaKorekcji->Clear();
        for (int i = 0; i < kWiersze; ++i)
            for (int j = 0; j < kKolumny; ++j) Wykres3DMapaKorekcji->AddXYZ(j, 1, kKrokObrotow * i);
    }
    // Axes first, so the cursor's start point (10, 3000) is placed in the axes now in force, and
    // the colours are computed on the final heights.
    UstawOsieMapyKorekcji();
    MapaKorekcji.SetCursorAt(kStartX, kStartZ);
    RysujZGreyOut();
}

void TGuiWykresMap::RysujZGreyOut() {
    // Whether the surface is greyed is read before the restore, because RestoreColors ends the
    // greyed look.
    const bool szary = !SzarzenieMapyKorekcji.IsNotGreyed();
    SzarzenieMapyKorekcji.RestoreColors();
    // The surface is recoloured on its real colours, and SaveColors keeps them as the colours a
    // later RestoreColors brings back; without it a restore would show the colours from before
    // this draw.
    RysujMapeKorekcji();
    SzarzenieMapyKorekcji.SaveColors();
    if (szary) SzarzenieMapyKorekcji.GreyOut();
}

void TGuiWykresMap::OdczytajMapeKorekcji() {
    // Reacts only when the map parameter has reported a change since the last poll.
    if (pytania_.Zmieniony(ParMapaKorekcji)) {
        if (!PominOdczytMapyKorekcji) {
            // The axes stay those last read: cursor, nearest point and mouse box keep working
            // in ms and RPM on models that carry axis tables.
            const std::vector<double>& osX = OsKolumnKorekcji.size() == kKolumny ? OsKolumnKorekcji : OsIndeksow();
            const std::vector<double>& osZ = OsWierszyKorekcji.size() == kWiersze ? OsWierszyKorekcji : OsObrotow();
            // Each cell takes its column's X and row's Z from the axes chosen above; for example
            // row 2, column 3 is point 2*kKolumny+3.
            for (int i = 0; i < kWiersze; ++i)
                for (int k = 0; k < kKolumny; ++k) {
                    TEditableMapPoint* p = MapaKorekcji.GetPoint(kKolumny * i + k);
                    p->SetX(osX[static_cast<size_t>(k)]);
                    p->SetValue(ParMapaKorekcji->GetValueAt(static_cast<unsigned>(kKolumny * i + k)));
                    p->SetZ(osZ[static_cast<size_t>(i)]);
                }
            // The map's listeners are told of the whole reload at once, then the surface is
            // redrawn with the grey state kept.
            MapaKorekcji.FireChanged();
            RysujZGreyOut();
        }
        // Our own write's report is not read back, and no write is left pending.
        TimerZapisuMapyKorekcji.SetEnabled(false);
        PominOdczytMapyKorekcji = false;
    }
    // The cursor follows either input: injection time gives X, RPM gives Z.
    if (pytania_.Zmieniony(ParCzasWtrBenz1Korekcji) || pytania_.Zmieniony(ParObrotyKorekcji)) AktualizujKursory();
    // Axes are re-read only when both address tables are bound and one of them changed.
    if (ParTabAdrMapyKorekcjiWtr && ParTabAdrMapyKorekcjiObr &&
        (pytania_.Zmieniony(ParTabAdrMapyKorekcjiWtr) || pytania_.Zmieniony(ParTabAdrMapyKorekcjiObr)))
        UstawOsieMapyKorekcji();
}

void TGuiWykresMap::UstawOsieMapyKorekcji() {
    // Starts from the index axes; only a v4 controller can replace them.
    std::vector<double> osX = OsIndeksow(), osZ = OsObrotow();
    // Null for a missing model or controller and for controllers that are not v4; then the index
    // axes stay and the series is not moved.
    auto* v4 = dynamic_cast<TKontrolerZorv_v4*>(ModelV2 ? ModelV2->GetKontroler() : nullptr);
    if (v4) {
        try {
            std::vector<double> x = v4->PobierzPunktyMapyKorekcjiWtr();
            std::vector<double> z = v4->PobierzPunktyMapyKorekcjiObr();
            // Only the first kKolumny and kWiersze entries are used; shorter tables leave the
            // index axes in place.
            if (x.size() >= kKolumny && z.size() >= kWiersze) {
                osX.assign(x.begin(), x.begin() + kKolumny);
                osZ.assign(z.begin(), z.begin() + kWiersze);
            }
        } catch (const std::exception&) {
            // Tables not read yet: the index axes serve until they are.
        }
        // The series is moved only when it holds the full grid; its heights are kept. For example
        // n = kKolumny+2 takes column 2's X and row 1's Z.
        if (Wykres3DMapaKorekcji && Wykres3DMapaKorekcji->Count() >= kKomorki)
            for (int n = 0; n < kKomorki; ++n)
                Wykres3DMapaKorekcji->SetXYZ(n, osX[static_cast<size_t>(n % kKolumny)], Wykres3DMapaKorekcji->YValue(n),
                                             osZ[static_cast<size_t>(n / kKolumny)]);
    }
    // Kept for OdczytajMapeKorekcji, UstawOdniesienieKorekcji and the mouse box, which work in
    // these units.
    OsKolumnKorekcji = osX;
    OsWierszyKorekcji = osZ;
    // The editable points take the new axes and the parameter's current values, so map and surface
    // agree after an axis change.
    if (ParMapaKorekcji) {
        for (int n = 0; n < kKomorki; ++n) {
            TEditableMapPoint* p = MapaKorekcji.GetPoint(n);
            p->SetX(osX[static_cast<size_t>(n % kKolumny)]);
            p->SetValue(ParMapaKorekcji->GetValueAt(static_cast<unsigned>(n)));
            p->SetZ(osZ[static_cast<size_t>(n / kKolumny)]);
        }
    }
    // The RPM scale moves to the new edge of the map.
    UstawSkaleObrotow();
}

// Each column's reference is the Mnoznik curve's value at the curve point XToIndex returns for
// that column's X, clamped to the curve's index range; an index of -1 uses the first point and an
// index of Count uses the last.
void TGuiWykresMap::UstawOdniesienieKorekcji() {
    std::vector<double> odniesienie(kKolumny);
    for (int q = 0; q < kKolumny; ++q) {
        const double x = OsKolumnKorekcji.size() == kKolumny ? OsKolumnKorekcji[static_cast<size_t>(q)] : q;
        const int i = std::clamp(Mnoznik->XToIndex(x), 0, Mnoznik->GetCount() - 1);
        odniesienie[static_cast<size_t>(q)] = Mnoznik->GetValue(i);
    }
    // A new curve changes the heights only: the percentages are the controller's already, so
    // a pending write keeps its time and none is started.
    UstawianieOdniesienia = true;
    MapaKorekcji.SetReferencePoints(odniesienie);
    UstawianieOdniesienia = false;
}

// The RPM labels and their line stand at the map's right edge. In the correction view that is the
// map's largest X, with Y at the last Mnoznik value; otherwise it is the bottom axis maximum with
// Y 0. Each point keeps its own Z.
void TGuiWykresMap::UstawSkaleObrotow() {
    if (!ChartMap) return;
    double x = 0, y = 0;
    if (WidokMapyKorekcji) {
        x = MapaKorekcji.GetMaxX();
        y = Mnoznik->GetCount() > 0 ? Mnoznik->GetValue(Mnoznik->GetCount() - 1) : 0;
    } else {
        x = ChartMap->BottomAxis().Maximum();
    }
    if (Wykres3DOsZLabel) {
        Wykres3DOsZLabel->EditLook().marks.leftMargin = 70;
        for (int i = 0; i < Wykres3DOsZLabel->Count(); ++i) Wykres3DOsZLabel->SetXYZ(i, x, y, Wykres3DOsZLabel->ZValue(i));
    }
    if (Wykres3DOsZLinia)
        for (int i = 0; i < Wykres3DOsZLinia->Count(); ++i) Wykres3DOsZLinia->SetXYZ(i, x, y, Wykres3DOsZLinia->ZValue(i));
}

// Delegates the lookup to maps::IndeksKoloru with the same arguments.
int TGuiWykresMap::IndeksKoloru(const std::vector<chart::TColor>& colours, double value, double max, double min) {
    return maps::IndeksKoloru(colours, value, max, min);
}

void TGuiWykresMap::RysujMapeKorekcji() {
    chart::TSurfaceSeries* s = Wykres3DMapaKorekcji;
    // Nothing is drawn until the series holds the full grid and a colour scale exists.
    if (!s || s->Count() < kKomorki || SkalaKolorow.empty()) return;
    const bool szary = !SzarzenieMapyKorekcji.IsNotGreyed();
    // A greyed surface is recoloured on its real colours and greyed again afterwards, so the new
    // colours are not lost under the grey.
    if (szary) SzarzenieMapyKorekcji.RestoreColors();
    // Colour indices are shifted by -h so the smoothing works on levels around zero. For example,
    // with 11 colours h = 5, index 5 becomes level 0, and after smoothing level+h is clamped to
    // 0..10.
    const int h = static_cast<int>(SkalaKolorow.size()) / 2;
    std::vector<int> poziomy(static_cast<size_t>(kKomorki));
    for (int i = 0; i < kKomorki; ++i)
        poziomy[static_cast<size_t>(i)] =
            IndeksKoloru(SkalaKolorow, MapaKorekcji.GetValue(i), MapaKorekcji.GetValueMax(), MapaKorekcji.GetValueMin()) - h;
    // Levels are smoothed by mapy::WygladzPoziomy, given the row width so neighbours are found in
    // the grid.
    const std::vector<int> gladkie = mapy::WygladzPoziomy(poziomy, kKolumny);
    for (int i = 0; i < kKomorki; ++i) {
        s->SetY(i, MapaKorekcji.GetCell(i));
        s->SetValueColor(i, SkalaKolorow[static_cast<size_t>(std::clamp(gladkie[static_cast<size_t>(i)] + h, 0, 2 * h))]);
    }
    if (szary) SzarzenieMapyKorekcji.GreyOut();
    // The map cursor's height is read from the cells, so it is placed again after the heights
    // change.
    AktualizujKursory();
}

void TGuiWykresMap::RysujZaznaczenie() {
    if (!Wykres3DZaznaczenie) return;
    // The outline comes as map points, and each keeps its index so its height can be read from the
    // cells.
    std::vector<TEditableMapPoint*> obrys = MapaKorekcji.GetSelectionOutline();
    std::vector<mapy::TPunktObrysu> punkty;
    std::vector<int> indeksy;
    for (TEditableMapPoint* p : obrys) {
        punkty.push_back({p->GetX(), p->GetZ()});
        indeksy.push_back(p->GetIndex());
    }
    mapy::ZamknijObrys(punkty);
    if (punkty.size() > indeksy.size() && !indeksy.empty()) indeksy.push_back(indeksy.front());
    // The outline series is rebuilt on every selection or cell change.
    Wykres3DZaznaczenie->Clear();
    for (size_t k = 0; k < punkty.size(); ++k)
        Wykres3DZaznaczenie->AddXYZ(punkty[k].x, MapaKorekcji.GetCell(indeksy[k]), punkty[k].z);
}

void TGuiWykresMap::AktualizujKursory() {
    const double maxX = MapaKorekcji.GetMaxX(), maxZ = MapaKorekcji.GetMaxZ();
    if (Wykres3DWskaznik && Wykres3DWskaznik->Count() > 0) {
        // A missing parameter counts as 0; OgraniczDoMapy keeps the cursor within the map's
        // extent.
        const double x = mapy::OgraniczDoMapy(ParCzasWtrBenz1Korekcji ? ParCzasWtrBenz1Korekcji->GetValue() : 0, maxX);
        const double z = mapy::OgraniczDoMapy(ParObrotyKorekcji ? ParObrotyKorekcji->GetValue() : 0, maxZ);
        // The cursor stands 0.001 above the surface height at its cell.
        Wykres3DWskaznik->SetXYZ(0, x, MapaKorekcji.GetCellAt(x, z) + 0.001, z);
    }
    // The operating-point cursors on the petrol and gas charts are moved only when the 3D view is
    // the chosen one.
    if (!ChartMap || !ZmieniaczWidoku3D->CzyWybrany3D()) return;
    // A non-finite value goes to the axis minimum. Clamping between the smaller and larger end
    // also works for a reversed axis: on 0..100, 150 gives 100 and NaN gives 0.
    auto ogranicz = [](double v, const chart::TChartAxis& os) {
        if (!std::isfinite(v)) v = os.Minimum();
        return std::clamp(v, std::min(os.Minimum(), os.Maximum()), std::max(os.Minimum(), os.Maximum()));
    };
    const chart::TChartAxis &dol = ChartMap->BottomAxis(), &lewa = ChartMap->LeftAxis(), &glebia = ChartMap->DepthAxis();
    // Manifold pressure is converted by Cisnienie and scaled by 100 before it is clamped to the
    // bottom axis.
    const double X = ogranicz(ParCisnienieWKolektorze2 ? Cisnienie(ParCisnienieWKolektorze2->GetValue()) * 100 : 0, dol);
    const double Y = ogranicz(ParCzasWtrBenz1 ? ParCzasWtrBenz1->GetValue() : 0, lewa);
    const double Z = ogranicz(ParObroty ? ParObroty->GetValue() : 0, glebia);
    // Petrol and gas cursors always share the same point.
    for (chart::TPoint3DSeries* s : {WykresMapaBenz_3Dwskaznik, WykresMapaGaz_3Dwskaznik})
        if (s && s->Count() > 0) s->SetXYZ(0, X, Y, Z);
    // Sets the two ends of a guide line; series with fewer than two points are left alone.
    auto dwa = [](chart::TPoint3DSeries* s, double x0, double y0, double z0, double x1, double y1, double z1) {
        if (!s || s->Count() < 2) return;
        s->SetXYZ(0, x0, y0, z0);
        s->SetXYZ(1, x1, y1, z1);
    };
    // Each guide line runs the full length of one axis through the cursor point.
    dwa(WykresMapa_3DwskaznikX, dol.Minimum(), Y, Z, dol.Maximum(), Y, Z);
    dwa(WykresMapa_3DwskaznikY, X, lewa.Minimum(), Z, X, lewa.Maximum(), Z);
    dwa(WykresMapa_3DwskaznikZ, X, Y, glebia.Minimum(), X, Y, glebia.Maximum());
}

// An edit only triggers the refresh timer; the redraw runs in OnOdswiezenieMapyKorekcji when the
// timer fires.
void TGuiWykresMap::OdswiezMapeKorekcji(platform::TObject*) { OdswiezanieMapyKorekcji.Trigger(); }
void TGuiWykresMap::OdswiezZaznaczenie(platform::TObject*) { OdswiezanieZaznaczenia.Trigger(); }

// Disabling before enabling restarts the countdown, so the write runs only once edits pause for
// the timer's interval.
void TGuiWykresMap::OnEdycjaMapyKorekcji(platform::TObject*) {
    if (UstawianieOdniesienia) return;
    TimerZapisuMapyKorekcji.SetEnabled(false);
    TimerZapisuMapyKorekcji.SetEnabled(true);
}

void TGuiWykresMap::OnTimerZapisuMapyKorekcji(platform::TObject*) {
    // The flag is set before writing, so OdczytajMapeKorekcji takes this write's change report
    // without reloading the map over the edits.
    TimerZapisuMapyKorekcji.SetEnabled(false);
    PominOdczytMapyKorekcji = true;
    if (!ParMapaKorekcji) return;
    // Every cell is written, in the same row order the map uses.
    for (int n = 0; n < kKomorki; ++n) ParMapaKorekcji->SetValueAt(static_cast<unsigned>(n), MapaKorekcji.GetValue(n));
}

void TGuiWykresMap::OnPrzyciskKasujMapeOdObrotow(platform::TObject*) {
    // The controller's map is cleared only on a Yes answer and with a model and controller
    // present.
    const int odpowiedz = GetDialogBox()->Show(TDialogBox::mkQuestion, _LANG("486"), platform::MB_YESNO | 0x100);
    if (odpowiedz == platform::IDYES && ModelV2 && ModelV2->GetKontroler()) ModelV2->GetKontroler()->KasujMapeKorekcjiOdObrotow();
    // Whatever the answer, switching the button to checkable and back clears any checked look it
    // kept from the click.
    if (ButtonKasujMapeOdObrotow) {
        ButtonKasujMapeOdObrotow->setCheckable(true);
        ButtonKasujMapeOdObrotow->setChecked(false);
        ButtonKasujMapeOdObrotow->setCheckable(false);
    }
}

// ---------------------------------------------------------------- keys

void TGuiWykresMap::OnKlawiszMapy3D(platform::TObject*, int& key, bool shift, bool ctrl) {
    // Keys do nothing outside the 3D view and in the collection conditions view.
    if (!ZmieniaczWidoku3D->CzyWidok3D() || ZmieniaczWidoku3D->CzyWidokWarunkowZebrania()) return;
    // Selects the spreading edits (Increase/Decrease) over the plain ones (Raise/Lower): set when
    // the key came through OnKlawiszMapy3D_2 or the second keyboard has focus.
    const bool rozlozenie = KlawiszRozlozenia || (KlawiaturaWykresuMapa3D_2 && KlawiaturaWykresuMapa3D_2->hasFocus());
    // Delete zeroes the selected cells; since it carries no Ctrl it then also begins or ends the
    // extension below.
    if (key == VK_DELETE) MapaKorekcji.SetSelectedValues(0);
    if (ctrl) {
        // Ctrl+Up or Ctrl+Down changes the selection by 1, or by 10 with Shift held too.
        const double krok = shift ? 10 : 1;
        if (key == VK_UP) {
            if (rozlozenie)
                MapaKorekcji.IncreaseSelectedValues(krok);
            else
                MapaKorekcji.RaiseSelectedValues(krok);
        } else if (key == VK_DOWN) {
            if (rozlozenie)
                MapaKorekcji.DecreaseSelectedValues(krok);
            else
                MapaKorekcji.LowerSelectedValues(krok);
        }
    } else {
        // Every key without Ctrl, Space included, first ends the extension (or with Shift
        // begins it), so a plain Space anchors at the working cell, not at an old anchor.
        if (shift)
            MapaKorekcji.BeginExtendSelection();
        else
            MapaKorekcji.EndExtendSelection();
        switch (key) {
            case VK_LEFT: MapaKorekcji.CursorLeft(); break;
            case VK_RIGHT: MapaKorekcji.CursorRight(); break;
            case VK_UP: MapaKorekcji.CursorUp(); break;
            case VK_DOWN: MapaKorekcji.CursorDown(); break;
            default: break;
        }
    }
    // Space moves the working cell to the live operating point shown by the map cursor and starts
    // extending the selection from there.
    if (key == VK_SPACE) {
        if (Wykres3DWskaznik && Wykres3DWskaznik->Count() > 0)
            MapaKorekcji.SetCursorAt(Wykres3DWskaznik->XValue(0), Wykres3DWskaznik->ZValue(0));
        MapaKorekcji.BeginExtendSelection();
    }
}

void TGuiWykresMap::OnKlawiszMapy3D_2(platform::TObject* sender, int& key, bool shift, bool ctrl) {
    // The flag holds only for this one call, so the handler can tell which keyboard sent the key.
    KlawiszRozlozenia = true;
    OnKlawiszMapy3D(sender, key, shift, ctrl);
    KlawiszRozlozenia = false;
}

// Every key is passed to the view changer for rotation, with no Shift or Ctrl handling.
void TGuiWykresMap::OnKlawiszObrotu(platform::TObject*, int& key, bool, bool) { ZmieniaczWidoku3D->ObracajKlawiszami(key); }

// ---------------------------------------------------------------- focus: which series is in colour

void TGuiWykresMap::OnWejscieKlawiaturyMnoznika() {
    // Entering the curve's keyboard brings back its colours and the active point remembered on
    // exit.
    SzarzenieMnoznika.RestoreColors();
    SzarzeniePunktowMnoznika.RestoreColors();
    // The edit indicator appears only in the 3D view.
    if (ZmieniaczWidoku3D->CzyWidok3D()) Pokaz(ImageLineEditionIndicator, true);
    AktywnyPunktMnoznika = ZapamietanyPunktMnoznika;
    OdswiezPunktyMnoznika(nullptr);
}

void TGuiWykresMap::OnWyjscieKlawiaturyMnoznika() {
    // Greying only happens in the 3D view, while the indicator is hidden in every view.
    if (ZmieniaczWidoku3D->CzyWidok3D()) {
        SzarzenieMnoznika.GreyOut();
        SzarzeniePunktowMnoznika.GreyOut();
    }
    Pokaz(ImageLineEditionIndicator, false);
    // The active point is remembered and cleared, so the curve shows no active point while its
    // keyboard has no focus.
    ZapamietanyPunktMnoznika = AktywnyPunktMnoznika;
    AktywnyPunktMnoznika = nullptr;
    OdswiezPunktyMnoznika(nullptr);
}

void TGuiWykresMap::OnWejscieKlawiatury3D() {
    // Records which surface keyboard was used last; a surface click gives focus back to it.
    AktywnaKlawiatura3D_2 = false;
    SzarzenieMapyKorekcji.RestoreColors();
    // The selection outline is shown only while a surface keyboard has focus.
    if (Wykres3DZaznaczenie) Wykres3DZaznaczenie->SetActive(true);
    if (ZmieniaczWidoku3D->CzyWidok3D()) Pokaz(ImageSurfaceEditionIndicator, true);
}

void TGuiWykresMap::OnWyjscieKlawiatury3D() {
    // Leaving greys the surface and hides its selection outline and indicator.
    SzarzenieMapyKorekcji.GreyOut();
    if (Wykres3DZaznaczenie) Wykres3DZaznaczenie->SetActive(false);
    Pokaz(ImageSurfaceEditionIndicator, false);
}

void TGuiWykresMap::OnWejscieKlawiatury3D_2() {
    // Same as OnWejscieKlawiatury3D, but records the second keyboard and shows its own indicator.
    AktywnaKlawiatura3D_2 = true;
    SzarzenieMapyKorekcji.RestoreColors();
    if (Wykres3DZaznaczenie) Wykres3DZaznaczenie->SetActive(true);
    if (ZmieniaczWidoku3D->CzyWidok3D()) Pokaz(ImageSurfaceEditionIndicator_2, true);
}

void TGuiWykresMap::OnWyjscieKlawiatury3D_2() {
    // Same as OnWyjscieKlawiatury3D, with the second keyboard's indicator.
    SzarzenieMapyKorekcji.GreyOut();
    if (Wykres3DZaznaczenie) Wykres3DZaznaczenie->SetActive(false);
    Pokaz(ImageSurfaceEditionIndicator_2, false);
}

void TGuiWykresMap::OnWejscieKlawiaturyObrotu() { Pokaz(ImageRotateIndicator, true); }
void TGuiWykresMap::OnWyjscieKlawiaturyObrotu() { Pokaz(ImageRotateIndicator, false); }

// ---------------------------------------------------------------- mouse

int TGuiWykresMap::NajblizszyPunktPowierzchni(chart::TChartSeries* series, int columns, double x, double y) {
    // Returns -1 without a series or chart. Otherwise the clicked cell and the screen positions of
    // points, got through PointPos, let mapy::NajblizszyNaroznik pick a point near the mouse.
    if (!series || !ChartMap) return -1;
    const int c = series->Clicked(*ChartMap, x, y);
    return mapy::NajblizszyNaroznik(
        c, columns, series->Count(),
        [&](int k, double& sx, double& sy) {
            const chart::TScreenPoint p = ChartMap->PointPos(*series, k);
            sx = p.x;
            sy = p.y;
        },
        x, y);
}

void TGuiWykresMap::OnKliknieciePowierzchni(chart::TMouseButton button, int x, int y) {
    // Only the left button selects.
    if (button != chart::TMouseButton::Left) return;
    TKlawiaturaWykresu* k = AktywnaKlawiatura3D_2 ? KlawiaturaWykresuMapa3D_2 : KlawiaturaWykresuMapa3D;
    // Focus goes to the surface keyboard used last, so the keys that follow act on the same
    // selection mode.
    if (k) k->WezFokus();
    // The flag makes OnRuchMyszy drag the cursor until the button is released.
    ZaznaczanieMysza = true;
    const int i = NajblizszyPunktPowierzchni(Wykres3DMapaKorekcji, kKolumny, x, y);
    // Series points and map points share one order, so the series' X and Z of point i name the map
    // cell to put the cursor on.
    if (i >= 0) MapaKorekcji.SetCursorAt(Wykres3DMapaKorekcji->XValue(i), Wykres3DMapaKorekcji->ZValue(i));
    MapaKorekcji.BeginExtendSelection();
}

void TGuiWykresMap::OnWcisniecieMyszy(chart::TMouseButton button, int, int) {
    // A press ends any mouse selection and extension before a surface click can begin a new one.
    ZaznaczanieMysza = false;
    MapaKorekcji.EndExtendSelection();
    // A right press in the 3D view, outside the collection conditions view, shows the rotation
    // indicator.
    if (ZmieniaczWidoku3D->CzyWidok3D() && button == chart::TMouseButton::Right && !ZmieniaczWidoku3D->CzyWidokWarunkowZebrania())
        Pokaz(ImageRotateIndicator, true);
}

void TGuiWykresMap::OnRuchMyszy(Qt::MouseButtons buttons, int x, int y) {
    if (ZaznaczanieMysza) {
        // While dragging, the cursor follows the point nearest the mouse; the extension begun at
        // the click turns this into a selection.
        const int i = NajblizszyPunktPowierzchni(Wykres3DMapaKorekcji, kKolumny, x, y);
        if (i >= 0) MapaKorekcji.SetCursorAt(Wykres3DMapaKorekcji->XValue(i), Wykres3DMapaKorekcji->ZValue(i));
    }
    // Rotation is handed the buttons on every move, whether or not a selection is being dragged.
    ZmieniaczWidoku3D->ObracajMysza(buttons, x, y);
    RysujPozycjeMyszy(x, y, false);
}

void TGuiWykresMap::OnZwolnienieMyszy(chart::TMouseButton, int, int) {
    // Release ends dragging, hides the rotation indicator and ends the extension.
    ZaznaczanieMysza = false;
    Pokaz(ImageRotateIndicator, false);
    MapaKorekcji.EndExtendSelection();
}

// (-1, -1) fails the x >= 1 test, so the box is always cleared when the mouse leaves.
void TGuiWykresMap::OnWyjscieWykresu() { RysujPozycjeMyszy(-1, -1, true); }

void TGuiWykresMap::RysujPozycjeMyszy(int x, int y, bool) {
    // Remembers whether a box was shown, so a repaint is asked for only when one appears, changes
    // or goes.
    const bool bylo = !TekstPozycjiMyszy.empty();
    int i = -1;
    const bool wWykresie = ChartMap && ChartMap->Bounds().Contains(x, y);
    // Inside the chart and on the surface view, the nearest point is looked up. Inside the chart
    // on another view the box is left unchanged. Outside the chart, or at an edge coordinate below
    // 1, i stays -1 and the box is cleared.
    if (wWykresie && PowierzchniaKorekcjiWidoczna() && x >= 1 && y >= 1)
        i = NajblizszyPunktPowierzchni(Wykres3DMapaKorekcji, kKolumny, x, y);
    else if (wWykresie && x >= 1 && y >= 1)
        return;  // not on the surface's view: the box stays as it is
    if (i >= 0 && PokazPozycjeMyszy && i < kKomorki) {
        TekstPozycjiMyszy = mapy::TekstPozycjiMyszy(Wykres3DMapaKorekcji->XValue(i), Wykres3DMapaKorekcji->ZValue(i),
                                                    MapaKorekcji.GetValue(i));
        PozycjaMyszyX = x;
        // The box is drawn OdstepPozycjiMyszy pixels below the pointer.
        PozycjaMyszyY = y + OdstepPozycjiMyszy;
    } else {
        TekstPozycjiMyszy.clear();
        PozycjaMyszyX = PozycjaMyszyY = -1;
    }
    if ((bylo || !TekstPozycjiMyszy.empty()) && ChartMap) ChartMap->Invalidate();
}

void TGuiWykresMap::RysujRamkePozycjiMyszy(chart::TCanvas3D& canvas) {
    // Drawn only with text, a position and the surface shown, so a box left from an earlier view
    // is not painted.
    if (TekstPozycjiMyszy.empty() || PozycjaMyszyX < 0 || PozycjaMyszyY < 0 || !PowierzchniaKorekcjiWidoczna()) return;
    // The box takes its colours from the map cursor's marks, or from default marks when that
    // series is missing.
    const chart::TSeriesMarks& znaki = Wykres3DWskaznik ? Wykres3DWskaznik->Look().marks : chart::TSeriesMarks{};
    canvas.SetFont(10, false, znaki.fontColor);
    const int w = canvas.TextWidth(TekstPozycjiMyszy), h = canvas.TextHeight(TekstPozycjiMyszy);
    const double l = PozycjaMyszyX, t = PozycjaMyszyY;
    canvas.SetPen(chart::clBlack, 1);
    canvas.SetBrush(znaki.backColor);
    // The box is 10 px wider and 6 px taller than the text, which is inset 5 px and 3 px.
    canvas.Rectangle(l, t, l + w + 10, t + h + 6);
    canvas.TextOut(l + 5, t + 3, TekstPozycjiMyszy);
}

// ---------------------------------------------------------------- drawing

void TGuiWykresMap::OnPrzedRysowaniemSerii(chart::TCanvas3D& canvas) {
    // Everything here is for the 3D view only.
    if (!ChartMap || !ZmieniaczWidoku3D->CzyWidok3D()) return;
    if (Wykres3DOsZLabel && ChartMap->SeriesCount() > 2) {
        // The scale moves between the first and the third place; from anywhere else the
        // exchange would not bring it first, and every paint would exchange again.
        const bool pierwsza = &ChartMap->Series(0) == Wykres3DOsZLabel;
        const bool trzecia = &ChartMap->Series(2) == Wykres3DOsZLabel;
        // At rotation 344 or more the scale must be first. For example at rotation 300 with the
        // scale at place 0, pierwsza is true and maBycPierwsza false, so places 0 and 2 are
        // exchanged.
        const bool maBycPierwsza = !(ChartMap->View().rotation < kGranicaObrotu);
        if (pierwsza != maBycPierwsza && (pierwsza || trzecia)) ChartMap->ExchangeSeries(0, 2);
    }
    const chart::TChartAxis &dol = ChartMap->BottomAxis(), &lewa = ChartMap->LeftAxis(), &glebia = ChartMap->DepthAxis();
    // Three grey edges of the box at the bottom axis minimum: along depth at the top of the left
    // axis, up the left axis at the far depth, and across the bottom axis at the top and the far
    // depth.
    canvas.SetPen(chart::clGray, 1);
    canvas.Line3D({dol.Minimum(), lewa.Maximum(), glebia.Minimum()}, {dol.Minimum(), lewa.Maximum(), glebia.Maximum()});
    canvas.Line3D({dol.Minimum(), lewa.Minimum(), glebia.Maximum()}, {dol.Minimum(), lewa.Maximum(), glebia.Maximum()});
    canvas.Line3D({dol.Minimum(), lewa.Maximum(), glebia.Maximum()}, {dol.Maximum(), lewa.Maximum(), glebia.Maximum()});
}

void TGuiWykresMap::OnPoRysowaniu(chart::TCanvas3D& canvas) {
    // The mouse box is drawn in every view; the rest only in the collection conditions view with
    // the petrol map bound.
    RysujRamkePozycjiMyszy(canvas);
    if (!ChartMap || !ZmieniaczWidoku3D->CzyWidokWarunkowZebrania() || !ParMapa3DBenzyny) return;
    RysujWarunkiZebrania(canvas);
    canvas.SetPen(chart::clYellow, 2);
    canvas.SetBrush(chart::clYellow);
    // In this view the X and Z guide lines are drawn over the hatch in yellow, 2 px wide; the Y
    // line is not drawn.
    for (chart::TPoint3DSeries* s : {WykresMapa_3DwskaznikX, WykresMapa_3DwskaznikZ})
        if (s && s->Count() >= 2)
            canvas.Line3D({s->XValue(0), s->YValue(0), s->ZValue(0)}, {s->XValue(1), s->YValue(1), s->ZValue(1)});
    if (WykresMapaBenz_3Dwskaznik && WykresMapaBenz_3Dwskaznik->Count() > 0 && ParMapa3DBenzyny->GetColumnCount() > 1) {
        // The marker's side is 15% of the first column's on-screen width, found by projecting the
        // map's first two X values. For example columns 40 px apart give a 6 px square.
        const double kolumna = std::fabs(canvas.Calc3DPos(ParMapa3DBenzyny->GetX(1), 0, 0).x -
                                         canvas.Calc3DPos(ParMapa3DBenzyny->GetX(0), 0, 0).x);
        const double bok = 0.15 * kolumna;
        canvas.SetPen(chart::clBlack, 1);
        canvas.SetBrush(chart::clYellow);
        const chart::TPoint3DSeries* w = WykresMapaBenz_3Dwskaznik;
        canvas.RectangleAt3D({w->XValue(0), w->YValue(0), w->ZValue(0)}, bok, bok);
    }
}

// Cells still to collect, hatched in red below the row threshold and in yellow above it; a
// bar beside the first column while the map lacks that part (rows 1 to 6 below, 6 to 9 above).
void TGuiWykresMap::RysujWarunkiZebrania(chart::TCanvas3D& canvas) {
    // One hatch layer: its series, colour, the map's flag that hides its bar, and the row range
    // the bar spans.
    struct TWarstwa {
        chart::TSurfaceSeries* s;
        chart::TColor kolor;
        bool zebrana;
        int odWiersza, doWiersza;
    };
    // The bottom layer's bar spans rows 1 to 6 in red, governed by flag A; the top layer's spans
    // rows 6 to 9 in yellow, governed by flag B.
    const TWarstwa warstwy[] = {
        {WykresMapaWarunkowZebraniaBottom_3Dsurface, chart::clRed, ParMapa3DBenzyny->GetStatusFlagA(), 1, 6},
        {WykresMapaWarunkowZebraniaTop_3Dsurface, chart::clYellow, ParMapa3DBenzyny->GetStatusFlagB(), 6, 9},
    };
    for (const TWarstwa& w : warstwy) {
        // Missing or inactive layers are skipped, and so are grids smaller than 2 by 2, which have
        // no cell to hatch.
        if (!w.s || !w.s->Active()) continue;
        const int n = w.s->Columns(), wiersze = w.s->Rows();
        if (n < 2 || wiersze < 2) continue;
        // Cell size is taken from the first two points of row 0 and the first point of row 1, at
        // index n.
        const double krokX = w.s->XValue(1) - w.s->XValue(0), krokZ = w.s->ZValue(n) - w.s->ZValue(0);
        // Points on the last column or row start no cell, so the maxima found here are used to
        // skip them.
        double maxX = w.s->XValue(0), maxZ = w.s->ZValue(0);
        for (int i = 0; i < w.s->Count(); ++i) {
            maxX = std::max(maxX, w.s->XValue(i));
            maxZ = std::max(maxZ, w.s->ZValue(i));
        }
        canvas.SetPen(w.kolor, 1);
        canvas.SetBrush(w.kolor, chart::TBrushStyle::DiagCross);
        for (int i = 0; i < w.s->Count(); ++i) {
            const double x = w.s->XValue(i), y = w.s->YValue(i), z = w.s->ZValue(i);
            // Points coloured clNone are not hatched.
            if (std::fabs(x - maxX) < 0.001 || std::fabs(z - maxZ) < 0.001 || w.s->ValueColor(i) == chart::clNone) continue;
            // Each hatched cell is a quad one step wide in X and one step deep in Z, at the
            // point's height.
            canvas.Polygon3D({{x, y, z}, {x + krokX, y, z}, {x + krokX, y, z + krokZ}, {x, y, z + krokZ}});
        }
        // No bar once the flag is set, or when the bar's upper row lies outside the grid.
        if (w.zebrana || w.doWiersza >= wiersze) continue;
        // The bar runs from just left of the first column to 12% of a column into it.
        const double x0 = w.s->XValue(0) - 0.01 * krokX, x1 = w.s->XValue(0) + 0.12 * krokX, y = w.s->YValue(0);
        // The bar's ends are the Z of the first point of each bounding row: with 10 columns, rows
        // 1 and 6 are points 10 and 60.
        const double z0 = w.s->ZValue(w.odWiersza * n), z1 = w.s->ZValue(w.doWiersza * n);
        canvas.SetBrush(w.kolor);
        canvas.Polygon3D({{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}});
    }
}

void TGuiWykresMap::OnRysowanieLegendy(chart::TAnnotationTool& tool, chart::TCanvas3D& canvas) {
    // Inactive annotations are drawn without the legend.
    if (!ChartMap || !tool.active) return;
    const double left = tool.left + 5, top = tool.top + 5;
    // The tool's height less 10 px of padding is split into three rows: a height of 70 gives rows
    // 20 px apart, with their lines at top+7, top+27 and top+47.
    const double wiersz = (tool.height - 10) / 3.0;
    struct TWiersz {
        const std::string* tytul;
        chart::TColor kolor;
    };
    // The depth row uses the RPM scale's mark colour, so it matches the labels drawn on the chart.
    const chart::TColor kolorSkali = Wykres3DOsZLabel ? Wykres3DOsZLabel->Look().marks.fontColor : chart::clBlack;
    const TWiersz wiersze[] = {{&ChartMap->LeftAxis().title, ChartMap->LeftAxis().look.labelsColor},
                               {&ChartMap->BottomAxis().title, ChartMap->BottomAxis().look.labelsColor},
                               {&ChartMap->DepthAxis().title, kolorSkali}};
    for (int k = 0; k < 3; ++k) {
        const double y = top + wiersz * k + 7;
        canvas.SetPen(wiersze[k].kolor, 3);
        canvas.Line(left, y, left + 20, y);
        canvas.SetFont(tool.fontSize, tool.bold, wiersze[k].kolor);
        canvas.TextOut(left + 25, y - canvas.TextHeight(*wiersze[k].tytul) / 2.0, *wiersze[k].tytul);
    }
}

void TGuiWykresMap::TekstKursora3D(chart::TChartSeries& series, int, std::string& text) {
    // The text always comes from point 0, the only point the map cursor series is given.
    if (series.Count() < 1) return;
    text = mapy::TekstKursora(series.XValue(0), series.ZValue(0));
}

void TGuiWykresMap::TekstZaznaczenia(chart::TChartSeries& series, int index, std::string& text) {
    // Only the selection point that lies exactly at the working cell is labelled; every other
    // point gets empty text.
    const double x = MapaKorekcji.GetCursorX(), z = MapaKorekcji.GetCursorZ();
    if (series.XValue(index) == x && series.ZValue(index) == z)
        text = mapy::TekstZaznaczenia(x, z, MapaKorekcji.GetValueAt(x, z));
    else
        text.clear();
}

void TGuiWykresMap::TekstSkaliObrotow(chart::TChartSeries& series, int index, std::string& text) {
    // The label depends on the point's index, the series size and its Z.
    text = mapy::TekstSkaliObrotow(index, series.Count(), series.ZValue(index));
}

// ---------------------------------------------------------------- wiring

void TGuiWykresMap::PodlaczMapeKorekcjiDoWykresu() {
    // The starting grid: X over column indices, Z from 0 to kKrokObrotow*(kWiersze-1), values from
    // -50 to 50.
    MapaKorekcji.SetResolutionX(0, kKolumny - 1, kKolumny);
    MapaKorekcji.SetResolutionZ(0, kKrokObrotow * (kWiersze - 1), kWiersze);
    MapaKorekcji.SetResolutionY(-50, 50);
    // Points are created in row order, matching the surface series and the parameter.
    for (int i = 0; i < kKomorki; ++i) {
        TEditableMapPoint* p = MapaKorekcji.CreatePoint();
        p->SetX(i % kKolumny);
        p->SetZ(kKrokObrotow * (i / kKolumny));
    }
    // A flat reference of 1.0 stays until UstawOdniesienieKorekcji sets the curve's values.
    MapaKorekcji.SetReferencePoints(std::vector<double>(kKolumny, 1.0));
    // The stored axes start as the defaults, so reads before any axis table arrives have
    // full-length axes.
    OsKolumnKorekcji = OsIndeksow();
    OsWierszyKorekcji = OsObrotow();
    // Both refresh timers share the same delay settings.
    for (TGfxRefreshTimer* t : {&OdswiezanieMapyKorekcji, &OdswiezanieZaznaczenia}) {
        t->SetDelayInterval(70);
        t->SetMaxDelayInterval(110);
    }
    OdswiezanieMapyKorekcji.OnRefresh.Add(this, &TGuiWykresMap::OnOdswiezenieMapyKorekcji);
    OdswiezanieZaznaczenia.OnRefresh.Add(this, &TGuiWykresMap::OnOdswiezenieZaznaczenia);
    // Like a curve edit, a map edit reaches the queue without waiting for the next tick.
    MapaKorekcji.OnCellsChanged.Add(this, &TGuiWykresMap::OnZmianaKrokAplikacji);
    // A cell change redraws both the surface and the selection outline, since the outline's
    // heights come from the cells.
    MapaKorekcji.OnCellsChanged.Add(this, &TGuiWykresMap::OdswiezMapeKorekcji);
    MapaKorekcji.OnCellsChanged.Add(this, &TGuiWykresMap::OdswiezZaznaczenie);
    MapaKorekcji.OnSelectionChanged.Add(this, &TGuiWykresMap::OdswiezZaznaczenie);
    // Each cell change also restarts the write timer.
    MapaKorekcji.OnCellsChanged.Add(this, &TGuiWykresMap::OnEdycjaMapyKorekcji);
}

void TGuiWykresMap::OnOdswiezenieMapyKorekcji(platform::TObject*) {
    // Redraws from the timer, then asks the chart to repaint.
    RysujMapeKorekcji();
    if (ChartMap) ChartMap->Invalidate();
}

void TGuiWykresMap::OnOdswiezenieZaznaczenia(platform::TObject*) {
    RysujZaznaczenie();
    if (ChartMap) ChartMap->Invalidate();
}

void TGuiWykresMap::PodlaczKontrolkiPowierzchni() {
    using Klaw = void (TGuiWykresMap::*)(platform::TObject*, int&, bool, bool);
    // Each keyboard is paired with its key handler and called through a member pointer.
    const std::pair<TKlawiaturaWykresu*, Klaw> klawisze[] = {{KlawiaturaWykresuMapa3D, &TGuiWykresMap::OnKlawiszMapy3D},
                                                             {KlawiaturaWykresuMapa3D_2, &TGuiWykresMap::OnKlawiszMapy3D_2},
                                                             {KlawiaturaWykresuMapa3DObrot, &TGuiWykresMap::OnKlawiszObrotu}};
    for (const auto& [k, m] : klawisze)
        if (k)
            k->OnKeyDown = [this, m = m](int key, Qt::KeyboardModifiers mod) {
                int kod = KodKlawisza(key);
                (this->*m)(nullptr, kod, mod.testFlag(Qt::ShiftModifier), mod.testFlag(Qt::ControlModifier));
            };
    using Fokus = void (TGuiWykresMap::*)();
    // Each keyboard's focus enter and exit are paired with their handlers, so colours and
    // indicators follow focus.
    const std::tuple<TKlawiaturaWykresu*, Fokus, Fokus> fokusy[] = {
        {KlawiaturaWykresuMapa, &TGuiWykresMap::OnWejscieKlawiaturyMnoznika, &TGuiWykresMap::OnWyjscieKlawiaturyMnoznika},
        {KlawiaturaWykresuMapa3D, &TGuiWykresMap::OnWejscieKlawiatury3D, &TGuiWykresMap::OnWyjscieKlawiatury3D},
        {KlawiaturaWykresuMapa3D_2, &TGuiWykresMap::OnWejscieKlawiatury3D_2, &TGuiWykresMap::OnWyjscieKlawiatury3D_2},
        {KlawiaturaWykresuMapa3DObrot, &TGuiWykresMap::OnWejscieKlawiaturyObrotu, &TGuiWykresMap::OnWyjscieKlawiaturyObrotu}};
    for (const auto& [k, wejscie, wyjscie] : fokusy)
        if (k) {
            k->OnEnter = [this, w = wejscie] { (this->*w)(); };
            k->OnExit = [this, w = wyjscie] { (this->*w)(); };
        }
    if (ChartMap) {
        // The hooks draw the RPM scale order and frame before the series and the overlays after
        // them.
        ChartMap->OnBeforeDrawSeries = [this](chart::TCanvas3D& c) { OnPrzedRysowaniemSerii(c); };
        ChartMap->OnAfterDraw = [this](chart::TCanvas3D& c) { OnPoRysowaniu(c); };
    }
    if (Wykres3DLegenda)
        Wykres3DLegenda->OnAfterDraw = [this](chart::TAnnotationTool& t, chart::TCanvas3D& c) { OnRysowanieLegendy(t, c); };
    if (Wykres3DWskaznik)
        Wykres3DWskaznik->OnGetMarkText = [this](chart::TChartSeries& s, int i, std::string& t) { TekstKursora3D(s, i, t); };
    if (Wykres3DZaznaczenie)
        Wykres3DZaznaczenie->OnGetMarkText = [this](chart::TChartSeries& s, int i, std::string& t) { TekstZaznaczenia(s, i, t); };
    if (Wykres3DOsZLabel)
        Wykres3DOsZLabel->OnGetMarkText = [this](chart::TChartSeries& s, int i, std::string& t) { TekstSkaliObrotow(s, i, t); };
    // Mouse moves, release and leave are wired only when the chart widget is a TChartWidget; the
    // leave filter is kept in a member, so a rewire replaces the filter installed before.
    if (auto* widget = dynamic_cast<chart::TChartWidget*>(ChartMapWidget)) {
        widget->OnMouseMove = [this](Qt::MouseButtons b, int x, int y) { OnRuchMyszy(b, x, y); };
        widget->OnMouseUp = [this](chart::TMouseButton b, int x, int y) { OnZwolnienieMyszy(b, x, y); };
        FiltrWyjsciaWykresu = std::make_unique<TFiltrWyjscia>([this] { OnWyjscieWykresu(); });
        widget->installEventFilter(FiltrWyjsciaWykresu.get());
    }
    if (ButtonKasujMapeOdObrotow)
        QObject::connect(ButtonKasujMapeOdObrotow, &QToolButton::clicked, ButtonKasujMapeOdObrotow,
                         [this] { OnPrzyciskKasujMapeOdObrotow(nullptr); });
}

// A press on the chart: the mouse-down handling first, then the click on the surface when the
// press hit one of its cells.
void TGuiWykresMap::OnWcisniecieNaWykresie(chart::TMouseButton button, int x, int y) {
    // Only the mouse-down handling runs here; the surface click goes through
    // OnKlikniecieNaWykresie.
    OnWcisniecieMyszy(button, x, y);
}

void TGuiWykresMap::OnKlikniecieNaWykresie(chart::TMouseButton button, int x, int y) {
    // Clicks count only while the surface is shown and its series exists and is active.
    if (!PowierzchniaKorekcjiWidoczna() || !Wykres3DMapaKorekcji || !Wykres3DMapaKorekcji->Active() || !ChartMap) return;
    // A press that hits no cell of the surface leaves the selection alone.
    if (Wykres3DMapaKorekcji->Clicked(*ChartMap, x, y) < 0) return;
    OnKliknieciePowierzchni(button, x, y);
}
