#include "maps/qt/GuiKorekcjaOdObrotow.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <algorithm>

#include "controls/qt/LiczbyProgramu.h"
#include "core/DialogBox.h"
#include "core/DynamicAnsiString.h"
#include "core/Lang.h"
#include "core/VZPar_template3DMap.h"
#include "core/ZorvBlad.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "generations/v4/KontrolerZorv_v4.h"
#include "platform/ExceptionReport.h"
#include "platform/MessageBox.h"

namespace {

constexpr int kParCzasWtrysku = 1010;  // Par_Wtrysk_CzasWtrBenzOgolny
constexpr int kParObroty = 1030;       // Par_Silnik_Obroty
constexpr int kParOsCzasu = 705;       // Par_TabAdrMapyKorekcjiWtr
constexpr int kParOsObrotow = 706;     // Par_TabAdrMapyKorekcjiObr
constexpr int kParBlokady = 1230;      // Par_Mapa_BlokadyAutoAdaptacji
constexpr int kParZaworLPG = 1310;     // Par_ZaworLPG_Otwarty
constexpr int kParMapaBenz = 1220;     // Par_Mapa_Benz3D
constexpr int kParMapaGaz = 1221;      // Par_Mapa_Gaz3D
constexpr int kParOdchylka = 807;      // Par_QIV2_Odchylka
constexpr int kParOdchylkaPoprawna = 808;

// Yes and No, with No as the default button.
constexpr int kTakNieDomyslnieNie = platform::MB_YESNO | 0x100;
constexpr const char* kSekcja = "FormRPMCorrection";
constexpr int kKolumny = TSiatkaKorekcjiObrotow::kKolumny;
constexpr int kWiersze = TSiatkaKorekcjiObrotow::kWiersze;
constexpr double kMaksOdchylka = 99;
// The deviation's colour is taken on the correction range.
constexpr double kZakresKoloruOdchylki = 50;

QColor Kolor(maps::TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The header editor's loss of the keyboard, whatever takes it: a click, the page hidden by a view
// or tab switch, another window. Its own context menu takes nothing from the edit.
class TUtrataFokusu : public QObject {
public:
    TUtrataFokusu(QObject* edytor, std::function<void()> utracony) : QObject(edytor), utracony_(std::move(utracony)) {
        edytor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            utracony_();
        return false;
    }

private:
    std::function<void()> utracony_;
};

}  // namespace

TGuiKorekcjaOdObrotow::TGuiKorekcjaOdObrotow(const TWidoki& widoki, TZrodloMapy zrodloMapy,
                                             TNotifyEventList* onConnected)
    : widoki_(widoki),
      zrodloMapy_(std::move(zrodloMapy)),
      onConnected_(onConnected),
      home_(std::make_unique<TStanKlawisza>(Qt::Key_Home)) {}

TGuiKorekcjaOdObrotow::~TGuiKorekcjaOdObrotow() {
    if (mapa_) mapa_->OnCellsChanged.Remove(this, &TGuiKorekcjaOdObrotow::OdswiezSiatkeZMapy);
    if (onConnected_) onConnected_->Remove(this, &TGuiKorekcjaOdObrotow::OnPolaczono);
    // The widgets may outlive this object by a moment: they must not call back into it.
    if (TSiatkaKorekcji* s = widoki_.StringGrid) {
        s->Tekst = nullptr;
        s->OnDrawCell = nullptr;
        s->OnKeyDown = nullptr;
        s->OnMouseDown = nullptr;
        s->OnResize = nullptr;
    }
    if (edytor_) QObject::disconnect(edytor_, nullptr, nullptr, nullptr);
    delete utrataFokusu_.data();
    for (QObject* o : {static_cast<QObject*>(widoki_.CheckBoxWyswietlWartosci), static_cast<QObject*>(widoki_.ButtonKasujMape),
                       static_cast<QObject*>(menuWlacz_), static_cast<QObject*>(menuWylacz_)})
        if (o) QObject::disconnect(o, nullptr, nullptr, nullptr);
}

void TGuiKorekcjaOdObrotow::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    TSiatkaKorekcji* grid = widoki_.StringGrid;
    if (!zainicjowany_ && grid) {
        zainicjowany_ = true;
        grid->Tekst = [this](int c, int r) { return QString::fromStdString(siatka_.Tekst(c, r)); };
        grid->OnDrawCell = [this](QPainter& p, const QRect& rect, int c, int r, bool sel, bool foc) {
            RysujKomorke(p, rect, c, r, sel, foc);
        };
        grid->OnKeyDown = [this](QKeyEvent* e) { return KlawiszWSiatce(e->key(), e->modifiers()); };
        grid->OnMouseDown = [this](int c, int r, Qt::MouseButton b, QPoint g) { MyszWSiatce(c, r, b, g); };
        grid->OnResize = [this] { DopasujRozmiar(); };
        if (widoki_.CheckBoxWyswietlWartosci)
            QObject::connect(widoki_.CheckBoxWyswietlWartosci, &QCheckBox::clicked, grid, [grid] { grid->Przerysuj(); });
        if (widoki_.ButtonKasujMape)
            QObject::connect(widoki_.ButtonKasujMape, &QPushButton::clicked, grid, [this] { KasujMape(); });
        if (onConnected_) onConnected_->Add(this, &TGuiKorekcjaOdObrotow::OnPolaczono);
        siatka_.UstawKursor(1, 1);

        edytor_ = new QLineEdit(grid->viewport());
        edytor_->setFrame(false);
        edytor_->setAutoFillBackground(true);
        QPalette paleta = edytor_->palette();
        paleta.setColor(QPalette::Base, grid->palette().color(QPalette::Button));
        paleta.setColor(QPalette::Text, Qt::black);
        edytor_->setPalette(paleta);
        // Digits, one comma and Backspace; a point and the keypad's decimal key are the comma.
        edytor_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*,?[0-9]*")), edytor_));
        PrzyjmujSeparator(edytor_, QLatin1Char(','));
        edytor_->hide();
        QObject::connect(edytor_, &QLineEdit::returnPressed, edytor_, [this] { ZakonczEdycjeNaglowka(true); });
        utrataFokusu_ = new TUtrataFokusu(edytor_, [this] {
            if (!oddajeKlawiature_) ZakonczEdycjeNaglowka(false);
        });

        menu_ = new QMenu(grid);
        menuWlacz_ = menu_->addAction(QString());
        menuWlacz_->setObjectName(QStringLiteral("TurnOnAutoAdaptacje"));
        menuWylacz_ = menu_->addAction(QString());
        menuWylacz_->setObjectName(QStringLiteral("TurnOffAutoAdaptacje"));
        QObject::connect(menuWlacz_, &QAction::triggered, menu_, [this] { WlaczAutoAdaptacje(); });
        QObject::connect(menuWylacz_, &QAction::triggered, menu_, [this] { WylaczAutoAdaptacje(); });
    }
    if (menuWlacz_) menuWlacz_->setText(QString::fromStdString(_LANG("480_1")));
    if (menuWylacz_) menuWylacz_->setText(QString::fromStdString(_LANG("480_2")));

    TEditableMap_v2* mapa = zrodloMapy_ ? zrodloMapy_() : nullptr;
    if (mapa != mapa_) {
        if (mapa_) mapa_->OnCellsChanged.Remove(this, &TGuiKorekcjaOdObrotow::OdswiezSiatkeZMapy);
        mapa_ = mapa;
    }
    if (mapa_) mapa_->OnCellsChanged.Add(this, &TGuiKorekcjaOdObrotow::OdswiezSiatkeZMapy);

    if (widoki_.CheckBoxZmieniajSasiednie)
        widoki_.CheckBoxZmieniajSasiednie->setText(QString::fromStdString(_LANG("481")));
    if (widoki_.CheckBoxWyswietlWartosci)
        widoki_.CheckBoxWyswietlWartosci->setText(QString::fromStdString(_LANG("482")));
    if (widoki_.ButtonKasujMape) {
        widoki_.ButtonKasujMape->setText(QString::fromStdString(_LANG("421")));
        widoki_.ButtonKasujMape->setToolTip(QString::fromStdString(_LANG("485_H")));
    }

    VirtualZorv = std::move(model);
    ParCzasWtrysku = ParObroty = ParOsCzasu = ParOsObrotow = ParBlokady = ParZaworLPG = nullptr;
    ParOdchylka = ParOdchylkaPoprawna = nullptr;
    ParMapaBenz = ParMapaGaz = nullptr;
    kontroler_ = nullptr;
    pytania_.Zapomnij();
    if (VirtualZorv) {
        VirtualZorv->GetScalarParam(kParCzasWtrysku, &ParCzasWtrysku);
        VirtualZorv->GetScalarParam(kParObroty, &ParObroty);
        VirtualZorv->GetScalarParam(kParOsCzasu, &ParOsCzasu);
        VirtualZorv->GetScalarParam(kParOsObrotow, &ParOsObrotow);
        VirtualZorv->GetScalarParam(kParBlokady, &ParBlokady);
        VirtualZorv->GetScalarParam(kParZaworLPG, &ParZaworLPG);
        TAVirtualZorvParamHandler* h = nullptr;
        if (VirtualZorv->GetParamHandler(kParMapaBenz, &h)) ParMapaBenz = dynamic_cast<TVZPar_template3DMap*>(h);
        h = nullptr;
        if (VirtualZorv->GetParamHandler(kParMapaGaz, &h)) ParMapaGaz = dynamic_cast<TVZPar_template3DMap*>(h);
        VirtualZorv->GetScalarParam(kParOdchylka, &ParOdchylka);
        VirtualZorv->GetScalarParam(kParOdchylkaPoprawna, &ParOdchylkaPoprawna);
        if (auto* v2 = dynamic_cast<TZorv_v2*>(VirtualZorv.get())) kontroler_ = v2->GetKontroler();
    }
    if (ParOsCzasu)
        siatka_.UstawNaglowkiDoOdczytu();
    else
        siatka_.UstawNaglowkiStale();
    if (mapa_) siatka_.ZMapy(*mapa_);
    if (grid) grid->Przerysuj();
}

TKontrolerZorv_v4* TGuiKorekcjaOdObrotow::KontrolerV4() const { return dynamic_cast<TKontrolerZorv_v4*>(kontroler_); }

bool TGuiKorekcjaOdObrotow::CzyUkrycNajnizszyWiersz() const {
    return kontroler_ && kontroler_->CzyUkrycNajnizszyWierszObrotow();
}

void TGuiKorekcjaOdObrotow::Process() {
    // Home held on a controller with 3D maps: the working-point cell shows the deviation. The
    // key is asked every tick, also when nothing in the model changed.
    const bool home = ParMapaBenz && ParMapaGaz && home_->CzyWcisniety();
    if (home != widokHome_) {
        widokHome_ = home;
        if (widoki_.StringGrid) widoki_.StringGrid->Przerysuj();
    }
    // After a tick that found none of the marks set, and with no mark raised anywhere since,
    // each is still clear.
    pytania_.Poczatek();
    if (pytania_.Spokojnie()) {
        pytania_.Koniec();
        return;
    }
    const auto zmieniony = [this](TAVirtualZorvParamHandler* p) { return pytania_.Zmieniony(p); };
    bool zmiana = zmieniony(ParCzasWtrysku) || zmieniony(ParObroty);
    if (ParMapaBenz && ParMapaGaz) zmiana = zmiana || zmieniony(ParMapaBenz) || zmieniony(ParMapaGaz);
    if (zmiana) AktualizujKursor();
    if (zmieniony(ParOsCzasu)) WczytajOsCzasu();
    if (zmieniony(ParOsObrotow)) WczytajOsObrotow();
    if (zmieniony(ParBlokady)) {
        std::vector<double> wartosci(static_cast<std::size_t>(std::max(ParBlokady->GetValueCount(), 0)));
        for (std::size_t i = 0; i < wartosci.size(); ++i) wartosci[i] = ParBlokady->GetValueAt(static_cast<unsigned>(i));
        siatka_.WczytajBlokady(wartosci);
        if (widoki_.StringGrid) widoki_.StringGrid->Przerysuj();
    }
    pytania_.Koniec();
}

void TGuiKorekcjaOdObrotow::WczytajOsCzasu() {
    if (TKontrolerZorv_v4* k = KontrolerV4()) siatka_.WczytajOsCzasu(k->PobierzPunktyMapyKorekcjiWtr());
    // The working point's cell was found on the axis before.
    AktualizujKursor();
    if (widoki_.StringGrid) widoki_.StringGrid->Przerysuj();
}

void TGuiKorekcjaOdObrotow::WczytajOsObrotow() {
    if (TKontrolerZorv_v4* k = KontrolerV4()) siatka_.WczytajOsObrotow(k->PobierzPunktyMapyKorekcjiObr());
    AktualizujKursor();
    if (widoki_.StringGrid) widoki_.StringGrid->Przerysuj();
}

void TGuiKorekcjaOdObrotow::AktualizujKursor() {
    const int staraKolumna = siatka_.KursorKolumna(), staryWiersz = siatka_.KursorWiersz();
    const double t = ParCzasWtrysku ? ParCzasWtrysku->GetValue() : 0;
    const double n = ParObroty ? ParObroty->GetValue() : 0;
    siatka_.AktualizujKursor(t, n);
    if (TSiatkaKorekcji* s = widoki_.StringGrid) {
        if (staraKolumna > 0 && staryWiersz > 0) s->PrzerysujKomorke(staraKolumna, staryWiersz);
        if (siatka_.KursorKolumna() > 0 && siatka_.KursorWiersz() > 0)
            s->PrzerysujKomorke(siatka_.KursorKolumna(), siatka_.KursorWiersz());
    }
    odchylka_ = 0;
    if (ParMapaBenz && ParMapaGaz && ParZaworLPG && ParZaworLPG->GetValue() == 1 && ParOdchylkaPoprawna &&
        ParOdchylkaPoprawna->GetValue() == 1 && ParOdchylka) {
        odchylkaPoprawna_ = true;
        odchylka_ = std::clamp(ParOdchylka->GetValue(), -kMaksOdchylka, kMaksOdchylka);
    }
}

void TGuiKorekcjaOdObrotow::RysujKomorke(QPainter& painter, const QRect& rect, int c, int r, bool selected,
                                        bool focused) {
    TSiatkaKorekcji* grid = widoki_.StringGrid;
    const bool kursor = siatka_.CzyKursor(c, r);
    const bool stala = c == 0 || r == 0;
    const bool ukryty = CzyUkrycNajnizszyWiersz() && r == kWiersze - 1;
    const QColor tloStale = grid ? grid->palette().color(QPalette::Button) : QColor(240, 240, 240);
    QColor kolor = stala || ukryty ? tloStale : Kolor(siatka_.Kolor(c, r));
    if (kursor) {
        kolor = widokHome_ ? Kolor(TSiatkaKorekcjiObrotow::SkalaKolorow().at(static_cast<std::size_t>(maps::IndeksKoloru(
                                 TSiatkaKorekcjiObrotow::SkalaKolorow(), odchylka_, kZakresKoloruOdchylki, -kZakresKoloruOdchylki))))
                           : QColor(0, 0, 255);
    }
    painter.fillRect(rect, kolor);
    if (!kursor && !stala && (selected || focused)) painter.fillRect(rect, QBrush(Qt::black, Qt::DiagCrossPattern));

    QString tekst = QString::fromStdString(siatka_.Tekst(c, r));
    QColor kolorTekstu = Qt::black;
    bool rysuj = true;
    const bool zablokowana = siatka_.CzyZablokowana(c, r);
    if (stala) {
        if (malaCzcionka_) {
            QFont f(QStringLiteral("Arial"), 7);
            f.setBold(true);
            painter.setFont(f);
        } else if (grid) {
            painter.setFont(grid->font());
        }
    } else {
        if (kursor && widokHome_) {
            tekst = QString::fromStdString(TSiatkaKorekcjiObrotow::Formatuj(odchylka_, "0"));
            rysuj = odchylkaPoprawna_;
        } else {
            if (kursor) kolorTekstu = zablokowana ? QColor(192, 192, 192) : QColor(Qt::white);
            else if (ParBlokady && zablokowana) kolorTekstu = QColor(192, 192, 192);
            rysuj = !widoki_.CheckBoxWyswietlWartosci || widoki_.CheckBoxWyswietlWartosci->isChecked();
        }
        if (ukryty) rysuj = false;
        if (grid) painter.setFont(grid->font());
    }
    if (!rysuj) return;
    painter.setPen(kolorTekstu);
    const QFontMetrics fm(painter.font());
    const int x = rect.left() + rect.width() / 2 - fm.horizontalAdvance(tekst) / 2;
    const int y = rect.top() + rect.height() / 2 - fm.height() / 2;
    painter.drawText(QRect(x, y, fm.horizontalAdvance(tekst) + 1, fm.height()), Qt::AlignLeft | Qt::AlignTop, tekst);
}

void TGuiKorekcjaOdObrotow::OdswiezSiatkeZMapy() {
    if (!mapa_) return;
    siatka_.ZMapy(*mapa_);
    if (widoki_.StringGrid) widoki_.StringGrid->Przerysuj();
}

void TGuiKorekcjaOdObrotow::PrzepiszSiatkeDoMapy() {
    if (!mapa_) return;
    try {
        siatka_.DoMapy(*mapa_);
    } catch (const EZorvBlad& e) {
        platform::ShowException(e.what());
    }
}

bool TGuiKorekcjaOdObrotow::KlawiszWSiatce(int key, Qt::KeyboardModifiers modifiers) {
    TSiatkaKorekcji* grid = widoki_.StringGrid;
    if (!grid) return false;
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    switch (key) {
    case Qt::Key_C:
        if (!ctrl) return false;
        if (QClipboard* schowek = QGuiApplication::clipboard())
            schowek->setText(QString::fromStdString(siatka_.KopiujTekst(grid->Zaznaczenie())));
        return true;
    case Qt::Key_V: {
        if (!ctrl) return false;
        const TSiatkaKorekcjiObrotow::TProstokat p = grid->Zaznaczenie();
        if (QClipboard* schowek = QGuiApplication::clipboard()) siatka_.WklejTekst(schowek->text().toStdString(), p.left, p.top);
        PrzepiszSiatkeDoMapy();
        grid->Przerysuj();
        return true;
    }
    case Qt::Key_A:
        if (!ctrl) return false;
        grid->Zaznacz({1, 1, kKolumny - 1, kWiersze - 1});
        return true;
    case Qt::Key_Delete: ZmienWartosci(key, shift); return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!ctrl) return false;
        ZmienWartosci(key, shift);
        return true;
    case Qt::Key_Space: {
        const QModelIndex biezacy = grid->currentIndex();
        if (TSiatkaKorekcjiObrotow::CzyKomorkaDanych(biezacy.column(), biezacy.row()))
            grid->Zaznacz({biezacy.column(), biezacy.row(), biezacy.column(), biezacy.row()});
        return true;
    }
    // Home's state is followed by the refresh, wherever the focus is.
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: return false;
    }
}

void TGuiKorekcjaOdObrotow::ZmienWartosci(int key, bool shift) {
    TSiatkaKorekcji* grid = widoki_.StringGrid;
    if (!mapa_ || !grid) return;
    // The map chart keeps a selection of its own on the same map: it is given back afterwards.
    const std::vector<TEditableMapPoint*> wybrane = mapa_->GetSelectedPoints();
    mapa_->ClearSelection();
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    TSiatkaKorekcjiObrotow::ProstokatMapy(grid->Zaznaczenie(), x0, z0, x1, z1);
    mapa_->SelectRect(x0, z0, x1, z1);
    const double krok = shift ? 10 : 1;
    const bool sasiednie = !widoki_.CheckBoxZmieniajSasiednie || widoki_.CheckBoxZmieniajSasiednie->isChecked();
    if (key == Qt::Key_Delete)
        mapa_->SetSelectedValues(0);
    else if (key == Qt::Key_Up)
        sasiednie ? mapa_->IncreaseSelectedValues(krok) : mapa_->RaiseSelectedValues(krok);
    else
        sasiednie ? mapa_->DecreaseSelectedValues(krok) : mapa_->LowerSelectedValues(krok);
    for (TEditableMapPoint* p : mapa_->GetPoints()) p->Unselect();
    for (TEditableMapPoint* p : wybrane) p->Select();
    mapa_->OnSelectionChanged.Fire(nullptr);
}

void TGuiKorekcjaOdObrotow::MyszWSiatce(int c, int r, Qt::MouseButton button, QPoint global) {
    if (ParOsCzasu) {
        if (TSiatkaKorekcjiObrotow::CzyNaglowekEdytowalny(c, r))
            EdytujNaglowek(c, r);
        else if (edytor_)
            edytor_->hide();
    }
    if (ParBlokady && button == Qt::RightButton && menu_) menu_->popup(global);
}

void TGuiKorekcjaOdObrotow::EdytujNaglowek(int c, int r) {
    TSiatkaKorekcji* grid = widoki_.StringGrid;
    if (!edytor_ || !grid) return;
    edytor_->hide();
    edytowanaKolumna_ = c;
    edytowanyWiersz_ = r;
    const QRect R = grid->ProstokatKomorki(c, r);
    const int linia = TSiatkaKorekcji::kSzerokoscLinii;
    if (malaCzcionka_) {
        QFont f(QStringLiteral("Arial"), 8);
        f.setBold(true);
        edytor_->setFont(f);
        if (r == 0)
            edytor_->setGeometry(R.left() - 2, R.top() - 1, R.width() + 4, R.height());
        else
            edytor_->setGeometry(R.left() + linia, R.top() - 1, R.width() - 4, R.height());
    } else {
        edytor_->setFont(grid->font());
        edytor_->setGeometry(R.left() + linia, R.top() + linia, R.width() - 4, R.height() - 4);
    }
    edytor_->setText(QString::fromStdString(siatka_.Tekst(c, r)));
    edytor_->selectAll();
    edytor_->show();
    edytor_->setFocus();
}

bool TGuiKorekcjaOdObrotow::CzyEdycjaNaglowka() const { return edytor_ && !edytor_->isHidden(); }

void TGuiKorekcjaOdObrotow::ZakonczEdycjeNaglowka(bool bezNadawcy) {
    if (!CzyEdycjaNaglowka()) return;
    // Enter or a resize with the keyboard in the editor: the keyboard goes back to the grid it
    // was opened from, where its cell shows it, not to whatever control Qt would pick next.
    if (edytor_->hasFocus() && widoki_.StringGrid) {
        oddajeKlawiature_ = true;
        widoki_.StringGrid->setFocus(Qt::OtherFocusReason);
        oddajeKlawiature_ = false;
    }
    edytor_->hide();
    const TSiatkaKorekcjiObrotow::TWynikEdycji w =
        siatka_.ZakonczEdycjeNaglowka(edytowanaKolumna_, edytowanyWiersz_, edytor_->text().toStdString(), bezNadawcy);
    if (w.bladKonwersji) platform::ShowException(TDynamicAnsiString(_LANG("710_L")).Replace("%s", edytor_->text().toStdString()));
    if (w.zastosuj) {
        if (TKontrolerZorv_v4* k = KontrolerV4()) {
            if (w.naglowekCzasu)
                k->UstawPunktyMapyKorekcjiWtr(siatka_.OsCzasu());
            else
                k->UstawPunktyMapyKorekcjiObr(siatka_.OsObrotow());
        }
        AktualizujKursor();
    }
    if (widoki_.StringGrid) widoki_.StringGrid->Przerysuj();
}

void TGuiKorekcjaOdObrotow::UstawBlokady(bool zablokowana) {
    TSiatkaKorekcji* grid = widoki_.StringGrid;
    if (!mapa_ || !grid || !ParBlokady) return;
    mapa_->ClearSelection();
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    TSiatkaKorekcjiObrotow::ProstokatMapy(grid->Zaznaczenie(), x0, z0, x1, z1);
    mapa_->SelectRect(x0, z0, x1, z1);
    for (TEditableMapPoint* p : mapa_->GetSelectedPoints()) siatka_.UstawBlokade(p->GetColumn(), p->GetRow(), zablokowana);
    const std::vector<double> wartosci = siatka_.WartosciBlokad();
    for (std::size_t i = 0; i < wartosci.size() && static_cast<int>(i) < ParBlokady->GetValueCount(); ++i)
        ParBlokady->SetValueAt(static_cast<unsigned>(i), wartosci[i]);
    grid->Przerysuj();
}

void TGuiKorekcjaOdObrotow::WlaczAutoAdaptacje() { UstawBlokady(false); }
void TGuiKorekcjaOdObrotow::WylaczAutoAdaptacje() { UstawBlokady(true); }

void TGuiKorekcjaOdObrotow::KasujMape() {
    const int odp = GetDialogBox()->Show(TDialogBox::mkQuestion, _LANG("486"), kTakNieDomyslnieNie);
    if (odp == platform::IDYES && kontroler_) kontroler_->KasujMapeKorekcjiOdObrotow();
}

void TGuiKorekcjaOdObrotow::DopasujRozmiar() {
    TSiatkaKorekcji* grid = widoki_.StringGrid;
    if (!grid) return;
    const int linia = TSiatkaKorekcji::kSzerokoscLinii;
    const QSize rozmiar = grid->viewport()->size();
    const std::vector<int> kolumny = TSiatkaKorekcjiObrotow::Podzial(
        rozmiar.width(), std::max(60, rozmiar.width() / kKolumny * 3), kKolumny, linia);
    const std::vector<int> wiersze =
        TSiatkaKorekcjiObrotow::Podzial(rozmiar.height(), std::max(15, rozmiar.height() / kWiersze), kWiersze, linia);
    // Qt's sections include the grid line that the widths above leave out.
    for (int c = 0; c < kKolumny; ++c) grid->setColumnWidth(c, std::max(1, kolumny[static_cast<std::size_t>(c)] + (c ? linia : 0)));
    for (int r = 0; r < kWiersze; ++r) grid->setRowHeight(r, std::max(1, wiersze[static_cast<std::size_t>(r)] + (r ? linia : 0)));

    const int szer = kolumny[1] - 2 * linia - 2;
    const int wys = wiersze[1] - 2 * linia - 2;
    int rozmiarCzcionki = 20;
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    bool pasuje = false;
    do {
        --rozmiarCzcionki;
        f.setPointSize(rozmiarCzcionki);
        const QFontMetrics fm(f);
        pasuje = fm.horizontalAdvance(QStringLiteral("-99")) <= szer && fm.horizontalAdvance(QStringLiteral("25,5")) <= szer &&
                 fm.height() <= wys;
    } while (!pasuje && rozmiarCzcionki > 8);
    grid->setFont(f);
    malaCzcionka_ = QFontMetrics(f).horizontalAdvance(QStringLiteral("25,5")) > szer;
    ZakonczEdycjeNaglowka(true);
    grid->Przerysuj();
}

void TGuiKorekcjaOdObrotow::OnPolaczono() {
    if (widoki_.StringGrid) widoki_.StringGrid->Przerysuj();
}

void TGuiKorekcjaOdObrotow::WczytajUstawienia(platform::TIniFile* ini) {
    if (!ini) return;
    if (widoki_.CheckBoxZmieniajSasiednie)
        widoki_.CheckBoxZmieniajSasiednie->setChecked(ini->ReadBool(kSekcja, "ChangeNeighbour", true));
    if (widoki_.CheckBoxWyswietlWartosci)
        widoki_.CheckBoxWyswietlWartosci->setChecked(ini->ReadBool(kSekcja, "ShowValues", true));
    if (widoki_.StringGrid) widoki_.StringGrid->Przerysuj();
}

void TGuiKorekcjaOdObrotow::ZapiszUstawienia(platform::TIniFile* ini) {
    if (!ini) return;
    if (widoki_.CheckBoxZmieniajSasiednie)
        ini->WriteBool(kSekcja, "ChangeNeighbour", widoki_.CheckBoxZmieniajSasiednie->isChecked());
    if (widoki_.CheckBoxWyswietlWartosci)
        ini->WriteBool(kSekcja, "ShowValues", widoki_.CheckBoxWyswietlWartosci->isChecked());
}
