#pragma once
// The program's tooltips: shown 800 ms after the mouse stops, for 8 s, long ones wrapped at
// the width of a reference text, in a raised frame. One object serves the whole program: it
// takes every widget's tool tip and shows it in its own window, always as plain text (hints
// come from language files), and hides it on the program's clock.

#include <QFont>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <memory>

#include "platform/Clock.h"

class QApplication;
class QLabel;
class QWidget;

class TMyHintWindow : public QObject {
public:
    static constexpr int OpoznienieMs = 800;
    static constexpr int CzasPokazuMs = 8000;

    // Watches every tooltip of the application and gives it this program's look.
    explicit TMyHintWindow(QApplication* app);
    ~TMyHintWindow() override;

    // The width at which hints wrap: that of "1234567890 1234567890 …" (five groups).
    static int SzerokoscWzorca(const QFont& font);
    // The hint's rectangle for at most maxWidth: no wider than the reference text.
    static QRect CalcHintRect(int maxWidth, const QString& hint, const QFont& font);
    // The hint as shown: its lines broken at the reference width.
    static QString Zawin(const QString& hint, const QFont& font);

    // Shows the hint near a screen point on behalf of a widget; it goes when the mouse leaves,
    // clicks or types, and after 8 s. An empty hint hides the window.
    void Pokaz(const QPoint& globalPos, const QString& hint, QWidget* widget);
    void Ukryj();

    // The window the hints are shown in; none before the first hint.
    const QLabel* Okno() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Widoczne() const;
    void Umiesc(const QPoint& globalPos);

    std::unique_ptr<QLabel> okno_;
    QPointer<QWidget> wlasciciel_;  // the widget whose hint is shown
    QString pokazany_;              // the hint as given, before wrapping
    platform::TTimer czasPokazu_{CzasPokazuMs};
};
