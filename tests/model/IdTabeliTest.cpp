/*
 * Tests that a table id pairs an enumerator with the generation its EnumTabeli specialization
 * gives. Equal enumerators of two generations therefore stay two distinct ids, each converts back
 * only to its own enum, and a default id names no entry at all.
 */
#include "model/IdTabeli.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>

// Two generations numbering their packets from 0, and a class enum of the older one.
enum class PakietyStarsze : std::uint8_t { Pierwszy, Drugi };
enum class PakietyNowsze : std::uint8_t { Pierwszy, Drugi };
enum class KlasyStarsze : std::uint8_t { Pierwsza };
// Older packets are generation 2 and newer ones 4. The class enum also uses generation 2, but for
// IdKlasyParametru, so its ids are a separate kind.
template <>
struct EnumTabeli<PakietyStarsze> : EnumGeneracji<IdPakietu, 2> {};
template <>
struct EnumTabeli<PakietyNowsze> : EnumGeneracji<IdPakietu, 4> {};
template <>
struct EnumTabeli<KlasyStarsze> : EnumGeneracji<IdKlasyParametru, 2> {};

namespace {

// A packet enumerator makes no class id, nor an enum without a generation any id.
static_assert(std::is_convertible_v<PakietyNowsze, IdPakietu>);
static_assert(!std::is_convertible_v<PakietyStarsze, IdKlasyParametru>);
static_assert(!std::is_convertible_v<int, IdPakietu>);

TEST(IdTabeli, TheSameEnumeratorOfTwoGenerationsNamesTwoEntries) {
    const IdPakietu starszy = PakietyStarsze::Drugi;
    const IdPakietu nowszy = PakietyNowsze::Drugi;
    EXPECT_NE(starszy, nowszy);
    EXPECT_EQ(starszy, IdPakietu(PakietyStarsze::Drugi));
    // The third element equals starszy, so the set keeps two: ordering, like equality, sees the
    // generation as well as the index.
    EXPECT_EQ(std::set<IdPakietu>({starszy, nowszy, PakietyStarsze::Drugi}).size(), 2u);

    EXPECT_EQ(nowszy.Jako<PakietyNowsze>(), PakietyNowsze::Drugi);
    EXPECT_EQ(nowszy.Jako<PakietyStarsze>(), std::nullopt);
    EXPECT_EQ(starszy.Generacja(), 2);
    // Drugi is the second enumerator, so its index is 1 in either generation.
    EXPECT_EQ(nowszy.Indeks(), 1);
}

TEST(IdTabeli, NoIdIsNoEntryNotTheFirstOne) {
    constexpr IdPakietu brak;
    EXPECT_FALSE(brak.Jest());
    EXPECT_TRUE(IdPakietu(PakietyStarsze::Pierwszy).Jest());
    EXPECT_NE(brak, IdPakietu(PakietyStarsze::Pierwszy));
    EXPECT_EQ(brak.Jako<PakietyStarsze>(), std::nullopt);
}

}  // namespace
