#pragma once
// Ids that the tables of every generation share. A generation names its own entries (packets,
// parameter classes, answer handlers) in an enum of its own, numbered from 0, and says once
// which generation and which kind of id that enum belongs to:
//
//     template <> struct EnumTabeli<PakietV4> : EnumGeneracji<IdPakietu, 4> {};
//
// An id is then the pair (generation, enumerator), made implicitly from the enumerator. So a
// row of generation N names an entry of its own or of any generation before it by the
// enumerator itself, a later generation adds entries without renumbering the earlier ones,
// and a packet enumerator cannot stand where a parameter class is meant.

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>

// Specialised beside each enum (see above); an enum without it makes no id.
template <class E>
struct EnumTabeli;

template <class Id, int N>
struct EnumGeneracji {
    static_assert(N > 0 && N < 256, "generation 0 stands for no entry");
    using TypId = Id;
    static constexpr int generacja = N;
};

template <class Rodzaj>
class IdTabeli {
public:
    // Names no entry.
    constexpr IdTabeli() = default;

    template <class E>
        requires std::same_as<typename EnumTabeli<E>::TypId, IdTabeli>
    constexpr IdTabeli(E e)  // implicit: rows write the enumerator
        : generacja_(static_cast<std::uint8_t>(EnumTabeli<E>::generacja)), indeks_(static_cast<std::uint16_t>(e)) {}

    constexpr bool Jest() const { return generacja_ != 0; }
    constexpr int Generacja() const { return generacja_; }
    constexpr int Indeks() const { return indeks_; }

    // The enumerator, when the id is one of E's.
    template <class E>
        requires std::same_as<typename EnumTabeli<E>::TypId, IdTabeli>
    constexpr std::optional<E> Jako() const {
        if (generacja_ != EnumTabeli<E>::generacja) return std::nullopt;
        return static_cast<E>(indeks_);
    }

    constexpr auto operator<=>(const IdTabeli&) const = default;

private:
    std::uint8_t generacja_ = 0;
    std::uint16_t indeks_ = 0;
};

namespace rodzaj_id {
struct Pakiet;
struct KlasaParametru;
struct ObslugaOdpowiedzi;
}  // namespace rodzaj_id

// A packet of the model.
using IdPakietu = IdTabeli<rodzaj_id::Pakiet>;
// The class a parameter row is constructed as.
using IdKlasyParametru = IdTabeli<rodzaj_id::KlasaParametru>;
// The model's handler of a packet's answer.
using IdObslugiOdpowiedzi = IdTabeli<rodzaj_id::ObslugaOdpowiedzi>;
