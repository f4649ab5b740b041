#include "scope/NapedyRejestratora.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "platform/StraznikKatalogu.h"
#include "platform/Stream.h"

namespace fs = std::filesystem;

namespace {

// A mount table holds a line of about 100 bytes per mount; even hosts with thousands of mounts
// stay far below this.
constexpr int64_t kNajdluzszaTablicaMontowan = 16 * 1024 * 1024;

std::string Kanoniczna(const std::string& sciezka) {
    std::error_code ec;
    const fs::path p = fs::canonical(sciezka, ec);
    return ec ? std::string() : p.string();
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

TKorzenieNapedow DomyslneKorzenieNapedow() {
    TKorzenieNapedow k;
    if (const char* e = std::getenv("ZORV_RECORDER_BY_LABEL"); e && *e) k.katalogEtykiet = e;
    if (const char* m = std::getenv("ZORV_RECORDER_MOUNTINFO"); m && *m) k.tablicaMontowan = m;
    return k;
}

// The mount table of /proc tells a change by a priority event on poll; a label folder by its
// change notes. Opened at the first question, kept while the drives are watched.
struct TNapedyRejestratora::TObserwacja {
    TObserwacja(const TKorzenieNapedow& korzenie, const std::string& zmianyMontowan)
        : etykiety(korzenie.katalogEtykiet), bezEtykiet(!fs::is_directory(korzenie.katalogEtykiet)) {
        const std::string& zmiany = zmianyMontowan.empty() ? korzenie.tablicaMontowan : zmianyMontowan;
        // Only a file of /proc tells changes; whatever else the path names is not waited on.
        struct stat st {};
        if (::stat(zmiany.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            montowania = ::open(zmiany.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct statfs fs {};
        if (montowania >= 0 && (::fstatfs(montowania, &fs) != 0 || fs.f_type != PROC_SUPER_MAGIC)) {
            ::close(montowania);
            montowania = -1;
        }
    }
    ~TObserwacja() {
        if (montowania >= 0) ::close(montowania);
    }
    TObserwacja(const TObserwacja&) = delete;
    TObserwacja& operator=(const TObserwacja&) = delete;

    bool ZmianaMontowan() {
        if (montowania < 0) return true;
        pollfd p{montowania, POLLPRI, 0};
        if (::poll(&p, 1, 0) < 0) return true;
        return (p.revents & (POLLPRI | POLLERR)) != 0;
    }

    bool ZmianaEtykiet() { return !bezEtykiet && etykiety.Zmiana(); }

    int montowania = -1;
    platform::TStraznikKatalogu etykiety;
    // No labelled device yet: a label then comes with a new drive, which its mount tells.
    bool bezEtykiet;
};

TNapedyRejestratora::TNapedyRejestratora(TKorzenieNapedow korzenie, std::string zmianyMontowan)
    : korzenie_(std::move(korzenie)), zmianyMontowan_(std::move(zmianyMontowan)) {}

bool TNapedyRejestratora::MoglySieZmienic() {
    if (!obserwacja_) {
        // The first look lists in any case; from here on the notes tell.
        obserwacja_ = std::make_shared<TObserwacja>(korzenie_, zmianyMontowan_);
        obserwacja_->ZmianaMontowan();
        obserwacja_->ZmianaEtykiet();
        return true;
    }
    // Both are asked, so that both forget what they have told.
    const bool montowania = obserwacja_->ZmianaMontowan();
    const bool etykiety = obserwacja_->ZmianaEtykiet();
    return montowania || etykiety;
}

std::string TNapedyRejestratora::OdkodujMontowanie(const std::string& pole) {
    std::string wynik;
    for (size_t i = 0; i < pole.size(); ++i) {
        if (pole[i] == '\\' && i + 3 < pole.size() && pole[i + 1] >= '0' && pole[i + 1] <= '3' &&
            pole[i + 2] >= '0' && pole[i + 2] <= '7' && pole[i + 3] >= '0' && pole[i + 3] <= '7') {
            wynik += static_cast<char>((pole[i + 1] - '0') * 64 + (pole[i + 2] - '0') * 8 + (pole[i + 3] - '0'));
            i += 3;
        } else {
            wynik += pole[i];
        }
    }
    return wynik;
}

std::string TNapedyRejestratora::OdkodujEtykiete(const std::string& nazwa) {
    std::string wynik;
    for (size_t i = 0; i < nazwa.size(); ++i) {
        if (nazwa[i] == '\\' && i + 3 < nazwa.size() && nazwa[i + 1] == 'x' && Hex(nazwa[i + 2]) >= 0 &&
            Hex(nazwa[i + 3]) >= 0) {
            wynik += static_cast<char>(Hex(nazwa[i + 2]) * 16 + Hex(nazwa[i + 3]));
            i += 3;
        } else {
            wynik += nazwa[i];
        }
    }
    return wynik;
}

std::vector<TNapedyRejestratora::Montowanie> TNapedyRejestratora::CzytajMontowania() const {
    std::vector<Montowanie> wynik;
    // Read as every file from outside is: no wait on what is no regular file, and a bound.
    std::vector<unsigned char> bajty;
    if (!platform::ReadWholeFile(korzenie_.tablicaMontowan, bajty, kNajdluzszaTablicaMontowan)) return wynik;
    std::istringstream plik(std::string(bajty.begin(), bajty.end()));
    std::string linia;
    while (std::getline(plik, linia)) {
        std::istringstream pola(linia);
        std::vector<std::string> p;
        for (std::string s; pola >> s;) p.push_back(s);
        // id parent major:minor root mount-point options [optional...] - type source super
        size_t kreska = 6;
        while (kreska < p.size() && p[kreska] != "-") ++kreska;
        if (p.size() < 5 || kreska + 2 >= p.size()) continue;
        const std::string zrodlo = OdkodujMontowanie(p[kreska + 2]);
        // Only block devices can be the recorder; "proc", "tmpfs" and the like are not paths.
        if (zrodlo.empty() || zrodlo[0] != '/') continue;
        std::string punkt = OdkodujMontowanie(p[4]);
        while (punkt.size() > 1 && punkt.back() == '/') punkt.pop_back();
        wynik.push_back({punkt, zrodlo});
    }
    return wynik;
}

std::vector<std::string> TNapedyRejestratora::PobierzListeNapedow() const {
    std::vector<std::string> wynik;
    for (const Montowanie& m : CzytajMontowania()) wynik.push_back(m.punkt);
    return wynik;
}

std::string TNapedyRejestratora::UrzadzenieNapedu(const std::string& naped) const {
    std::string zrodlo;
    // A later mount over the same point hides the earlier one.
    for (const Montowanie& m : CzytajMontowania())
        if (m.punkt == naped) zrodlo = m.zrodlo;
    return zrodlo.empty() ? std::string() : Kanoniczna(zrodlo);
}

std::vector<std::string> TNapedyRejestratora::PobierzEtykietyNapedow(const std::vector<std::string>& napedy) const {
    std::vector<std::pair<std::string, std::string>> etykiety;  // device, label
    std::error_code ec;
    for (fs::directory_iterator it(korzenie_.katalogEtykiet, ec), koniec; !ec && it != koniec; it.increment(ec)) {
        const std::string urzadzenie = Kanoniczna(it->path().string());
        if (!urzadzenie.empty()) etykiety.emplace_back(urzadzenie, OdkodujEtykiete(it->path().filename().string()));
    }
    const std::vector<Montowanie> montowania = CzytajMontowania();
    std::vector<std::string> wynik;
    for (const std::string& naped : napedy) {
        std::string zrodlo;
        for (const Montowanie& m : montowania)
            if (m.punkt == naped) zrodlo = m.zrodlo;
        const std::string urzadzenie = zrodlo.empty() ? std::string() : Kanoniczna(zrodlo);
        std::string etykieta;
        for (const auto& [u, e] : etykiety)
            if (!urzadzenie.empty() && u == urzadzenie) etykieta = e;
        wynik.push_back(etykieta);
    }
    return wynik;
}
