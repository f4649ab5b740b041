// The model's packet objects against the rows of the packet table: what each one hands the
// socket when it goes out, on which queue, with which settings; and the requests and answer
// headers the controller's protocol fixes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ModelV2Testowy.h"
#include "generations/v2/ObrazyModeluV2.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v2/ZapytaniaPakietowV2.h"
#include "link/VZInstrukcjaIOS.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "link/LinkTimeouts.h"
#include "support/Hex.h"
#include "support/ScriptedPort.h"

using testsupport::Bytes;
using testsupport::Hex;
using testsupport::ToHex;

// Failures name the packet rather than dumping the row's bytes.
void PrintTo(const WierszPakietuV2& w, std::ostream* os) { *os << w.nazwa; }

namespace {

// Each instance takes one row of the packet table and checks the model's packet for that row: its
// class, queue, settings and the request and header it hands the socket.
class PakietModeluV2 : public ::testing::TestWithParam<WierszPakietuV2> {
protected:
    // Runs before every case, so the request the packet rebuilds on Transmit and the one
    // ZapytaniePakietuV2 builds from TObrazyModeluV2 both read the same model images.
    void SetUp() override { modelv2::WypelnijObrazy(m.model); }

    modelv2::ModelOffline m;
    testsupport::ScriptedPort port;
};

TEST_P(PakietModeluV2, GoesOutAsItsRowSays) {
    const WierszPakietuV2& w = GetParam();
    TVZTransmissionCombinedPacket_v2* p = m.model.Pakiet(w.pakiet);
    ASSERT_NE(p, nullptr);

    // The packet must be a TVZInstrukcjaIOS exactly when its row names that class, and must not be
    // one otherwise.
    EXPECT_EQ(dynamic_cast<TVZInstrukcjaIOS*>(p) != nullptr, w.klasa == KlasaPakietuV2::InstrukcjaIOS);
    // A row names either the extra queue or, by default, the main one; the cast gives both
    // branches one pointer type so the result can be compared with GetQueue.
    TVirtualZorvTransmissionQueue* kolejka = w.kolejka == KolejkaV2::Dodatkowa
                                                 ? static_cast<TVirtualZorvTransmissionQueue*>(m.model.GetKolejkaDodatkowa())
                                                 : m.model.GetKolejkaGlowna();
    EXPECT_EQ(p->GetQueue(), kolejka);
    EXPECT_EQ(p->GetPriority(), w.priorytet);
    // The lambda type asks for a confirmation as the controller logic decides by model code.
    if (w.pakiet != PakietV2::Pak_Sonda_LambdaRodzaj) {
        EXPECT_EQ(p->IsConfirmRequired(), w.potwierdzenie);
    }
    EXPECT_EQ(p->GetAnswerDataLength(), w.dlugoscDanychOdpowiedzi);
    // The full answer is the data plus five framing bytes; the live data read's 68 data bytes give
    // 73, which matches the 0x49 in its expected header below.
    EXPECT_EQ(p->GetAnswerLength(), w.dlugoscDanychOdpowiedzi + 5);
    EXPECT_EQ(p->IsVariableLength(), w.zmiennaDlugosc);
    EXPECT_EQ(p->GetRetryCount(), w.proby);
    EXPECT_TRUE(p->IsComplete());

    // The request is rebuilt from the images when the packet goes out: it must be what the
    // table's own builder makes of the same images, every byte in its place.
    modelv2::GniazdoPodsluchu gniazdo(&port);
    // The listening socket records what one Transmit hands over: request, header, lengths and
    // delays; sends must come out as 1.
    p->Transmit(&gniazdo);
    const TObrazyModeluV2 obrazy(m.model);
    // Both sides are compared as hex text, so a failure shows the differing bytes in readable
    // form.
    EXPECT_EQ(ToHex(gniazdo.request), ToHex(ZapytaniePakietuV2(w, obrazy)));
    const auto naglowek = OczekiwanyNaglowekV2(w);
    EXPECT_EQ(ToHex(gniazdo.header), ToHex(naglowek.data(), naglowek.size()));
    EXPECT_EQ(gniazdo.answerLength, w.dlugoscDanychOdpowiedzi + 5);
    // The time the socket waits for an answer is the row's timeout plus the link's fixed allowance
    // for the hardware to respond.
    EXPECT_EQ(gniazdo.extraAnswerTime, w.timeout + timeouts::LinkAdditionalHardwareResponseMs);
    EXPECT_EQ(gniazdo.delayAfterFailure, w.opoznieniePoBledzie);
    EXPECT_EQ(gniazdo.delayAfterAnswer, w.opoznieniePoOdpowiedzi);
    EXPECT_EQ(gniazdo.variableLength, w.zmiennaDlugosc);
    EXPECT_EQ(gniazdo.sends, 1);
}

// Each test instance is named after its row's nazwa, so gtest needs every name to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tabela, PakietModeluV2, ::testing::ValuesIn(PakietyV2().begin(), PakietyV2().end()),
                         [](const ::testing::TestParamInfo<WierszPakietuV2>& param_info) {
                             return std::string(param_info.param.nazwa);
                         });

class PakietyModeluV2 : public ::testing::Test {
protected:
    TVZTransmissionCombinedPacket_v2& P(IdPakietu p) { return *m.model.Pakiet(p); }
    modelv2::ModelOffline m;
};

// Each request ends in a byte sum: F0+01+01 gives F2, and F0+08+08 gives 0x100, which keeps only
// 00. In the headers the two bytes after F0 give the answer length, so 00 14 is 20 and 04 02 is
// 0x402, or 1026.
TEST_F(PakietyModeluV2, FixedRequestsAndAnswerHeaders) {
    using enum PakietV2;
    struct Case {
        PakietV2 pakiet;
        const char* request;
        const char* header;
        int answer;
    };
    const std::vector<Case> cases = {
        {Pak_DaneBiezace, "F0 01 01 F2", "F0 00 49 01", 73},
        {Pak_DaneBiezaceKolejkaGlowna, "F0 01 01 F2", "F0 00 49 01", 73},
        {Pak_Identyfikacja, "F0 08 08 00", "F0 00 14 08", 20},  // the checksum wraps to 0
        {Pak_OdczytUstawien, "F0 26 16", "F0 04 02 26", 1026},
        {Pak_ObszarInfoStrona0, "F0 0C 00 FC", "F0 04 02 0C", 1026},
        {Pak_PrzerwanieKalibracji, "F0 05 00 F5", "F0 04 02 05", 1026},
        {Pak_KasujMapeGazu, "F0 2A 02 1C", "F0 00 05 2A", 5},
        {Pak_KasujMapeBenzyny, "F0 2A 01 1B", "F0 00 05 2A", 5},
        {Pak_KasujBledy, "F0 10 00 00", "F0 00 05 10", 5},
        {Pak_StartKalibracji, "F0 25 15", "F0 00 05 25", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WierszPakietu(c.pakiet).nazwa);
        EXPECT_EQ(ToHex(P(c.pakiet).GetRequest()), ToHex(Hex(c.request)));
        EXPECT_EQ(ToHex(P(c.pakiet).GetExpectedHeader()), ToHex(Hex(c.header)));
        EXPECT_EQ(P(c.pakiet).GetAnswerLength(), c.answer);
    }
}

// The two live data reads send the same request and expect the same header, as the table above
// shows; only their queue, timeout and retry count differ.
TEST_F(PakietyModeluV2, TheTwoLiveDataReadsDifferOnlyInQueueAndSettings) {
    TVZTransmissionCombinedPacket_v2& druga = P(PakietV2::Pak_DaneBiezace);
    TVZTransmissionCombinedPacket_v2& glowna = P(PakietV2::Pak_DaneBiezaceKolejkaGlowna);
    EXPECT_EQ(druga.GetQueue(), m.model.GetKolejkaDodatkowa());
    EXPECT_EQ(glowna.GetQueue(), m.model.GetKolejkaGlowna());
    EXPECT_NE(m.model.GetKolejkaDodatkowa(), m.model.GetKolejkaGlowna());
    EXPECT_EQ(druga.GetTimeout(), 200);
    EXPECT_EQ(druga.GetRetryCount(), 0);
    EXPECT_EQ(glowna.GetTimeout(), 50);
    EXPECT_EQ(glowna.GetRetryCount(), 4);
    // The instruction follows the main queue's read, never the second queue's.
    EXPECT_EQ(m.model.GetCompanionPacket(), &glowna);
}

// The zero check runs once on the images as they start and once after they are filled, so offsets
// 145 to 256 must stay zero whatever the images hold.
TEST_F(PakietyModeluV2, InformationAreaWriteIsPaddedTo258BytesWhateverItsImagesHold) {
    TVZInstrukcjaIOS* ios = m.model.PakietZapisuObszaruInfo();
    ASSERT_EQ(ios, m.model.Pakiet(PakietV2::Pak_ZapisObszaruInfo));
    EXPECT_EQ(ios->GetOwner(), static_cast<TAZorvLinkOwner_v2*>(&m.model));
    EXPECT_EQ(ios->GetPriority(), 15u);
    for (bool wypelnione : {false, true}) {
        if (wypelnione) modelv2::WypelnijObrazy(m.model);
        ios->BuildRequest();
        const std::vector<unsigned char>& r = ios->GetRequest();
        ASSERT_EQ(r.size(), 258u);
        EXPECT_EQ(r[0], 0xF0);
        EXPECT_EQ(r[1], 0x3B);
        for (size_t i = 145; i <= 256; ++i) ASSERT_EQ(r[i], 0x00) << "offset " << i;
    }
    // The counters travel low byte first, as the counter holds them.
    EXPECT_EQ(ios->GetRequest()[2], modelv2::BajtWzoru(100600, 0));
    EXPECT_EQ(ios->GetRequest()[5], modelv2::BajtWzoru(100600, 3));
}

// Sent alone, a setting has a five-byte request with its high byte at 2 and its low byte at 3. In
// the settings block the two bytes sit at separate data offsets after a two-byte prefix, so for
// 103 the high byte is at blok[4] and the low byte at blok[679].
TEST_F(PakietyModeluV2, TwoByteSettingsGoHighByteFirstAloneAndFarApartInTheSettingsBlock) {
    modelv2::WypelnijObrazy(m.model);
    // Each packet's request is rebuilt from the filled images first, so every GetRequest below
    // returns bytes made from the same content.
    for (auto& w : PakietyV2()) P(w.pakiet).BuildRequest();
    struct Case {
        PakietV2 alone;
        int numer;
        int highInBlock, lowInBlock;  // data offsets of the settings block
    };
    const std::vector<Case> cases = {
        {PakietV2::Pak_ZaworLPG_ProgObrotowPrzelaczeniaNaGaz, 103, 2, 677},
        {PakietV2::Pak_ZaworLPG_MaxObrotyLPG, 104, 3, 678},
        {PakietV2::Pak_ZaworLPG_MinObrotyLPG, 117, 303, 679},
        {PakietV2::Pak_ZaworLPG_CzasPrzelaczeniaNaGazPoUruchom, 109, 294, 21},
    };
    const std::vector<unsigned char>& blok = P(PakietV2::Pak_ZapiszUstawienia).GetRequest();
    ASSERT_EQ(blok.size(), 685u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numer);
        TVirtualZorvHardParameter* p = m.model.Parametr(c.numer);
        const std::vector<unsigned char>& r = P(c.alone).GetRequest();
        ASSERT_EQ(r.size(), 5u);
        EXPECT_EQ(r[2], p->GetByte(1));
        EXPECT_EQ(r[3], p->GetByte(0));
        EXPECT_EQ(blok[2 + c.highInBlock], p->GetByte(1));
        EXPECT_EQ(blok[2 + c.lowInBlock], p->GetByte(0));
    }
}

}  // namespace
