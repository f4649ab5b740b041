#pragma once
// The one source of a form's bound controls: it holds the model the form shows, collects the
// pack's widgets among the form's descendants and drives them, list by list in a fixed class
// order: bound when a model arrives (SetVirtualZorv, then Initialize), refreshed on every view
// tick (Process). A widget destroyed since the last Initialize is skipped, never touched.

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

class TAVirtualZorv;
class TQOZorvBitBtn;
class TQOZorvCheckBox;
class TQOZorvComboBox_2wer;
class TQOZorvGroupBox;
class TQOZorvImage;
class TQOZorvLabel;
class TQOZorvLabelValue;
class TQOZorvLabelStringValue;
class TQOZorvPanel;
class TQOZorvRadioButton;
class TQOZorvRXSpinEdit;
class TQOZorvImageSetSwitch;
class TQOZorvImageSwitch;

class TQOVirtualZorvSource : public QObject {
public:
    // The owner (the form) is also the parent; a source without one collects nothing.
    explicit TQOVirtualZorvSource(QObject* owner = nullptr);

    // Not owned: the form keeps the model alive. Binds nothing until Initialize.
    void SetVirtualZorv(TAVirtualZorv* model) { model_ = model; }
    TAVirtualZorv* GetVirtualZorv() const { return model_; }

    // Collects the owner's widgets again, then binds each.
    void Initialize();
    void Process();
    // The pack's widgets among the owner's descendants, depth first; a widget of a derived
    // class lands in its base class's list too.
    void FindKontrolkiQOIn(QObject* owner);

private:
    template <class T>
    using Lista = std::vector<QPointer<T>>;
    // Odswiezanie: a tick's pass, which leaves out the classes that refresh nothing, and with
    // bezZmian those that redraw only from their parameter's change mark.
    template <bool Odswiezanie, class F>
    void KazdaKontrolka(F f, bool bezZmian = false);

    // In the class order of every pass.
    using Listy = std::tuple<Lista<TQOZorvBitBtn>, Lista<TQOZorvCheckBox>, Lista<TQOZorvComboBox_2wer>,
                             Lista<TQOZorvGroupBox>, Lista<TQOZorvImage>, Lista<TQOZorvLabel>, Lista<TQOZorvLabelValue>,
                             Lista<TQOZorvLabelStringValue>, Lista<TQOZorvPanel>, Lista<TQOZorvRadioButton>,
                             Lista<TQOZorvRXSpinEdit>, Lista<TQOZorvImageSetSwitch>, Lista<TQOZorvImageSwitch>>;

    QPointer<QObject> owner_;
    TAVirtualZorv* model_ = nullptr;
    // Never changed in place: a new collection replaces it whole, so a pass holding the old one
    // walks on to its end however form code collects again meanwhile.
    std::shared_ptr<const Listy> listy_;
    // The group boxes and panels of a collection that hold a tick hook, in collection order: the
    // only ones whose tick does anything. Replaced whole, like the collection.
    struct ZHakami {
        std::shared_ptr<const Listy> z;  // held, so that hakiZ_ names it
        Lista<TQOZorvGroupBox> grupy;
        Lista<TQOZorvPanel> panele;
    };
    std::shared_ptr<const ZHakami> ZHakamiZ(const std::shared_ptr<const Listy>& listy);
    std::shared_ptr<const ZHakami> zHakami_;
    // Of zHakami_, kept here so that a quiet tick of a form without hooks reads nothing else: the
    // collection it was found in, the hook count then, and whether it is empty.
    const Listy* hakiZ_ = nullptr;
    std::uint64_t hakiUstawienia_ = 0;
    bool bezHakow_ = false;
    // The raised-mark count at the start of the last whole pass in which no control found its
    // parameter marked; none after a pass that found one, or a new collection.
    std::optional<std::uint64_t> spokojOd_;
};
