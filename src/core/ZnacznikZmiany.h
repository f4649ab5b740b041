#pragma once
// A parameter's mark "new or sent in this cycle" (what IsChanged answers), with two program-wide
// counts that let a view's tick tell, without asking every bound parameter again, that none of
// them has anything to redraw: how many times any mark was raised (or a control bound anew), and
// how many times a control found its parameter marked. A view that found nothing marked in a
// full pass need not ask again until something is raised. The model and the views run on one
// thread, so the counts are plain numbers.

#include <cstdint>
#include <optional>

class TZnacznikZmiany {
public:
    TZnacznikZmiany(bool ustawiony = true) : ustawiony_(ustawiony) {  // NOLINT: stands in for a bool
        if (ustawiony_) ++podniesienia_;
    }
    TZnacznikZmiany& operator=(bool ustawiony) {
        if (ustawiony && !ustawiony_) ++podniesienia_;
        ustawiony_ = ustawiony;
        return *this;
    }
    operator bool() const { return ustawiony_; }  // NOLINT: read as the bool it stands for

    // Raised marks so far; also moved on by a control bound anew (Powiazanie), since the
    // parameter it now shows may have been marked all along.
    static std::uint64_t Podniesienia() { return podniesienia_; }
    static void Powiazanie() { ++podniesienia_; }
    // Marks found set by the controls that ask.
    static std::uint64_t Znalezione() { return znalezione_; }
    static bool Sprawdz(bool ustawiony) {
        if (ustawiony) ++znalezione_;
        return ustawiony;
    }

private:
    bool ustawiony_;
    static inline std::uint64_t podniesienia_ = 0;
    static inline std::uint64_t znalezione_ = 0;
};

// A hook's refresh that asks a set of marks: after a refresh that found none of them set, and
// with no mark raised anywhere since, every one is still clear and is not asked.
class TPytaniaOZmiany {
public:
    void Poczatek() {
        podniesienia_ = TZnacznikZmiany::Podniesienia();
        bezZmian_ = spokojOd_ && *spokojOd_ == podniesienia_;
        znaleziony_ = false;
    }
    // Outside a refresh: the last one found no mark, and none was raised since. A hook may
    // then return without starting one, writing nothing.
    bool Cicho() const { return spokojOd_ && *spokojOd_ == TZnacznikZmiany::Podniesienia(); }
    // True while nothing can be set: no refresh found a mark, and none was raised since.
    bool Spokojnie() const { return bezZmian_ && TZnacznikZmiany::Podniesienia() == podniesienia_; }
    // The parameter's mark, asked only while it may be set.
    template <class P>
    bool Zmieniony(P* p) {
        if (!p || Spokojnie()) return false;
        const bool zmiana = p->IsChanged();
        znaleziony_ = znaleziony_ || zmiana;
        return zmiana;
    }
    // A question answered by marks alone (true: one of them is set), asked only while one may be.
    template <class F>
    bool Zapytaj(F&& pytanie) {
        if (Spokojnie()) return false;
        const bool zmiana = pytanie();
        znaleziony_ = znaleziony_ || zmiana;
        return zmiana;
    }
    // inneCiche: nothing else asked in the refresh found a mark either.
    void Koniec(bool inneCiche = true) {
        if (!bezZmian_) spokojOd_ = znaleziony_ || !inneCiche ? std::nullopt : std::optional(podniesienia_);
        bezZmian_ = false;
    }
    // Objects bound anew may have been marked all along.
    void Zapomnij() { spokojOd_.reset(); }

private:
    std::optional<std::uint64_t> spokojOd_;
    std::uint64_t podniesienia_ = 0;
    bool bezZmian_ = false;
    bool znaleziony_ = false;
};
