#pragma once
// A real HTTP server on a loopback port for the update check's tests: it answers every
// request with one fixed reply, or holds the request open until it is stopped.
//     updatetest::LokalnySerwerHttp serwer({.status = 200, .tresc = "1.2.3.5"});
//     ... GET serwer.Adres() + "file.txt" ...

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace updatetest {

class LokalnySerwerHttp {
public:
    struct Odpowiedz {
        int status = 200;
        std::string tresc;
        bool wstrzymaj = false;  // read the request, never answer
    };

    explicit LokalnySerwerHttp(Odpowiedz odpowiedz);
    ~LokalnySerwerHttp();
    LokalnySerwerHttp(const LokalnySerwerHttp&) = delete;
    LokalnySerwerHttp& operator=(const LokalnySerwerHttp&) = delete;

    // "http://127.0.0.1:<port>/"
    std::string Adres() const;
    // The paths of the requests received so far.
    std::vector<std::string> Sciezki();
    // Waits (real time, at most `limit`) until a request has come; false when none came.
    bool CzekajNaZapytanie(std::chrono::milliseconds limit);

private:
    void Obsluguj();
    void Klient(int gniazdo);
    // Waits for the descriptor to become readable; false when the server is stopping.
    bool Czekaj(int gniazdo);

    Odpowiedz odpowiedz_;
    int nasluch_ = -1;
    int stop_[2] = {-1, -1};
    uint16_t port_ = 0;
    std::mutex mutex_;
    std::condition_variable nadeszlo_;
    std::vector<std::string> sciezki_;
    std::thread watek_;
};

// A loopback port on which nothing listens.
uint16_t WolnyPort();

}  // namespace updatetest
