#pragma once
// The first line of a language file that starts with "key=", found through an index of the
// lines' keys instead of a walk over every line: views look texts up on every tick, and a walk
// over a few thousand lines is most of what such a tick costs. The answer is the walk's.

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class TIndeksLinii {
public:
    // Of these lines; Znajdz is then asked with the same lines, unchanged.
    void Zbuduj(const std::vector<std::string>& linie) {
        indeks_.clear();
        indeks_.reserve(linie.size());
        for (std::size_t i = 0; i < linie.size(); ++i) {
            const std::size_t rowna = linie[i].find('=');
            if (rowna != std::string::npos) indeks_.try_emplace(linie[i].substr(0, rowna), i);  // the first wins
        }
    }
    void Wyczysc() { indeks_.clear(); }

    // The number of the first line that starts with key + "=".
    std::optional<std::size_t> Znajdz(const std::vector<std::string>& linie, const std::string& klucz) const {
        if (klucz.find('=') == std::string::npos) {
            // Such a line has its first '=' right after the key: the index holds it.
            const auto it = indeks_.find(klucz);
            if (it == indeks_.end()) return std::nullopt;
            return it->second;
        }
        // A key with '=' in it may start a line whose own key is shorter: walked.
        const std::string poczatek = klucz + "=";
        for (std::size_t i = 0; i < linie.size(); ++i)
            if (linie[i].starts_with(poczatek)) return i;
        return std::nullopt;
    }

private:
    std::unordered_map<std::string, std::size_t> indeks_;
};
