// A window of the program's size and a precise 20 ms timer whose handler does nothing: what the
// wake-ups of the program's tick cost on this machine before the tick does anything. idle.py
// measures it as it measures the program and prints it beside the program's figures.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget okno;
    okno.setWindowTitle("QOGasHalvora floor");
    okno.resize(1366, 768);
    okno.show();
    QTimer tik;
    tik.setTimerType(Qt::PreciseTimer);
    int tiki = 0;
    QObject::connect(&tik, &QTimer::timeout, [&tiki] { ++tiki; });
    tik.start(20);
    return app.exec();
}
