#include "shell/qt/VCLControlWrapper.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>
#include <utility>

namespace {

constexpr unsigned kCloseStepMs = 500;
const char* const kClickHookName = "TVCLControlWrapper.OnClick";

// The click handler lives on the control as a child, so it goes with the control and a
// later SetOnClick replaces it.
class ClickHook : public QObject {
public:
    ClickHook(QWidget* control, TOnClick handler) : QObject(control), control_(control), handler_(std::move(handler)) {
        setObjectName(kClickHookName);
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            connect(button, &QAbstractButton::clicked, this, [this] { Run(); });
        else
            control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == control_ && event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A release the control leaves unused travels on to its parent: one click, one handler.
            // (Qt sends the parent a copy of the event: the same time and place tell it.)
            static std::pair<quint64, QPointF> handled{0, QPointF(-1e9, -1e9)};
            const std::pair<quint64, QPointF> self{mouse->timestamp(), mouse->globalPosition()};
            if (mouse->button() == Qt::LeftButton && control_->rect().contains(mouse->position().toPoint()) &&
                handled != self) {
                handled = self;
                Run();
            }
        }
        return false;
    }

private:
    void Run() {
        const TOnClick handler = handler_;  // the handler may replace itself
        if (handler) handler(control_);
    }

    QWidget* control_;
    TOnClick handler_;
};

bool IsForm(QWidget* w) {
    if (qobject_cast<QDialog*>(w) || qobject_cast<QMainWindow*>(w)) return true;
    return w->isWindow() && w->metaObject() == &QWidget::staticMetaObject;
}

// Edits, lists and grids show their colour as the base of their content.
void SetRole(QWidget* w, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = w->palette();
    palette.setColor(role, color);
    w->setPalette(palette);
    if (role == QPalette::Window) w->setAutoFillBackground(true);
}

}  // namespace

TVCLControlWrapper::TVCLControlWrapper(QWidget* control) {
    if (control) SetControl(control);
}

TVCLControlWrapper::~TVCLControlWrapper() = default;

void TVCLControlWrapper::SetControl(QWidget* control) {
    control_ = control;
    button_ = qobject_cast<QPushButton*>(control);
    speedButton_ = qobject_cast<QToolButton*>(control);
    checkBox_ = qobject_cast<QCheckBox*>(control);
    panel_ = control && control->metaObject() == &QFrame::staticMetaObject ? static_cast<QFrame*>(control) : nullptr;
    label_ = qobject_cast<QLabel*>(control);
    groupBox_ = qobject_cast<QGroupBox*>(control);
    spinEdit_ = qobject_cast<QAbstractSpinBox*>(control);
    comboBox_ = qobject_cast<QComboBox*>(control);
    edit_ = qobject_cast<QLineEdit*>(control);
    grid_ = qobject_cast<QAbstractItemView*>(control);
    form_ = control && IsForm(control) ? control : nullptr;
    closeTimer_.reset();
    if (form_) {
        closeTimer_ = std::make_unique<platform::TTimer>(kCloseStepMs);
        closeTimer_->OnTimer = [this] { KrokZamykania(); };
    }
}

void TVCLControlWrapper::SetColor(const QColor& color) {
    for (QWidget* w : {static_cast<QWidget*>(checkBox_), static_cast<QWidget*>(panel_), static_cast<QWidget*>(label_),
                       static_cast<QWidget*>(groupBox_), static_cast<QWidget*>(form_)})
        if (w) SetRole(w, QPalette::Window, color);
    for (QWidget* w : {static_cast<QWidget*>(spinEdit_), static_cast<QWidget*>(comboBox_), static_cast<QWidget*>(edit_),
                       static_cast<QWidget*>(grid_)})
        if (w) SetRole(w, QPalette::Base, color);
}

QColor TVCLControlWrapper::GetColor() const {
    const std::pair<QWidget*, QPalette::ColorRole> order[] = {
        {checkBox_, QPalette::Window}, {panel_, QPalette::Window},  {label_, QPalette::Window},
        {groupBox_, QPalette::Window}, {spinEdit_, QPalette::Base}, {comboBox_, QPalette::Base},
        {edit_, QPalette::Base},       {grid_, QPalette::Base},     {form_, QPalette::Window},
    };
    for (const auto& [w, role] : order)
        if (w) return w->palette().color(role);
    return QApplication::palette().color(QPalette::Button);
}

void TVCLControlWrapper::SetText(const QString& text) {
    if (auto* button = qobject_cast<QAbstractButton*>(control_.data())) button->setText(text);
    if (label_) label_->setText(text);
    if (groupBox_) groupBox_->setTitle(text);
    if (form_) form_->setWindowTitle(text);
}

void TVCLControlWrapper::SetOnClick(TOnClick handler) {
    if (!control_) return;
    const bool known = button_ || speedButton_ || checkBox_ || panel_ || label_ || groupBox_ || spinEdit_ ||
                       comboBox_ || edit_ || grid_ || form_;
    if (!known) return;
    delete control_->findChild<QObject*>(kClickHookName, Qt::FindDirectChildrenOnly);
    if (handler) new ClickHook(control_, std::move(handler));
}

void TVCLControlWrapper::CloseForm() {
    if (!closeTimer_) return;
    KrokZamykania();
    closeTimer_->SetEnabled(true);
}

void TVCLControlWrapper::KrokZamykania() {
    if (!closeTimer_ || !closeTimer_->GetEnabled()) return;
    if (form_ && form_->isVisible()) {
        form_->close();
        form_->update();
    }
    if (!form_ || !form_->isVisible()) closeTimer_->SetEnabled(false);
}
