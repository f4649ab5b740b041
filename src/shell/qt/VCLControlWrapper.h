#pragma once
// One control of any kind seen through one interface: colour, text and click handler set
// without knowing its class; a window closed reliably from inside nested event processing.

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/Clock.h"

class QAbstractButton;
class QAbstractItemView;
class QAbstractSpinBox;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// Called with the control that was clicked.
using TOnClick = std::function<void(QWidget* sender)>;

class TVCLControlWrapper {
public:
    explicit TVCLControlWrapper(QWidget* control = nullptr);
    virtual ~TVCLControlWrapper();
    TVCLControlWrapper(const TVCLControlWrapper&) = delete;
    TVCLControlWrapper& operator=(const TVCLControlWrapper&) = delete;

    // A window (dialog, main window, a widget of its own) gets a close timer.
    void SetControl(QWidget* control);
    QWidget* GetControl() const { return control_; }

    // Buttons keep their colour.
    void SetColor(const QColor& color);
    // The colour of the control; the button face colour when it has none.
    QColor GetColor() const;
    // The caption of a button, check box, label, group box or window.
    void SetText(const QString& text);
    // Replaces the control's click handler; an empty one removes it.
    void SetOnClick(TOnClick handler);

    // Closes the wrapped window when the close timer first fires (500 ms), and again every
    // 500 ms until the window is hidden: a close refused or undone by nested event
    // processing is tried again. Called again while the timer runs, it closes at once.
    void CloseForm();

private:
    void KrokZamykania();

    QPointer<QWidget> control_;
    QPointer<QPushButton> button_;
    QPointer<QToolButton> speedButton_;
    QPointer<QCheckBox> checkBox_;
    QPointer<QFrame> panel_;
    QPointer<QLabel> label_;
    QPointer<QGroupBox> groupBox_;
    QPointer<QAbstractSpinBox> spinEdit_;
    QPointer<QComboBox> comboBox_;
    QPointer<QLineEdit> edit_;
    QPointer<QAbstractItemView> grid_;
    QPointer<QWidget> form_;
    std::unique_ptr<platform::TTimer> closeTimer_;
};
