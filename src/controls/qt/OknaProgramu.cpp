#include "controls/qt/OknaProgramu.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include <xcb/xcb.h>
// The XKB header names a field "explicit", which C++ keeps for itself.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit

bool PokazanePrzezProgram(const QShowEvent& event) { return !event.spontaneous(); }

bool UkrytePrzezProgram(const QHideEvent& event) { return !event.spontaneous(); }

void UmiescNadOknem(QWidget& dialog, QWidget* okno) {
    QWidget* nad = okno ? okno->window() : nullptr;
    if (!nad) return;
    Qt::WindowFlags flagi = dialog.windowFlags();
    if (nad->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) flagi |= Qt::WindowStaysOnTopHint;
    dialog.setParent(nad, flagi);
}

namespace {

// Set on a modal window the rule changed; true when it added the stay-on-top standing.
constexpr const char* kPodniesione = "zorvModalneNadOknami";
// Set on a modeless window that blocks the program while it shows.
constexpr const char* kBlokuje = "zorvBlokujeJakModalne";

// A modal window, or a modeless one that keeps the program from input as a modal one does.
bool Blokujace(const QWidget& w) { return w.isModal() || w.property(kBlokuje).toBool(); }

// Windows the window manager stacks (no popups, tooltips or splash screens).
bool OknoZwykle(const QWidget& w) {
    const Qt::WindowType typ = w.windowType();
    return w.isWindow() && (typ == Qt::Window || typ == Qt::Dialog || typ == Qt::Sheet);
}

bool NaWierzchu(const QWidget& w) {
    return OknoZwykle(w) && w.windowFlags().testFlag(Qt::WindowStaysOnTopHint) && w.isVisible() && !w.isMinimized();
}

// The stay-on-top windows in the order they were last shown or activated, the last one the
// likeliest on top of the others.
std::vector<QPointer<QWidget>>& KolejnoscNaWierzchu() {
    static std::vector<QPointer<QWidget>> kolejnosc;
    return kolejnosc;
}

void PrzesunNaKoniec(QWidget& w) {
    auto& k = KolejnoscNaWierzchu();
    std::erase_if(k, [&w](const QPointer<QWidget>& p) { return !p || p == &w; });
    k.emplace_back(&w);
}

// Qt's own transient owner of a window: the window of its parent widget.
QWindow* WlasnyWlasciciel(const QWidget& w) {
    QWidget* rodzic = w.parentWidget();
    return rodzic ? rodzic->window()->windowHandle() : nullptr;
}

void DodajFlage(QWidget& modalne) {
    QWindow* okno = modalne.windowHandle();
    if (!okno) return;
    const bool dodana = !modalne.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (dodana) {
        // Only the flag changes: setWindowFlags would make the window anew.
        modalne.overrideWindowFlags(modalne.windowFlags() | Qt::WindowStaysOnTopHint);
        okno->setFlags(okno->flags() | Qt::WindowStaysOnTopHint);
    }
    modalne.setProperty(kPodniesione, dodana || modalne.property(kPodniesione).toBool());
}

void Podnies(QWidget& modalne, bool pokazywane) {
    QWidget* nad = OknoNaWierzchuPodModalnym(modalne);
    if (!nad || !modalne.windowHandle()) return;
    DodajFlage(modalne);
    // The owner reaches the window manager when the window is mapped, right after its show event.
    if (pokazywane) modalne.windowHandle()->setTransientParent(nad->windowHandle());
}

// ---- A modal window the window manager hid with its owner.
// A window manager minimises a window with the windows it owns: a modal window owned by a
// stay-on-top window would vanish with it and leave the program blocked by nothing on screen.
// While a window of the program stays on screen, the modal window is given an owner that is
// on screen and shown again; once a stay-on-top window is back, it stands over that one again.

// Set on a modal window whose owner the window manager's minimise made the program replace.
constexpr const char* kWlascicielZastepczy = "zorvModalneWlascicielZastepczy";

bool NaEkranie(const QWidget& w) { return OknoZwykle(w) && w.isVisible() && !w.isMinimized(); }

bool OtwarteModalne(const QWidget& w) { return OknoZwykle(w) && Blokujace(w) && w.isVisible(); }

QWidget* OknoZUchwytu(const QWindow* uchwyt) {
    if (!uchwyt) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == uchwyt) return w;
    return nullptr;
}

QWidget* Wlasciciel(const QWidget& modalne) {
    const QWindow* okno = modalne.windowHandle();
    return okno ? OknoZUchwytu(okno->transientParent()) : nullptr;
}

// Modal windows that stand over other open ones come after them.
int Glebokosc(const QWidget& modalne) {
    int glebokosc = 0;
    for (QWidget* w = Wlasciciel(modalne); w && OtwarteModalne(*w) && glebokosc < 64; w = Wlasciciel(*w)) ++glebokosc;
    return glebokosc;
}

// Qt tells the window manager a window's owner only when it maps the window; a window already
// up (or minimised) hears of a new one here. Nothing to do off X11.
void OglosWlasciciela(QWindow& okno) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QWindow* wlasciciel = okno.transientParent();
    xcb_connection_t* polaczenie = x11 ? x11->connection() : nullptr;
    if (!polaczenie || !okno.handle() || !wlasciciel || !wlasciciel->handle()) return;
    const xcb_window_t id = static_cast<xcb_window_t>(wlasciciel->winId());
    xcb_change_property(polaczenie, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(okno.winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &id);
    xcb_flush(polaczenie);
}

// An owner on screen for a modal window: a stay-on-top window (the last shown or activated
// first), else its own owner, else any window of the program; none while all are minimised.
QWidget* WlascicielNaEkranie(const QWidget& modalne) {
    auto kandydat = [&modalne](QWidget* w) { return w && w != &modalne && !Blokujace(*w) && NaEkranie(*w); };
    const auto& k = KolejnoscNaWierzchu();
    for (auto it = k.rbegin(); it != k.rend(); ++it)
        if (kandydat(it->data()) && NaWierzchu(*it->data())) return it->data();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (kandydat(w) && NaWierzchu(*w)) return w;
    if (QWidget* wlasny = OknoZUchwytu(WlasnyWlasciciel(modalne)); kandydat(wlasny)) return wlasny;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (kandydat(w)) return w;
    return nullptr;
}

// True when the modal window's owner changed or the window was shown again.
bool ZostawNaEkranie(QWidget& modalne) {
    QWidget* wlasciciel = Wlasciciel(modalne);
    // One standing over another open modal window keeps it: that one is seen to first.
    const bool nadModalnym = wlasciciel && OtwarteModalne(*wlasciciel);
    const bool zastepczy = modalne.property(kWlascicielZastepczy).isValid();
    bool zmienione = false;
    if (!nadModalnym && (zastepczy || (wlasciciel ? !NaEkranie(*wlasciciel) : modalne.isMinimized()))) {
        QWidget* nowy = WlascicielNaEkranie(modalne);
        if (nowy && nowy != wlasciciel) {
            modalne.windowHandle()->setTransientParent(nowy->windowHandle());
            OglosWlasciciela(*modalne.windowHandle());
            modalne.setProperty(kWlascicielZastepczy, true);
            wlasciciel = nowy;
            zmienione = true;
        }
    }
    if (modalne.isMinimized() && wlasciciel && NaEkranie(*wlasciciel)) {
        modalne.showNormal();
        zmienione = true;
    }
    return zmienione;
}

// The open modal windows, those that stand over other open ones after them.
std::vector<QWidget*> OtwarteModalneKolejno() {
    std::vector<QWidget*> modalne;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (OtwarteModalne(*w) && w->windowHandle()) modalne.push_back(w);
    std::stable_sort(modalne.begin(), modalne.end(),
                     [](const QWidget* a, const QWidget* b) { return Glebokosc(*a) < Glebokosc(*b); });
    return modalne;
}

// Whether `okno` is among the window manager's owners of `w`, its owner's owner and so on.
bool WsrodWlascicieli(const QWidget& okno, const QWidget& w) {
    int i = 0;
    for (const QWidget* t = Wlasciciel(w); t && i < 64; t = Wlasciciel(*t), ++i)
        if (t == &okno) return true;
    return false;
}

// A window manager keeps a window above the one it is transient for, whatever the user does with
// that one (a click raises it together with what it owns): each open modal window takes `nad`,
// a stay-on-top window that is up, as owner, whatever was up when it opened. One standing over
// another open modal window keeps it (that one is seen to first); a minimised one waits for the
// minimise's own answer.
void PostawNad(QWidget& nad) {
    if (!NaWierzchu(nad) || Blokujace(nad)) return;
    for (QWidget* w : OtwarteModalneKolejno()) {
        DodajFlage(*w);
        QWidget* wlasciciel = Wlasciciel(*w);
        if (w->isMinimized() || wlasciciel == &nad || (wlasciciel && OtwarteModalne(*wlasciciel))) continue;
        // One that owns it (it opened over the modal window) cannot be owned by it.
        if (WsrodWlascicieli(*w, nad)) continue;
        w->windowHandle()->setTransientParent(nad.windowHandle());
        OglosWlasciciela(*w->windowHandle());
    }
}

void ZostawModalneNaEkranie() {
    for (QWidget* w : OtwarteModalneKolejno()) {
        if (!ZostawNaEkranie(*w)) continue;
        w->raise();
        if (w == QApplication::activeModalWidget()) w->activateWindow();
    }
}

// After the window system's changes of the moment have all arrived: a minimise reaches each
// window it takes one by one.
void ZostawModalneNaEkraniePoZmianie() {
    static bool zaplanowane = false;
    if (zaplanowane) return;
    zaplanowane = true;
    QTimer::singleShot(0, qApp, [] {
        zaplanowane = false;
        ZostawModalneNaEkranie();
    });
}

// Closed by the program, it forgets the owner a minimise gave it.
void ZapomnijZastepczego(QWidget& modalne) {
    if (!modalne.property(kWlascicielZastepczy).isValid()) return;
    modalne.setProperty(kWlascicielZastepczy, QVariant());
    if (QWindow* okno = modalne.windowHandle()) okno->setTransientParent(WlasnyWlasciciel(modalne));
}

// ---- The keyboard when a blocking window closes.
// A window manager hands the keyboard of a window that closes to the window it is transient for:
// that is the stay-on-top window the rule gave it, not the one it was opened from (a settings
// file's dialog would leave the keyboard in the auto-adaptation window, where Enter then reaches
// other controls than the user left it in); a message box, owned by no window, may leave it with
// none (a box and its window closing one right after the other). The window active before it
// gets it back.

// Set on a blocking window the program shows: the window it takes the keyboard from. Guarded:
// that one may go while this one is up.
constexpr const char* kAktywnePrzed = "zorvAktywnePrzedModalnym";

// The window the keyboard was last handed back to, until the window system has given it.
QPointer<QWidget>& OddawaneOkno() {
    static QPointer<QWidget> okno;
    return okno;
}

bool PrzyjmieKlawiature(const QWidget* w) { return w && NaEkranie(*w) && w->isEnabled(); }

// The window that has the keyboard, or is about to have it back from a window that just closed
// (one box shown right after another: the window system has not given it yet).
QWidget* OknoZKlawiatura() {
    if (QWidget* aktywne = QApplication::activeWindow(); aktywne && aktywne->isVisible()) return aktywne;
    QWidget* oddawane = OddawaneOkno();
    return PrzyjmieKlawiature(oddawane) ? oddawane : nullptr;
}

void ZapamietajAktywne(QWidget& modalne) {
    modalne.setProperty(kAktywnePrzed, QVariant::fromValue(QPointer<QWidget>(OknoZKlawiatura())));
}

// The window it came from while that one can take the keyboard and no other open modal window
// blocks it; else that modal window; else the window it was opened from.
QWidget* OknoDoOddania(QWidget* przed, const QWidget& modalne) {
    auto moze = [&modalne](QWidget* w) { return w != &modalne && PrzyjmieKlawiature(w); };
    QWidget* otwarte = QApplication::activeModalWidget();
    if (!moze(otwarte)) otwarte = nullptr;
    if (moze(przed) && (!otwarte || otwarte == przed || otwarte->isAncestorOf(przed))) return przed;
    if (otwarte) return otwarte;
    QWidget* rodzic = modalne.parentWidget() ? modalne.parentWidget()->window() : nullptr;
    return moze(rodzic) ? rodzic : nullptr;
}

void OddajAktywnosc(QWidget& modalne) {
    const QVariant przed = modalne.property(kAktywnePrzed);
    if (!przed.isValid()) return;
    modalne.setProperty(kAktywnePrzed, QVariant());
    // Another application has the keyboard: a window the program closes by itself (an upload's
    // end, the port search) does not take it from there.
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) return;
    // Another window the user activated meanwhile keeps it.
    const QWidget* aktywne = QApplication::activeWindow();
    if (aktywne && aktywne != &modalne && aktywne->isVisible()) return;
    QWidget* okno = OknoDoOddania(przed.value<QPointer<QWidget>>(), modalne);
    if (!okno) return;
    OddawaneOkno() = okno;
    // Qt asks the window manager for a window only when it owns none of the window with the
    // keyboard, this closing one among them through the owners it was given (a box owned by a
    // stay-on-top window that the main window owns); else it sets the focus itself, which the
    // window manager overrides as the closing window goes (openbox gives it to that one's
    // owner). Asked while it stands alone.
    QWindow* uchwyt = modalne.windowHandle();
    QPointer<QWindow> wlasciciel = uchwyt ? uchwyt->transientParent() : nullptr;
    if (uchwyt) uchwyt->setTransientParent(nullptr);
    okno->activateWindow();
    if (uchwyt) uchwyt->setTransientParent(wlasciciel);
}

void Przywroc(QWidget& modalne) {
    const QVariant znacznik = modalne.property(kPodniesione);
    if (!znacznik.isValid()) return;
    modalne.setProperty(kPodniesione, QVariant());
    QWindow* okno = modalne.windowHandle();
    if (znacznik.toBool()) {
        modalne.overrideWindowFlags(modalne.windowFlags() & ~Qt::WindowStaysOnTopHint);
        if (okno) okno->setFlags(okno->flags() & ~Qt::WindowStaysOnTopHint);
    }
    if (okno) okno->setTransientParent(WlasnyWlasciciel(modalne));
}

class TModalneNadOknami : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override {
        const QEvent::Type typ = zdarzenie->type();
        if (typ == QEvent::Expose && obiekt->isWindowType()) {
            PoOdslonieciu(static_cast<QWindow&>(*obiekt));
            return false;
        }
        if ((typ != QEvent::Show && typ != QEvent::Hide && typ != QEvent::WindowActivate &&
             typ != QEvent::WindowStateChange && typ != QEvent::ZOrderChange) ||
            !obiekt->isWidgetType())
            return false;
        auto& w = static_cast<QWidget&>(*obiekt);
        if (!OknoZwykle(w)) return false;
        if (typ == QEvent::WindowStateChange) {
            ZostawModalneNaEkraniePoZmianie();
            return false;
        }
        if (typ == QEvent::Hide) {
            // Hidden before it was on screen, it has nothing left to go under.
            std::erase_if(CzekajaceNaOdsloniecie(), [&w](const QPointer<QWidget>& p) { return !p || p == &w; });
            // A minimise keeps what the window stands on; only the program's hiding closes it.
            if (UkrytePrzezProgram(static_cast<QHideEvent&>(*zdarzenie))) {
                ZapomnijZastepczego(w);
                // Asked before its standing changes: a window manager would take that for the
                // window's news and hand the keyboard on by itself first.
                OddajAktywnosc(w);
                Przywroc(w);
            }
            return false;
        }
        if (typ == QEvent::WindowActivate && &w == OddawaneOkno()) OddawaneOkno() = nullptr;
        // A restore after a minimise maps nothing anew: the owner stays as the window manager has it.
        if (typ == QEvent::Show && Blokujace(w)) {
            const bool pokazywane = PokazanePrzezProgram(static_cast<QShowEvent&>(*zdarzenie));
            // Not yet active itself.
            if (pokazywane) ZapamietajAktywne(w);
            Podnies(w, pokazywane);
        }
        if (!NaWierzchu(w)) return false;
        PrzesunNaKoniec(w);
        if (typ == QEvent::Show && !Blokujace(w)) PodniesOtwarteModalne(w);
        if (typ == QEvent::WindowActivate || typ == QEvent::ZOrderChange) PrzywrocModalneNaWierzch(w);
        return false;
    }

private:
    // A stay-on-top window that shows while modal windows are up is mapped over them: once the
    // window system has it on screen (not before: the window manager would map it over them
    // after), it goes under the stay-on-top windows and they come back on top.
    static void PodniesOtwarteModalne(QWidget& pokazane) {
        bool otwarte = false;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == &pokazane || !OknoZwykle(*w) || !Blokujace(*w) || !w->isVisible()) continue;
            DodajFlage(*w);
            otwarte = true;
        }
        if (!otwarte) return;
        auto& czekajace = CzekajaceNaOdsloniecie();
        std::erase_if(czekajace, [&pokazane](const QPointer<QWidget>& p) { return !p || p == &pokazane; });
        czekajace.emplace_back(&pokazane);
    }

    // The stay-on-top windows shown over modal windows and not yet on screen.
    static std::vector<QPointer<QWidget>>& CzekajaceNaOdsloniecie() {
        static std::vector<QPointer<QWidget>> czekajace;
        return czekajace;
    }

    static bool CzekaNaOdsloniecie(const QWidget& w) {
        const auto& czekajace = CzekajaceNaOdsloniecie();
        return std::find(czekajace.begin(), czekajace.end(), &w) != czekajace.end();
    }

    static void PoOdslonieciu(QWindow& okno) {
        auto& czekajace = CzekajaceNaOdsloniecie();
        if (czekajace.empty() || !okno.isExposed()) return;
        QWidget* pokazane = nullptr;
        std::erase_if(czekajace, [&okno, &pokazane](const QPointer<QWidget>& p) {
            const bool to = p && p->windowHandle() == &okno;
            if (to) pokazane = p.data();
            return !p || to;
        });
        if (!pokazane) return;
        // On screen, it can own them: the window manager keeps them above it from now on.
        PostawNad(*pokazane);
        // A window manager may take the raise of a modal window for a raise of the window it is
        // transient for, below the stay-on-top ones: the new window goes under them instead.
        pokazane->lower();
        WyniesOtwarte();
    }

    static void WyniesOtwarte() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (OknoZwykle(*w) && Blokujace(*w) && w->isVisible() && w != QApplication::activeModalWidget()) Wynies(*w);
        // The one that takes the keyboard last, over any it opened from.
        if (QWidget* modalne = QApplication::activeModalWidget(); modalne && modalne->isVisible()) Wynies(*modalne);
    }

    // A click on a stay-on-top window makes the window manager raise it, over the modal windows
    // too unless it owns them: it becomes their owner, and they come back on top, the one that
    // blocks the keyboard keeping it.
    static void PrzywrocModalneNaWierzch(QWidget& aktywne) {
        // Not yet on screen, it covers nothing; its exposure puts them back on top.
        if (CzekaNaOdsloniecie(aktywne)) return;
        if (Blokujace(aktywne)) {
            QWidget* modalne = QApplication::activeModalWidget();
            if (modalne && modalne != &aktywne && modalne->property(kPodniesione).isValid()) NaWierzch(*modalne);
            return;
        }
        const QWidgetList okna = QApplication::topLevelWidgets();
        if (std::none_of(okna.cbegin(), okna.cend(), [](const QWidget* w) { return OtwarteModalne(*w); })) return;
        PostawNad(aktywne);
        // Once the window system has done what it is doing now.
        QTimer::singleShot(0, qApp, [] { WyniesOtwarte(); });
    }

    // Once the window system has done what it is doing now.
    static void NaWierzch(QWidget& w) {
        QTimer::singleShot(0, &w, [&w] {
            if (w.isVisible()) Wynies(w);
        });
    }

    static void Wynies(QWidget& w) {
        w.raise();
        if (&w == QApplication::activeModalWidget()) w.activateWindow();
    }
};

}  // namespace

QWidget* OknoNaWierzchuPodModalnym(const QWidget& modalne) {
    auto kandydat = [&modalne](QWidget* w) { return w && w != &modalne && NaWierzchu(*w); };
    // The window it opens from, else the modal window it opens over.
    if (QWidget* rodzic = modalne.parentWidget(); rodzic && kandydat(rodzic->window())) return rodzic->window();
    if (QWidget* pod = QApplication::activeModalWidget(); kandydat(pod)) return pod;
    const auto& k = KolejnoscNaWierzchu();
    for (auto it = k.rbegin(); it != k.rend(); ++it)
        if (kandydat(it->data())) return it->data();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (kandydat(w)) return w;
    return nullptr;
}

void BlokujeJakModalne(QWidget& okno, bool blokuje) { okno.setProperty(kBlokuje, blokuje); }

void TrzymajModalneNadOknami(QCoreApplication& aplikacja) {
    aplikacja.installEventFilter(new TModalneNadOknami(&aplikacja));
}

namespace {

// A held key repeats, on X11 as release and press pairs that carry one time; Qt marks a pair as a
// repeat only when its press has already arrived as the release is read. A repeat of Enter would
// press the button again, answer the question the first press opened (its default button) or
// write a spin edit of a window that opened meanwhile: one keystroke of Enter presses once, in
// the window where it went down, and its repeats reach no receiver.
// What the program knows of a key's state never decides alone: a release can go where the program
// never sees it (to another client that grabs the keyboard for a moment, to no window while the
// window that took the press closes, or dropped by Qt for a window a modal one blocks), and a key
// thought down for good would swallow every later tap.
class TEnterBezPrzyciskuDomyslnego : public QObject, public QAbstractNativeEventFilter {
public:
    explicit TEnterBezPrzyciskuDomyslnego(QObject* rodzic) : QObject(rodzic) {
        // The display server's own repeat timing; Xorg's defaults where it tells none.
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (xcb_connection_t* polaczenie = x11 ? x11->connection() : nullptr) OdczytajPowtarzanie(polaczenie);
    }

    // The window system's own releases: Qt drops a key event of a window a modal window blocks
    // before any filter sees it (the release of the press that opened the box). Its presses too,
    // for the order: a repeat is a release and then a press with its time, while a tap sent in one
    // instant (a tool's press and release in one request) is a press and then its release with
    // the same time, which marks no repeat.
    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        const auto* zdarzenie = static_cast<const xcb_generic_event_t*>(message);
        const int typ = zdarzenie->response_type & 0x7F;
        if (typ == XCB_KEY_PRESS) {
            const auto* wcisniecie = static_cast<const xcb_key_press_event_t*>(message);
            wcisnieciaX11_[wcisniecie->detail] = wcisniecie->time;
            return false;
        }
        if (typ != XCB_KEY_RELEASE) return false;
        const auto* zwolnienie = static_cast<const xcb_key_release_event_t*>(message);
        const bool poWlasnymWcisnieciu =
            zwolnienie->time != 0 && wcisnieciaX11_[zwolnienie->detail] == zwolnienie->time;
        zwolnieniaX11_[zwolnienie->detail] = zwolnienie->time;
        if (!poWlasnymWcisnieciu)
            ostatnieZwolnienia_[kolejneZwolnienie_++ % ostatnieZwolnienia_.size()] = {zwolnienie->detail,
                                                                                      zwolnienie->time};
        for (TKlawisz& k : klawisze_)
            if (k.kod != 0 && k.kod == zwolnienie->detail) Zwolnij(k, poWlasnymWcisnieciu ? 0 : zwolnienie->time);
        return false;
    }

protected:
    bool eventFilter(QObject* obiekt, QEvent* event) override {
        const QEvent::Type typ = event->type();
        // Seen by every event of the program: the others leave at once.
        if (typ != QEvent::KeyPress && typ != QEvent::ShortcutOverride && typ != QEvent::KeyRelease &&
            typ != QEvent::Polish && typ != QEvent::ApplicationStateChange)
            return false;
        if (typ == QEvent::Polish) {
            // Every button is polished before it is first shown, and before a dialog shown picks
            // its default among the buttons that take one.
            if (QPushButton* przycisk = PrzyciskBezDomyslnego(obiekt)) przycisk->setAutoDefault(false);
            return false;
        }
        if (typ == QEvent::ApplicationStateChange) {
            // Another application has the keyboard: a release goes there, unseen.
            if (QGuiApplication::applicationState() != Qt::ApplicationActive)
                for (TKlawisz& k : klawisze_) Zwolnij(k, 0);
            return false;
        }
        auto& klawisz = static_cast<QKeyEvent&>(*event);
        TKlawisz* k = Klawisz(klawisz.key());
        if (!k) return false;
        if (typ == QEvent::KeyRelease) {
            // Marked, it is the release of a repeat whose press follows: the key stays down.
            if (!klawisz.isAutoRepeat()) Zwolnij(*k, klawisz.timestamp());
            return false;
        }
        if (Powtorzenie(*k, klawisz)) {
            if (k->wcisniety && klawisz.timestamp() != 0) {
                k->czasOstatniego = klawisz.timestamp();
                k->powtarzany = true;
            }
            // Accepted, a shortcut override keeps the key from the shortcuts; the press it
            // announces is then swallowed too.
            klawisz.accept();
            return true;
        }
        if (typ == QEvent::ShortcutOverride) return false;
        k->wcisniety = true;
        k->powtarzany = false;
        k->wcisniecie = event;
        k->czasWcisniecia = k->czasOstatniego = klawisz.timestamp();
        k->kod = klawisz.nativeScanCode();
        // Qt reads the window system's events in batches and hands on their key events after:
        // a quick tap's release may have been read before its press reaches here.
        // One in its very instant came after it (before it, it would have made this press a
        // repeat) and marks no repeat: the press goes on from its window to the focused control.
        const quint32 zwolnienie = k->kod < zwolnieniaX11_.size() ? zwolnieniaX11_[k->kod] : 0;
        if (PoWcisnieciu(zwolnienie, klawisz.timestamp()))
            Zwolnij(*k, zwolnienie == static_cast<quint32>(klawisz.timestamp()) ? 0 : zwolnienie);
        // Without a default button Qt passes Enter on a button to its window, which presses
        // nothing: the button the user moved the focus to takes it.
        QPushButton* przycisk = PrzyciskBezDomyslnego(obiekt);
        if (!przycisk) return false;
        przycisk->click();
        return true;
    }

private:
    struct TKlawisz {
        // Down since a press taken; its release not yet seen.
        bool wcisniety = false;
        // A repeat came since that press.
        bool powtarzany = false;
        // The press taken, compared only: the same event goes on to its receivers' parents.
        const QEvent* wcisniecie = nullptr;
        quint64 czasWcisniecia = 0;
        // The press taken or its last repeat.
        quint64 czasOstatniego = 0;
        quint64 czasZwolnienia = 0;
        // The window system's code of the key, for its own releases; 0 when unknown.
        quint32 kod = 0;
    };

    // Return and the keypad's Enter, each its own key.
    TKlawisz* Klawisz(int klawisz) {
        if (klawisz == Qt::Key_Return) return &klawisze_[0];
        if (klawisz == Qt::Key_Enter) return &klawisze_[1];
        return nullptr;
    }

    static void Zwolnij(TKlawisz& k, quint64 czas) {
        k.wcisniety = false;
        k.wcisniecie = nullptr;
        k.czasZwolnienia = czas;
    }

    void OdczytajPowtarzanie(xcb_connection_t* polaczenie) {
        const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(polaczenie, &xcb_xkb_id);
        if (!xkb || !xkb->present) return;
        // Qt has told the server which version of the extension it speaks, on this connection.
        xcb_xkb_get_controls_reply_t* odpowiedz =
            xcb_xkb_get_controls_reply(polaczenie, xcb_xkb_get_controls(polaczenie, XCB_XKB_ID_USE_CORE_KBD), nullptr);
        if (!odpowiedz) return;
        if (odpowiedz->repeatDelay > 0) opoznienieMs_ = odpowiedz->repeatDelay;
        if (odpowiedz->repeatInterval > 0) odstepMs_ = odpowiedz->repeatInterval;
        std::free(odpowiedz);
    }

    // A release of the window system's at the time of the press or after it (its clock wraps).
    static bool PoWcisnieciu(quint32 zwolnienie, quint64 wcisniecie) {
        return zwolnienie != 0 && wcisniecie != 0 && static_cast<qint32>(zwolnienie - static_cast<quint32>(wcisniecie)) >= 0;
    }

    // A press, or its shortcut override, that repeats a keystroke: marked so; or coming with the
    // time of one of the key's releases (the window system's events carry their time, the
    // program's own and a test tool's none; a busy program may read the releases that follow a
    // repeat, the key's last one among them, before that repeat's press reaches here); or, while
    // the key is down from a press taken, coming when the keyboard repeats it: within its repeat
    // delay of that press or its repeat interval of the last repeat, with room for a busy display
    // server. A press that comes later is a new tap, whatever became of the release; one without
    // a time cannot be told a repeat.
    bool Powtorzenie(const TKlawisz& k, const QKeyEvent& klawisz) const {
        if (klawisz.isAutoRepeat()) return true;
        const quint64 czas = klawisz.timestamp();
        if (czas != 0 && czas == k.czasZwolnienia) return true;
        if (czas != 0 && ZwolnionyWChwili(klawisz.nativeScanCode(), czas)) return true;
        if (!k.wcisniety || czas == 0 || k.czasOstatniego == 0) return false;
        if (&klawisz == k.wcisniecie && czas == k.czasWcisniecia) return false;
        // The window system's clock is 32 bits of milliseconds, and wraps.
        const quint32 odstep = static_cast<quint32>(czas - k.czasOstatniego);
        return odstep <= (k.powtarzany ? odstepMs_ : opoznienieMs_) + kZapasMs;
    }

    // The window system released the key with this code at this very time.
    bool ZwolnionyWChwili(quint32 kod, quint64 czas) const {
        if (kod == 0) return false;
        return std::any_of(ostatnieZwolnienia_.begin(), ostatnieZwolnienia_.end(), [kod, czas](const TZwolnienie& z) {
            return z.kod == kod && z.czas != 0 && z.czas == static_cast<quint32>(czas);
        });
    }

    // A push button of the program's own, not one of a row of answers.
    static QPushButton* PrzyciskBezDomyslnego(QObject* obiekt) {
        auto* przycisk = qobject_cast<QPushButton*>(obiekt);
        if (!przycisk || qobject_cast<QDialogButtonBox*>(przycisk->parentWidget())) return nullptr;
        return przycisk;
    }

    // How late past its time a repeat may still come.
    static constexpr quint32 kZapasMs = 200;
    quint32 opoznienieMs_ = 660;
    quint32 odstepMs_ = 40;
    std::array<TKlawisz, 2> klawisze_;
    // The time of each key's last release the window system sent, by its code.
    std::array<quint32, 256> zwolnieniaX11_{};
    // The time of each key's last press the window system sent, by its code.
    std::array<quint32, 256> wcisnieciaX11_{};
    // The window system's latest releases of any key, overwritten in turn; a press's own release
    // in its instant left out.
    struct TZwolnienie {
        quint32 kod = 0;
        quint32 czas = 0;
    };
    std::array<TZwolnienie, 64> ostatnieZwolnienia_{};
    std::size_t kolejneZwolnienie_ = 0;
};

}  // namespace

void EnterBezPrzyciskuDomyslnego(QCoreApplication& aplikacja) {
    auto* filtr = new TEnterBezPrzyciskuDomyslnego(&aplikacja);
    aplikacja.installEventFilter(filtr);
    if (qGuiApp && qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        aplikacja.installNativeEventFilter(filtr);
}
