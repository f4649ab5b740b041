#include "controls/qt/QOVirtualZorvSource.h"

#include "controls/qt/QOZorvBitBtn.h"
#include "controls/qt/QOZorvCheckBox.h"
#include "controls/qt/QOZorvComboBox_2wer.h"
#include "controls/qt/QOZorvGroupBox.h"
#include "controls/qt/QOZorvImage.h"
#include "controls/qt/QOZorvImageSwitch.h"
#include "controls/qt/QOZorvLabel.h"
#include "controls/qt/QOZorvRXSpinEdit.h"

#include <type_traits>

#include "core/ZnacznikZmiany.h"

namespace {
template <class>
struct KlasaListy;
template <class T>
struct KlasaListy<std::vector<QPointer<T>>> {
    using type = T;
};

// Caption labels and command buttons show nothing of the model: their Process is empty, and a
// tick need not walk them.
template <class T>
constexpr bool kBezOdswiezania = std::is_same_v<T, TQOZorvLabel> || std::is_same_v<T, TQOZorvBitBtn>;

// Group boxes and panels run their form's hook on every tick; every other class redraws only
// from its parameter's change mark.
template <class T>
constexpr bool kZHakiem = std::is_same_v<T, TQOZorvGroupBox> || std::is_same_v<T, TQOZorvPanel>;
template <class T>
constexpr bool kTylkoPoZmianie = !kZHakiem<T>;
}  // namespace

TQOVirtualZorvSource::TQOVirtualZorvSource(QObject* owner)
    : QObject(owner), owner_(owner), listy_(std::make_shared<const Listy>()) {}

template <bool Odswiezanie, class F>
void TQOVirtualZorvSource::KazdaKontrolka(F f, bool bezZmian) {
    // A pass may run form code that destroys widgets (their guards turn null) or collects them
    // again (a new collection): it walks the one it started with, which is kept alive here.
    // Holding it costs one count, not a copy of every guard on every tick.
    const std::shared_ptr<const Listy> listy = listy_;
    std::shared_ptr<const ZHakami> zHakami;
    if constexpr (Odswiezanie) zHakami = ZHakamiZ(listy);
    std::apply(
        [&](const auto&... lista) {
            (
                [&](const auto& l) {
                    using T = typename KlasaListy<std::decay_t<decltype(l)>>::type;
                    if constexpr (Odswiezanie && kBezOdswiezania<T>) return;
                    if constexpr (Odswiezanie && kTylkoPoZmianie<T>)
                        if (bezZmian) return;
                    const auto& doPrzejscia = [&]() -> const auto& {
                        if constexpr (!Odswiezanie || !kZHakiem<T>)
                            return l;
                        else if constexpr (std::is_same_v<T, TQOZorvGroupBox>)
                            return zHakami->grupy;
                        else
                            return zHakami->panele;
                    }();
                    for (const auto& kontrolka : doPrzejscia)
                        if (kontrolka) f(*kontrolka);
                }(lista),
                ...);
        },
        *listy);
}

std::shared_ptr<const TQOVirtualZorvSource::ZHakami> TQOVirtualZorvSource::ZHakamiZ(
    const std::shared_ptr<const Listy>& listy) {
    // Forms rarely give a box a hook, and a box without one does nothing on a tick: walking every
    // box of every form on every tick only to find that was most of an idle tick's cost.
    const std::uint64_t ustawienia = THakTiku::Ustawienia();
    if (zHakami_ && hakiZ_ == listy.get() && hakiUstawienia_ == ustawienia) return zHakami_;
    auto nowe = std::make_shared<ZHakami>();
    nowe->z = listy;
    for (const auto& grupa : std::get<Lista<TQOZorvGroupBox>>(*listy))
        if (grupa && grupa->Regula().vzOnProcess) nowe->grupy.push_back(grupa);
    for (const auto& panel : std::get<Lista<TQOZorvPanel>>(*listy))
        if (panel && panel->Regula().vzOnProcess) nowe->panele.push_back(panel);
    hakiZ_ = listy.get();
    hakiUstawienia_ = ustawienia;
    bezHakow_ = nowe->grupy.empty() && nowe->panele.empty();
    zHakami_ = std::move(nowe);
    return zHakami_;
}

void TQOVirtualZorvSource::Initialize() {
    if (owner_) FindKontrolkiQOIn(owner_);
    KazdaKontrolka<false>([](auto& kontrolka) { kontrolka.Initialize(); });
}

void TQOVirtualZorvSource::Process() {
    // After a whole pass in which no control found its parameter marked, and with no mark
    // raised and no control bound anywhere since, each of them would ask and find nothing
    // again: the tick leaves them out until something is raised.
    const std::uint64_t podniesienia = TZnacznikZmiany::Podniesienia();
    const bool bezZmian = spokojOd_ && *spokojOd_ == podniesienia;
    // Nothing to walk: a form's tick then touches nothing but this object. The collection
    // compared by address is held alive by zHakami_, so the address names it.
    if (bezZmian && bezHakow_ && hakiZ_ == listy_.get() && hakiUstawienia_ == THakTiku::Ustawienia()) return;
    const std::uint64_t znalezione = TZnacznikZmiany::Znalezione();
    const Listy* przeszukane = listy_.get();
    KazdaKontrolka<true>([](auto& kontrolka) { kontrolka.Process(); }, bezZmian);
    // A collection made during the pass was not walked by it: the next pass walks it whole.
    if (listy_.get() != przeszukane)
        spokojOd_.reset();
    else if (!bezZmian)
        spokojOd_ = TZnacznikZmiany::Znalezione() == znalezione ? std::optional(podniesienia) : std::nullopt;
}

void TQOVirtualZorvSource::FindKontrolkiQOIn(QObject* owner) {
    auto nowe = std::make_shared<Listy>();
    if (owner) {
        for (QObject* obiekt : owner->findChildren<QObject*>()) {
            std::apply(
                [&](auto&... listy) {
                    (
                        [&](auto& lista) {
                            using T = typename KlasaListy<std::decay_t<decltype(lista)>>::type;
                            if (auto* kontrolka = dynamic_cast<T*>(obiekt)) lista.emplace_back(kontrolka);
                        }(listy),
                        ...);
                },
                *nowe);
        }
    }
    listy_ = std::move(nowe);
    spokojOd_.reset();
}
