#pragma once
// One change applied to many controls at once: the controls of whole windows and frames,
// or a group a view collects. Also takes a snapshot of every control's geometry and font.
//     TVCLControlsChanger changer(form);
//     changer.SetEnabled(false);

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "shell/qt/VCLControlWrapper.h"

// One control's geometry and font, as taken by TakeSnapshot.
class TVCLObjectProperties {
public:
    virtual ~TVCLObjectProperties() = default;
    int left = 0, width = 0, top = 0, height = 0;
    int spaceBelow = 0;  // the parent's height minus top; 0 without a parent
    int spaceRight = 0;  // the parent's width minus left
    int maxHeight = 0, maxWidth = 0, minHeight = 0, minWidth = 0;
    int fontSize = 0;
    int tabHeight = 0;  // tab pages
    int minSize = 0;
    QWidget* control = nullptr;
    std::string name;
};

// The desktop's fonts.
class TVCLScreenProperties : public TVCLObjectProperties {
public:
    int hintFontSize = 0, iconFontSize = 0, menuFontSize = 0;
};

class TVCLControlsChanger {
public:
    TVCLControlsChanger() = default;
    explicit TVCLControlsChanger(QWidget* root) { Add(root); }

    // The component goes to the end of the list, every control under it to the front.
    void Add(QWidget* component);
    void AddList(const std::vector<QWidget*>& components);
    // Every entry of the component itself; the controls under it stay.
    void Remove(QWidget* component);
    void Clear() { controls_.clear(); }
    // Every control under a component, depth first, children in their order.
    static std::vector<QWidget*> CollectControls(QWidget* component);

    // Qt draws every text in UTF-8, whatever the language: nothing to change.
    void SetCharset(int /*charset*/) {}
    // Qt double-buffers every widget already.
    void SetDoubleBuffered() {}
    void SetEnabled(bool enabled);
    // Through a wrapper, so only the kinds it knows get the handler.
    void SetOnClick(const TOnClick& handler);

    void TakeSnapshot();
    const std::vector<std::shared_ptr<TVCLObjectProperties>>& Snapshot() const { return snapshot_; }

    // The listed controls still alive, in list order.
    std::vector<QWidget*> Controls() const;

private:
    std::vector<QPointer<QWidget>> controls_;
    std::vector<std::shared_ptr<TVCLObjectProperties>> snapshot_;
};
