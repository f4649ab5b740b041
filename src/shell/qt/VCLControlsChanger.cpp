#include "shell/qt/VCLControlsChanger.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>
#include <algorithm>

namespace {

void Collect(QWidget* parent, std::vector<QWidget*>& out) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;  // a dialog owned by a window is not one of its controls
        out.push_back(w);
        Collect(w, out);
    }
}

}  // namespace

void TVCLControlsChanger::Add(QWidget* component) {
    if (!component) return;
    const std::vector<QWidget*> under = CollectControls(component);
    controls_.insert(controls_.begin(), under.begin(), under.end());
    controls_.emplace_back(component);
}

void TVCLControlsChanger::AddList(const std::vector<QWidget*>& components) {
    for (QWidget* c : components) Add(c);
}

void TVCLControlsChanger::Remove(QWidget* component) {
    std::erase_if(controls_, [&](const QPointer<QWidget>& c) { return c.data() == component; });
}

std::vector<QWidget*> TVCLControlsChanger::CollectControls(QWidget* component) {
    std::vector<QWidget*> out;
    if (component) Collect(component, out);
    return out;
}

std::vector<QWidget*> TVCLControlsChanger::Controls() const {
    std::vector<QWidget*> out;
    for (const QPointer<QWidget>& c : controls_)
        if (c) out.push_back(c);
    return out;
}

void TVCLControlsChanger::SetEnabled(bool enabled) {
    for (QWidget* c : Controls()) c->setEnabled(enabled);
}

void TVCLControlsChanger::SetOnClick(const TOnClick& handler) {
    for (QWidget* c : Controls()) TVCLControlWrapper(c).SetOnClick(handler);
}

void TVCLControlsChanger::TakeSnapshot() {
    snapshot_.clear();
    auto screen = std::make_shared<TVCLScreenProperties>();
    screen->fontSize = QApplication::font().pointSize();
    screen->hintFontSize = QToolTip::font().pointSize();
    screen->iconFontSize = QApplication::font().pointSize();
    screen->menuFontSize = QApplication::font("QMenu").pointSize();
    screen->name = "obraz - Screen";
    snapshot_.push_back(screen);
    for (QWidget* c : Controls()) {
        auto p = std::make_shared<TVCLObjectProperties>();
        p->control = c;
        p->left = c->x();
        p->top = c->y();
        p->width = c->width();
        p->height = c->height();
        if (QWidget* parent = c->parentWidget(); parent && !c->isWindow()) {
            p->spaceBelow = parent->height() - p->top;
            p->spaceRight = parent->width() - p->left;
        }
        p->maxHeight = c->maximumHeight();
        p->maxWidth = c->maximumWidth();
        p->minHeight = c->minimumHeight();
        p->minWidth = c->minimumWidth();
        p->fontSize = c->font().pointSize();
        if (auto* tabs = qobject_cast<QTabWidget*>(c)) p->tabHeight = tabs->tabBar()->height();
        p->name = c->objectName().toStdString();
        snapshot_.push_back(p);
    }
}
