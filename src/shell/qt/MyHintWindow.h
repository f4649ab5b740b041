#pragma once
// The program's tooltips: shown 800 ms after the mouse stops, for 8 s, long ones wrapped at
// the width of a reference text, in a raised frame. One object serves the whole program.

#include <QFont>
#include <QObject>
#include <QRect>
#include <QString>

class QApplication;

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
