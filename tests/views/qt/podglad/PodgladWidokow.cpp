// A manual look at the views against the simulated controller on a pseudo-terminal: the
// controller runs on its own thread with live values that move, the program's model reads it
// over the real serial port, and the indicators, the controller information and the service
// interval windows are drawn into PNG files for a person to look at. Not a test.
//     zorv_views_podglad <output folder> [generation]

#include <QApplication>
#include <QComboBox>
#include <QVBoxLayout>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "controls/QOZorvLangTranslator.h"
#include "core/Lang.h"
#include "core/NotifyEventList.h"
#include "generations/v2/Zorv_v2.h"
#include "link/CommPort_RS232.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "recognition/InicjalizatorWersji.h"
#include "simulator/PtyController.h"
#include "simulator/SimulatedControllerV2.h"
#include "views/OscyloskopNaProbe.h"
#include "views/qt/FormInfoOSter.h"
#include "views/qt/FormUstawCzas.h"
#include "views/qt/FrameWskazniki.h"
#include "views/qt/FrameWskaznikiCzasuWtr.h"
#include "views/qt/GuiWskazniki.h"

namespace {

// The controller with an engine whose speed, injection times, pressures and voltages move.
class Sterownik {
public:
    explicit Sterownik(unsigned char generacja) {
        sim_.SetFirmwareVersion(generacja, 3);
        watek_ = std::thread([this] {
            unsigned krok = 0;
            uint32_t nastepny = platform::GetTickCount();
            while (!stop_) {
                pty_.Wait(1);
                pty_.Pump();
                if (platform::TickReached(platform::GetTickCount(), nastepny)) {
                    nastepny = platform::GetTickCount() + 100;
                    Porusz(++krok);
                }
            }
        });
    }
    ~Sterownik() {
        stop_ = true;
        watek_.join();
    }
    const std::string& Sciezka() const { return pty_.SlavePath(); }

private:
    void Porusz(unsigned krok) {
        auto& live = sim_.LiveData();
        const double f = std::sin(krok * 0.2);
        const int rpm = 2200 + static_cast<int>(900 * f);
        live[38] = static_cast<unsigned char>(rpm / 100);
        live[39] = static_cast<unsigned char>(rpm % 100);
        for (int c = 0; c < 4; ++c) {
            live[static_cast<size_t>(6 + 2 * c)] = static_cast<unsigned char>(30 + 8 * f + c);
            live[static_cast<size_t>(22 + 2 * c)] = static_cast<unsigned char>(38 + 10 * f + c);
        }
        live[53] = static_cast<unsigned char>(23 + 20 * f);
        live[54] = static_cast<unsigned char>(23 - 20 * f);
    }

    testsupport::SimulatedControllerV2 sim_;
    testsupport::PtyController pty_{sim_};
    std::atomic<bool> stop_{false};
    std::thread watek_;
};

void Zapisz(QWidget& w, const std::string& plik) {
    if (!w.grab().save(QString::fromStdString(plik))) std::fprintf(stderr, "cannot write %s\n", plik.c_str());
    else std::printf("%s\n", plik.c_str());
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const std::string wyjscie = argc > 1 ? argv[1] : ".";
    const unsigned char generacja = static_cast<unsigned char>(argc > 2 ? std::atoi(argv[2]) : 7);
    const std::string plikJezyka = QCoreApplication::applicationDirPath().toStdString() + "/Lang/English.lng";
    TQOZorvLangTranslator teksty;
    teksty.SetLanguageFileName(plikJezyka);
    SetLangTranslator([&](const std::string& key) { return teksty.Translate(key); });

    Sterownik sterownik(generacja);
    auto port = std::make_shared<TCommPort_RS232>();
    port->SetPortName(sterownik.Sciezka());
    TInicjalizatorWersji inicjalizator;
    std::shared_ptr<TZorv_v2> model = inicjalizator.RozpoznajSterownik(port);
    if (!inicjalizator.CzyRozpoznano()) {
        std::fprintf(stderr, "the simulated controller was not recognised\n");
        return 1;
    }
    std::shared_ptr<TAVirtualZorv> biezacy = model;

    QWidget kolumna;
    auto* uklad = new QVBoxLayout(&kolumna);
    uklad->setContentsMargins(0, 0, 0, 0);
    auto hub = std::make_shared<TOscyloskopNaProbe>();
    auto* wskazniki = new TFrameWskazniki(&kolumna, hub, [&] { return biezacy; });
    auto* czasy = new TFrameWskaznikiCzasuWtr(wskazniki->PanelCzasWtr, wskazniki->Gui(), hub, [&] { return biezacy; });
    wskazniki->LangTranslator.SetLanguageFileName(plikJezyka);
    czasy->LangTranslator.SetLanguageFileName(plikJezyka);
    wskazniki->SetVirtualZorv(biezacy);
    czasy->SetVirtualZorv(biezacy);
    // The program's settings load: without a file every indicator box comes up checked.
    platform::TIniFile ini(wyjscie + "/Settings podglad.ini");
    wskazniki->Gui().WczytajUstawienia(&ini);
    kolumna.resize(200, 760);
    kolumna.show();

    TNotifyEventList onConnected;
    TFormUstawCzas ustawCzas;
    ustawCzas.LangTranslator.SetLanguageFileName(plikJezyka);
    ustawCzas.SetVirtualZorv(biezacy);
    TFormInfoOSter info(nullptr, &onConnected, &ustawCzas);
    info.LangTranslator.SetLanguageFileName(plikJezyka);
    info.SetVirtualZorv(biezacy);
    info.show();
    onConnected.Fire(nullptr);

    const uint32_t koniec = platform::GetTickCount() + 3000;
    while (!platform::TickReached(platform::GetTickCount(), koniec)) {
        model->OdswiezDaneBiezace();
        model->Process();
        wskazniki->Process();
        czasy->Process();
        info.Process();
        platform::ProcessMessages();
        app.processEvents();
        platform::Sleep(20);
    }
    Zapisz(kolumna, wyjscie + "/wskazniki.png");
    Zapisz(info, wyjscie + "/informacje.png");
    ustawCzas.show();
    ustawCzas.ComboBox1->setCurrentIndex(4);
    app.processEvents();
    Zapisz(ustawCzas, wyjscie + "/przeglad.png");
    return 0;
}
