#pragma once
// Whether a key is held down, wherever the focus is in the program: Qt tells a key's presses
// and releases only to the widget with the focus, and has no question for a key's state.

#include <QObject>

class TStanKlawisza : public QObject {
public:
    // Watches `key` (a Qt::Key) on the application's input from now on.
    explicit TStanKlawisza(int key);
    ~TStanKlawisza() override;
    TStanKlawisza(const TStanKlawisza&) = delete;
    TStanKlawisza& operator=(const TStanKlawisza&) = delete;

    bool CzyWcisniety() const { return wcisniety_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int key_;
    bool wcisniety_ = false;
};
