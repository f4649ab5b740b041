#include "controls/qt/QOVirtualZorvSource.h"

#include "controls/qt/QOZorvBitBtn.h"
#include "controls/qt/QOZorvCheckBox.h"
#include "controls/qt/QOZorvComboBox_2wer.h"
#include "controls/qt/QOZorvGroupBox.h"
#include "controls/qt/QOZorvImage.h"
#include "controls/qt/QOZorvImageSwitch.h"
#include "controls/qt/QOZorvLabel.h"
#include "controls/qt/QOZorvRXSpinEdit.h"

namespace {
template <class>
struct KlasaListy;
template <class T>
struct KlasaListy<std::vector<QPointer<T>>> {
    using type = T;
};
}  // namespace

TQOVirtualZorvSource::TQOVirtualZorvSource(QObject* owner) : QObject(owner), owner_(owner) {}

template <class F>
void TQOVirtualZorvSource::KazdaKontrolka(F f) {
    std::apply(
        [&](auto&... listy) {
            (
                [&](auto& lista) {
                    // A pass may run form code that destroys widgets: walk a copy of the guards.
                    const auto kopia = lista;
                    for (const auto& kontrolka : kopia)
                        if (kontrolka) f(*kontrolka);
                }(listy),
                ...);
        },
        listy_);
}

void TQOVirtualZorvSource::Initialize() {
    if (owner_) FindKontrolkiQOIn(owner_);
    KazdaKontrolka([](auto& kontrolka) { kontrolka.Initialize(); });
}

void TQOVirtualZorvSource::Process() {
    KazdaKontrolka([](auto& kontrolka) { kontrolka.Process(); });
}

void TQOVirtualZorvSource::FindKontrolkiQOIn(QObject* owner) {
    std::apply([](auto&... listy) { (listy.clear(), ...); }, listy_);
    if (!owner) return;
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
            listy_);
    }
}
