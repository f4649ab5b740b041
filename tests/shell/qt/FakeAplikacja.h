/*
 * Stands in for the application controller the Qt windows use: each event list is a public member
 * the test fires, each query returns a public field the test sets, and each command adds to a
 * count or records its argument. FakeMenuPortow does the same for the port menu, counting
 * hand-overs, connects, disconnects and settings loads and saves. Nothing here calls back into the
 * windows.
 */
#pragma once
// The application controller as the windows see it, scripted: events fired by the test, answers
// set by it, and every request counted.

#include <string>
#include <vector>

#include "shell/qt/AplikacjaGui.h"

class FakeAplikacja : public TAAplikacjaGui {
public:
    TNotifyEventList& OnConnecting() override { return connecting; }
    TNotifyEventList& OnConnected() override { return connected; }
    TNotifyEventList& OnConnectedUpdateMode() override { return updateMode; }
    TNotifyEventList& OnDisconnected() override { return disconnected; }
    TNotifyEventList& OnSearchStarted() override { return searchStarted; }
    TNotifyEventList& OnSearchPortChanged() override { return searchPortChanged; }
    TNotifyEventList& OnSearchFinished() override { return searchFinished; }
    TNotifyEventList& OnClosing() override { return closing; }
    bool CzyAutoWyszukiwanie() override { return searching; }
    std::string GetNazwaPortu() override { return portName; }
    void PrzerwijAutoWyszukiwanie() override { ++searchAborts; }
    bool CzyRozpoznawanie() override { return recognising; }
    void Rozlacz() override { ++disconnects; }
    void ZakonczProgram(int kod) override { ends.push_back(kod); }
    // The program counts as ending once any ZakonczProgram call has been recorded, whatever its
    // code.
    bool CzyKoniecProgramu() override { return !ends.empty(); }
    std::string GetPlikJezyka() override { return languageFile; }
    // Keeps the latest file for GetPlikJezyka and every file set, in order, for the test to check.
    void SetPlikJezyka(const std::string& plik) override {
        languageFile = plik;
        languageFiles.push_back(plik);
    }
    void WczytajUstawienia() override { ++settingsLoads; }
    void WczytajPlikUstawien(const std::string& plik) override { loaded.push_back(plik); }
    void ZapiszPlikUstawien(const std::string& plik) override { saved.push_back(plik); }
    void WstrzymajOdpytywanie() override { ++pauses; }
    void WznowOdpytywanie() override { ++resumes; }
    void RozeslijVirtualZorv() override { ++handOvers; }
    void OdswiezInterfejs() override { ++refreshes; }

    // Left empty until a window subscribes; the test fires them to imitate the controller.
    TNotifyEventList connecting, connected, updateMode, disconnected, searchStarted, searchPortChanged,
        searchFinished, closing;
    bool searching = false;
    bool recognising = false;
    std::string portName;
    std::string languageFile;
    std::vector<std::string> languageFiles, loaded, saved;
    std::vector<int> ends;
    int searchAborts = 0, disconnects = 0, settingsLoads = 0, pauses = 0, resumes = 0, handOvers = 0, refreshes = 0;
};

class FakeMenuPortow : public TAMenuPortow {
public:
    // The menu's setup does nothing, so a test needs no real menu.
    void UstawMenu(QMenu*, QAction*) override {}
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv>) override { ++handOvers; }
    void Polacz() override { ++connects; }
    void Rozlacz() override { ++disconnects; }
    void WczytajUstawienia(platform::TIniFile&) override { ++loads; }
    void ZapiszUstawienia(platform::TIniFile&) override { ++saves; }
    int handOvers = 0, connects = 0, disconnects = 0, loads = 0, saves = 0;
};
