#include "shell/KatalogJezykow.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool KonczySieNaLng(std::string nazwa) {
    std::transform(nazwa.begin(), nazwa.end(), nazwa.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return nazwa.ends_with(".lng");
}

}  // namespace

std::string SciezkaPlikuJezyka(const std::string& katalogProgramu, const std::string& nazwa) {
    return (fs::path(katalogProgramu) / "Lang" / nazwa).string();
}

bool PlikJezykaIstnieje(const std::string& sciezka) {
    std::error_code error;
    return fs::is_regular_file(sciezka, error);
}

std::vector<std::string> NazwyPlikowJezykow(const std::string& katalogProgramu) {
    std::vector<std::string> nazwy;
    std::error_code error;
    fs::directory_iterator it(fs::path(katalogProgramu) / "Lang", error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string nazwa = it->path().filename().string();
        if (KonczySieNaLng(nazwa) && PlikJezykaIstnieje(it->path().string())) nazwy.push_back(nazwa);
    }
    return nazwy;
}

std::string NazwaPlikuJezyka(const std::string& sciezka) { return fs::path(sciezka).filename().string(); }
