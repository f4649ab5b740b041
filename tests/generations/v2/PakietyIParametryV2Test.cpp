// The packet table, the answer layouts and the parameter table are written separately; the
// model joins them by number and packet id, so they must agree.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ObrazyTestowe.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v2/ParametryV2.h"
#include "generations/v2/ZapytaniaPakietowV2.h"
#include "generations/v2/UkladyOdpowiedziV2.h"

namespace {

// The image a row of either protocol table addresses; fails the test when there is none.
ParametryV2::Image ObrazDla(ObiektV2 obiekt, int numer) {
    // Counters are found by the converter parameter that reads them, parameters by table number. A
    // missing one adds a failure and returns an empty image, so the caller's checks still run and
    // fail on it.
    if (obiekt == ObiektV2::Licznik) {
        for (const auto& c : ParametryV2::WorkingTimeCounters()) {
            if (c.convertedBy == numer) return c.image;
        }
        ADD_FAILURE() << "no working-time counter behind " << numer;
        return {};
    }
    const ParametryV2::Row* row = ParametryV2::Find(numer);
    if (!row) ADD_FAILURE() << "no parameter " << numer;
    return row ? row->image : ParametryV2::Image{};
}

// Checks every parameter and counter row that names a packet. The id must be a generation-2 packet
// with the row's command, a fixed data byte must match byte 2 of the payload (after address and
// command), and the pair must appear in the relation table. The final set comparison also catches
// relation rows that no table row names.
TEST(PakietyIParametryV2, ParametersNameTheSamePacketsAsThePacketTable) {
    std::set<std::pair<ObiektV2, int>> fromParameters;
    auto check = [&](ObiektV2 obiekt, int numer, const ParametryV2::PacketRef& ref) {
        // Rows that send nothing are skipped.
        if (!ref.has()) return;
        SCOPED_TRACE(numer);
        const std::optional<PakietV2> p = ref.id.Jako<PakietV2>();
        ASSERT_TRUE(p.has_value()) << ref.id.Generacja() << ":" << ref.id.Indeks();
        EXPECT_EQ(WierszPakietu(*p).komenda, ref.command);
        if (ref.data >= 0) {  // a fixed request: its first data byte
            // Built over empty images, because a fixed data byte depends on no image.
            const std::vector<uint8_t> payload = DanePakietuV2(WierszPakietu(*p), ObrazyTestowe());
            ASSERT_GE(payload.size(), 3u);
            EXPECT_EQ(payload[2], ref.data);
        }
        fromParameters.insert({obiekt, numer});
        bool listed = false;
        for (const PakietParametruV2& r : PakietyParametrowV2()) {
            listed = listed || (r.obiekt == obiekt && r.numer == numer && r.pakiet == *p);
        }
        EXPECT_TRUE(listed);
    };
    for (const auto& row : ParametryV2::Rows()) check(ObiektV2::Parametr, row.number, row.packet);
    for (const auto& c : ParametryV2::WorkingTimeCounters()) check(ObiektV2::Licznik, c.convertedBy, c.packet);
    std::set<std::pair<ObiektV2, int>> fromPackets;
    for (const PakietParametruV2& r : PakietyParametrowV2()) fromPackets.insert({r.obiekt, r.numer});
    EXPECT_EQ(fromParameters, fromPackets);
}

// Every named payload element must point at an existing image of the right kind. Single bytes and
// bits must fall within its count, and whole-byte runs must be exactly as long as the image. Its
// name must equal the parameter's name when the parameter is in the table.
TEST(PakietyIParametryV2, PayloadElementsFitTheirParameters) {
    for (const ElementPakietuV2& e : ElementyPakietowV2()) {
        if (!e.nazwa) continue;
        SCOPED_TRACE(e.nazwa);
        const ParametryV2::Image image = ObrazDla(e.obiekt, e.numer);
        if (e.obiekt == ObiektV2::Parametr && ParametryV2::Find(e.numer)) {
            EXPECT_EQ(ParametryV2::Find(e.numer)->name, e.nazwa);
        }
        switch (e.rodzaj) {
        case ElementV2::BajtParametru:
            EXPECT_EQ(image.kind, ParametryV2::ImageKind::Bytes);
            EXPECT_LT(e.indeks, image.count);
            break;
        case ElementV2::BitParametru:
        case ElementV2::FlagaWBajcie:
            EXPECT_EQ(image.kind, ParametryV2::ImageKind::Bits);
            EXPECT_LT(e.indeks, image.count);
            break;
        case ElementV2::WszystkieBajty:
            EXPECT_EQ(image.kind, ParametryV2::ImageKind::Bytes);
            EXPECT_EQ(e.ile, image.count);
            break;
        // Only literals are unnamed, so a named element of any other kind is an error.
        default: ADD_FAILURE() << "a literal with a name";
        }
    }
}

// Each field of the memory-image, current-data and identification answers must hit an image of the
// matching kind, and index plus count must stay inside it. For example, index 2 with count 3 needs
// at least 5 places.
TEST(PakietyIParametryV2, LayoutRowsFitTheirParameters) {
    for (auto uklad : {UkladObrazuPamieciV2(), UkladDanychBiezacychV2(), UkladIdentyfikacjiV2()}) {
        for (const PoleOdpowiedziV2& p : uklad) {
            SCOPED_TRACE(p.numer);
            const ParametryV2::Image image = ObrazDla(p.obiekt, p.numer);
            const bool bits = p.rodzaj == PoleV2::Bit;
            EXPECT_EQ(image.kind, bits ? ParametryV2::ImageKind::Bits : ParametryV2::ImageKind::Bytes);
            EXPECT_LE(p.indeks + p.ile, image.count);
        }
    }
}

}  // namespace
