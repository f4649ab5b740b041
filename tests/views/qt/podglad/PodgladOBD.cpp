// A manual look at the OBD windows against the simulated controller on a pseudo-terminal: the
// trouble-code window reads the simulated adapter's stored and pending codes, the freeze-frame
// window its frame; both are drawn into PNG files for a person to look at. Not a test.
//     zorv_views_podglad_obd <output folder> [generation] [language file name]

#include <QApplication>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "controls/QOZorvLangTranslator.h"
#include "core/Lang.h"
#include "generations/v2/Zorv_v2.h"
#include "link/CommPort_RS232.h"
#include "platform/Clock.h"
#include "recognition/InicjalizatorWersji.h"
#include "simulator/PtyController.h"
#include "simulator/SimulatedControllerV2.h"
#include "views/qt/FormBledyOBD.h"
#include "views/qt/FormRamkaZamrozona.h"

namespace {

class Sterownik {
public:
    explicit Sterownik(unsigned char generacja) {
        sim_.SetFirmwareVersion(generacja, 3);
        watek_ = std::thread([this] {
            while (!stop_) {
                pty_.Wait(1);
                pty_.Pump();
            }
        });
    }
    ~Sterownik() {
        stop_ = true;
        watek_.join();
    }
    const std::string& Sciezka() const { return pty_.SlavePath(); }

private:
    testsupport::SimulatedControllerV2 sim_;
    testsupport::PtyController pty_{sim_};
    std::atomic<bool> stop_{false};
    std::thread watek_;
};

void Zapisz(QWidget& w, const std::string& plik) {
    if (!w.grab().save(QString::fromStdString(plik))) std::fprintf(stderr, "cannot write %s\n", plik.c_str());
    else std::printf("%s\n", plik.c_str());
}

void Czekaj(QApplication& app, TZorv_v2& model, unsigned ms) {
    const uint32_t koniec = platform::GetTickCount() + ms;
    while (!platform::TickReached(platform::GetTickCount(), koniec)) {
        model.OdswiezDaneBiezace();
        model.Process();
        platform::ProcessMessages();
        app.processEvents();
        platform::Sleep(20);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const std::string wyjscie = argc > 1 ? argv[1] : ".";
    const unsigned char generacja = static_cast<unsigned char>(argc > 2 ? std::atoi(argv[2]) : 8);
    const std::string jezyk = argc > 3 ? argv[3] : "English.lng";
    const std::string plikJezyka = QCoreApplication::applicationDirPath().toStdString() + "/Lang/" + jezyk;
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
    Czekaj(app, *model, 1500);

    TFormBledyOBD bledy(nullptr);
    TFormRamkaZamrozona& ramka = bledy.Ramka();
    bledy.SetLanguageFileName(plikJezyka);
    ramka.SetVirtualZorv(model);
    bledy.SetVirtualZorv(model);
    bledy.show();
    Czekaj(app, *model, 6000);
    Zapisz(bledy, wyjscie + "/kody_obd.png");
    bledy.hide();
    ramka.show();
    Czekaj(app, *model, 15000);
    Zapisz(ramka, wyjscie + "/ramka_zamrozona.png");
    return 0;
}
