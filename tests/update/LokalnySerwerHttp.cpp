/*
 * Runs a loopback HTTP server on its own thread for tests. The constructor binds a kernel-chosen
 * port, listens and starts Obsluguj, which accepts one client at a time and passes it to Klient.
 * Klient reads the request head, records its path under mutex_ and wakes CzekajNaZapytanie, then
 * sends the fixed reply or holds the connection. The destructor writes a byte to the stop pipe,
 * which every Czekaj also polls, so the thread exits and is joined before the descriptors close.
 */
#include "LokalnySerwerHttp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace updatetest {

namespace {

const char* Powod(int status) {
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    // Any other status gets this generic reason phrase.
    default: return "Status";
    }
}

int GniazdoNaPetli(uint16_t& port) {
    const int gniazdo = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (gniazdo < 0) throw std::runtime_error("socket");
    sockaddr_in adres{};
    adres.sin_family = AF_INET;
    adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname then reads the chosen one back.
    adres.sin_port = 0;
    socklen_t dlugosc = sizeof adres;
    if (::bind(gniazdo, reinterpret_cast<sockaddr*>(&adres), sizeof adres) != 0 ||
        ::getsockname(gniazdo, reinterpret_cast<sockaddr*>(&adres), &dlugosc) != 0) {
        ::close(gniazdo);
        throw std::runtime_error("bind");
    }
    port = ntohs(adres.sin_port);
    return gniazdo;
}

}  // namespace

uint16_t WolnyPort() {
    uint16_t port = 0;
    ::close(GniazdoNaPetli(port));  // bound, never listening, closed: connections are refused
    return port;
}

LokalnySerwerHttp::LokalnySerwerHttp(Odpowiedz odpowiedz) : odpowiedz_(std::move(odpowiedz)) {
    nasluch_ = GniazdoNaPetli(port_);
    if (::listen(nasluch_, 4) != 0 || ::pipe2(stop_, O_CLOEXEC) != 0) throw std::runtime_error("listen");
    // The thread starts last, because Obsluguj needs both nasluch_ and the stop pipe to be open.
    watek_ = std::thread([this] { Obsluguj(); });
}

LokalnySerwerHttp::~LokalnySerwerHttp() {
    const char bajt = 0;
    (void)!::write(stop_[1], &bajt, 1);
    // Join before closing, so the thread never polls a closed descriptor.
    watek_.join();
    ::close(nasluch_);
    ::close(stop_[0]);
    ::close(stop_[1]);
}

std::string LokalnySerwerHttp::Adres() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

std::vector<std::string> LokalnySerwerHttp::Sciezki() {
    std::lock_guard lock(mutex_);
    return sciezki_;
}

bool LokalnySerwerHttp::CzekajNaZapytanie(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return nadeszlo_.wait_for(lock, limit, [this] { return !sciezki_.empty(); });
}

bool LokalnySerwerHttp::Czekaj(int gniazdo) {
    pollfd fds[2] = {{gniazdo, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    // A failed poll, such as one interrupted by a signal, is retried with no timeout.
    while (::poll(fds, 2, -1) < 0) {
    }
    // A stop request wins even when the socket is also readable.
    return !(fds[1].revents & POLLIN);
}

void LokalnySerwerHttp::Obsluguj() {
    while (Czekaj(nasluch_)) {
        const int klient = ::accept4(nasluch_, nullptr, nullptr, SOCK_CLOEXEC);
        if (klient < 0) continue;
        Klient(klient);
        ::close(klient);
    }
}

void LokalnySerwerHttp::Klient(int gniazdo) {
    std::string zapytanie;
    // Only the head is read, up to the first blank line; any body is ignored.
    while (zapytanie.find("\r\n\r\n") == std::string::npos) {
        if (!Czekaj(gniazdo)) return;
        char bufor[1024];
        const ssize_t n = ::recv(gniazdo, bufor, sizeof bufor, 0);
        if (n <= 0) return;
        zapytanie.append(bufor, static_cast<size_t>(n));
    }
    // "GET /path HTTP/1.1"
    const size_t poczatek = zapytanie.find(' ') + 1;
    {
        std::lock_guard lock(mutex_);
        // Records the text between the first two spaces, so "GET /file.txt HTTP/1.1" gives
        // "/file.txt".
        sciezki_.push_back(zapytanie.substr(poczatek, zapytanie.find(' ', poczatek) - poczatek));
    }
    nadeszlo_.notify_all();
    if (odpowiedz_.wstrzymaj) {
        // Until the client gives up or the server stops.
        char bufor[64];
        // Drains input until the peer closes or the server stops.
        while (Czekaj(gniazdo) && ::recv(gniazdo, bufor, sizeof bufor, 0) > 0) {
        }
        return;
    }
    const std::string odpowiedz =
        "HTTP/1.1 " + std::to_string(odpowiedz_.status) + " " + Powod(odpowiedz_.status) +
        "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(odpowiedz_.tresc.size()) +
        "\r\nConnection: close\r\n\r\n" + odpowiedz_.tresc;
    (void)!::send(gniazdo, odpowiedz.data(), odpowiedz.size(), MSG_NOSIGNAL);
}

}  // namespace updatetest
