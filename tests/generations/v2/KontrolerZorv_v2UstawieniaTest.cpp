// Settings files of the generation-2 controller logic: the file's bytes, a file written and
// read back, the older 700-byte file, the results that refuse a file, and imports into a
// controller (the simulated one behind a port) with the settings block written back.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ModelV2Testowy.h"
#include "core/SerializacjaDanych.h"
#include "core/ZorvBlad.h"
#include "core/VirtualZorvHardParameter.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/KontrolerMarkiZorv_v2.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/UkladyOdpowiedziV2.h"
#include "generations/v2/Zorv_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "platform/Clock.h"
#include "support/EventCounter.h"
#include "support/Hex.h"
#include "support/ScopedLang.h"
#include "support/SimulatedControllerPort.h"
#include "support/TempDir.h"

using testsupport::Bytes;
using testsupport::ToHex;

namespace {

// The file's records after its header, written out here from the format's description rather
// than taken from the code: number, bit count, byte count. 160 travels as two bits.
struct Rekord {
    int numer, bity, bajty;
};
const std::vector<Rekord> kIdentyfikacja = {
    {41, 0, 1}, {42, 0, 1}, {37, 0, 1}, {36, 0, 1}, {35, 0, 2}, {38, 0, 1}, {39, 0, 1},
    {40, 0, 1}, {30, 0, 1}, {31, 0, 1}, {32, 0, 1}, {48, 0, 1}, {58, 0, 1},
};
const std::vector<Rekord> kUstawienia = {
    {101, 0, 1}, {102, 0, 1}, {103, 0, 2}, {104, 0, 2}, {150, 0, 1}, {151, 0, 1}, {152, 0, 1}, {153, 0, 1},
    {160, 2, 0},
    {161, 0, 1}, {162, 0, 1}, {163, 0, 1}, {164, 0, 1},
    {222, 1, 0}, {171, 1, 0}, {172, 1, 0}, {173, 1, 0}, {174, 1, 0}, {175, 1, 0}, {176, 1, 0}, {177, 1, 0},
    {105, 0, 1}, {106, 0, 1}, {180, 0, 1}, {181, 0, 1}, {182, 0, 1},
    {107, 0, 1}, {108, 0, 1}, {115, 0, 1}, {110, 0, 1}, {111, 0, 1}, {112, 0, 1},
    {450, 0, 1}, {451, 0, 1}, {452, 0, 1}, {453, 0, 1}, {454, 0, 1},
    {455, 0, 1}, {456, 0, 1}, {457, 0, 1}, {458, 0, 1}, {459, 0, 1},
    {405, 0, 256},
    {220, 1, 0}, {221, 1, 0}, {170, 1, 0}, {224, 1, 0},
    {116, 0, 1}, {109, 0, 2},
    {300, 0, 1}, {301, 0, 1}, {302, 0, 1}, {303, 0, 1}, {304, 0, 1}, {305, 0, 1}, {306, 0, 1}, {307, 0, 1},
    {117, 0, 2}, {118, 0, 1}, {119, 0, 1}, {120, 0, 1}, {121, 0, 1},
    {1210, 0, 338}, {1211, 0, 26}, {1215, 0, 5},
    {223, 0, 1}, {226, 0, 1},
};
constexpr size_t kNaglowek = 11 + 51 + 2;

Bytes Dane(TSerializacjaDanych& s) {
    Bytes b(static_cast<size_t>(s.GetSize()));
    s.SetPosition(0);
    if (!b.empty()) s.ReadBuffer(b.data(), static_cast<int>(b.size()));
    s.SetPosition(0);
    return b;
}

void Wpisz(TSerializacjaDanych& s, const Bytes& b) {
    s.Clear();
    if (!b.empty()) s.WriteBuffer(b.data(), static_cast<int>(b.size()));
    s.SetPosition(0);
}

// The image as the file carries it: bits one byte each, then the bytes.
Bytes Obraz(TZorv_v2& model, int numer) {
    TVirtualZorvHardParameter* p = model.Parametr(numer);
    EXPECT_NE(p, nullptr) << numer;
    Bytes b;
    if (!p) return b;
    const int bity = numer == 160 ? 2 : p->GetBitCount();
    for (int i = 0; i < bity; ++i) b.push_back(p->GetBit(i));
    for (int i = 0; i < p->GetByteCount(); ++i) b.push_back(p->GetByte(i));
    return b;
}

std::map<int, Bytes> Obrazy(TZorv_v2& model, const std::vector<Rekord>& rekordy) {
    std::map<int, Bytes> m;
    for (const Rekord& r : rekordy) m[r.numer] = Obraz(model, r.numer);
    return m;
}

// Offset of the record's image in a file written by the model (after its two counts).
size_t OffsetObrazu(int numer) {
    size_t pozycja = kNaglowek;
    for (const auto* lista : {&kIdentyfikacja, &kUstawienia})
        for (const Rekord& r : *lista) {
            if (r.numer == numer) return pozycja + 8;
            pozycja += r.numer == 160 ? 10 : 8 + static_cast<size_t>(r.bity + r.bajty);
        }
    throw std::string("no record");
}

// Sets an image the way controller data arrive and lets the model decode it.
void UstawBajt(TZorv_v2& model, int numer, int indeks, unsigned char bajt) {
    model.Parametr(numer)->SetByte(indeks, bajt);
    model.Process();
}

// An offline model whose settings images all differ from a fresh model's.
struct Zrodlo : modelv2::ModelOffline {
    Zrodlo() {
        modelv2::WypelnijObrazy(model);
        // A generation-2 model of the offline identification (model code 3).
        const std::pair<int, unsigned char> identyfikacja[] = {{1, 2},  {30, 3}, {31, 0}, {32, 0},
                                                               {45, 3}, {46, 0}, {47, 0}, {48, 4}};
        for (auto [numer, bajt] : identyfikacja) model.Parametr(numer)->SetByte(0, bajt);
        model.Process();
    }
    Bytes Plik() {
        TSerializacjaDanych s;
        model.GetKontroler()->ZapiszUstawienia(&s);
        return Dane(s);
    }
};

int Importuj(TZorv_v2& model, const Bytes& plik, TInfoOFirmware* id = nullptr) {
    TSerializacjaDanych s;
    Wpisz(s, plik);
    TInfoOFirmware wlasny;
    return model.GetKontroler()->WczytajUstawienia(&s, id ? id : &wlasny);
}

// An older file with every used byte telling its place apart.
Bytes StaryPlik(unsigned char wersja = 2, size_t rozmiar = 700) {
    Bytes b(700);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<unsigned char>(i * 29 + 3);
    const std::string znacznik = "ZorvUstV2";
    b[0] = static_cast<unsigned char>(znacznik.size());
    for (size_t i = 0; i < znacznik.size(); ++i) b[1 + i] = static_cast<unsigned char>(znacznik[i]);
    b[10] = 0;
    b[11] = wersja;
    // Codes the value lists know, so that no default is written back.
    b[12] = 0, b[13] = 3, b[22] = 2, b[23] = 2, b[24] = 4, b[25] = 4, b[41] = 1, b[324] = 1, b[698] = 0;
    b.resize(rozmiar, 0x5A);
    return b;
}

TEST(UstawieniaV2, TheFileIsTheHeaderThenImageRecordsInTheirFixedOrder) {
    Zrodlo z;
    const Bytes plik = z.Plik();
    EXPECT_EQ(ToHex(Bytes(plik.begin(), plik.begin() + 11)), "09 4E 6F 77 65 55 73 74 56 32 00");
    Bytes klasa = {0x19};
    for (char c : std::string("ZorvUst_TKontrolerZorv_v2")) klasa.push_back(static_cast<unsigned char>(c));
    klasa.resize(51, 0x00);
    EXPECT_EQ(Bytes(plik.begin() + 11, plik.begin() + 62), klasa);
    EXPECT_EQ(plik[62], 2) << "generation";
    EXPECT_EQ(plik[63], 0) << "reserved";

    size_t pozycja = kNaglowek;
    auto czytajInt = [&](size_t p) {
        return plik.at(p) | plik.at(p + 1) << 8 | plik.at(p + 2) << 16 | plik.at(p + 3) << 24;
    };
    for (const auto* lista : {&kIdentyfikacja, &kUstawienia}) {
        for (const Rekord& r : *lista) {
            SCOPED_TRACE(r.numer);
            if (r.numer == 160) {
                // its own form: int32 2, bit 0, bit 1, int32 0
                ASSERT_LE(pozycja + 10, plik.size());
                const Bytes bity = Obraz(z.model, 160);
                EXPECT_EQ(Bytes(plik.begin() + pozycja, plik.begin() + pozycja + 10),
                          (Bytes{2, 0, 0, 0, bity[0], bity[1], 0, 0, 0, 0}));
                pozycja += 10;
                continue;
            }
            ASSERT_LE(pozycja + 8, plik.size());
            EXPECT_EQ(czytajInt(pozycja), r.bity);
            EXPECT_EQ(czytajInt(pozycja + 4), r.bajty);
            const size_t dlugosc = static_cast<size_t>(r.bity + r.bajty);
            ASSERT_LE(pozycja + 8 + dlugosc, plik.size());
            EXPECT_EQ(Bytes(plik.begin() + pozycja + 8, plik.begin() + pozycja + 8 + dlugosc), Obraz(z.model, r.numer));
            pozycja += 8 + dlugosc;
        }
    }
    EXPECT_EQ(pozycja, plik.size());
}

TEST(UstawieniaV2, TheGenerationByteIsParameterOneWithThreeWrittenAsTwo) {
    for (auto [wersja, bajt] : std::vector<std::pair<double, int>>{{2, 2}, {3, 2}, {4, 4}, {11, 11}}) {
        modelv2::ModelOffline m;
        m.model.Skalar(1)->SetValue(wersja);
        m.model.Process();
        TSerializacjaDanych s;
        m.model.GetKontroler()->ZapiszUstawienia(&s);
        EXPECT_EQ(Dane(s).at(62), bajt) << wersja;
    }
}

TEST(UstawieniaV2, AFileWrittenAndReadBackThroughADiskFileRestoresEveryRecord) {
    Zrodlo z;
    testsupport::TempDir dir;
    {
        TSerializacjaDanych s;
        z.model.GetKontroler()->ZapiszUstawienia(&s);
        ASSERT_TRUE(s.SaveToFile(dir.File("a.ust")));
    }
    modelv2::ModelOffline cel;
    UstawBajt(cel.model, 58, 0, 0x5A);
    const std::map<int, Bytes> przed = Obrazy(cel.model, kUstawienia);
    testsupport::EventCounter zapisane;
    zapisane.Watch(cel.model.GetKontroler()->OnUstawieniaZapisane);

    TSerializacjaDanych s;
    ASSERT_TRUE(s.LoadFromFile(dir.File("a.ust")));
    TInfoOFirmware id;
    ASSERT_EQ(cel.model.GetKontroler()->WczytajUstawienia(&s, &id), 0);

    const std::map<int, Bytes> po = Obrazy(cel.model, kUstawienia);
    EXPECT_EQ(po, Obrazy(z.model, kUstawienia));
    EXPECT_NE(po, przed);
    for (int b = 2; b < 8; ++b) EXPECT_EQ(cel.model.Parametr(160)->GetBit(b), 0) << b;
    EXPECT_EQ(cel.model.Parametr(58)->GetByte(0), 0x5A) << "the program version is not taken from a file";
    EXPECT_EQ(cel.model.GetKontroler()->PobierzWersjePlikuUstawien(), 2);
    EXPECT_EQ(zapisane.count, 0) << "offline: nothing stored in a controller";
    // The identification the file carries.
    EXPECT_EQ(id.ModelSterownika, static_cast<int>(z.model.Skalar(30)->GetValue()));
    EXPECT_EQ(id.WykonanieIloscCylindrow, static_cast<int>(z.model.Skalar(48)->GetValue()));
    EXPECT_EQ(id.Rok, static_cast<int>(z.model.Skalar(35)->GetValue()));
    // A second export gives the same settings.
    TSerializacjaDanych drugi;
    cel.model.GetKontroler()->ZapiszUstawienia(&drugi);
    const Bytes a = z.Plik(), b = Dane(drugi);
    EXPECT_EQ(Bytes(a.begin() + OffsetObrazu(101) - 8, a.end()), Bytes(b.begin() + OffsetObrazu(101) - 8, b.end()));
}

struct Odmowa {
    std::string nazwa;
    std::function<Bytes(Bytes)> zmien;  // applied to a good file
    int wynik;
    bool modelBezZmian = true;
};

TEST(UstawieniaV2, FilesTheImportRefusesLeaveTheModelAsItWas) {
    const Bytes dobry = Zrodlo().Plik();
    const std::vector<Odmowa> przypadki = {
        {"empty", [](Bytes) { return Bytes{}; }, 1},
        {"unknown tag", [](Bytes b) { b[1] = 'X'; return b; }, 1},
        {"wrong class", [](Bytes b) { b[12 + 8] = 'X'; return b; }, 1},
        {"class cut to its tag", [](Bytes b) { return Bytes(b.begin(), b.begin() + 20); }, 1},
        {"generation 12", [](Bytes b) { b[62] = 12; return b; }, 4},
        {"generation 255", [](Bytes b) { b[62] = 255; return b; }, 4},
        {"cut inside the identification", [](Bytes b) { return Bytes(b.begin(), b.begin() + 100); }, 1},
        {"negative count in the identification", [](Bytes b) { b[kNaglowek + 3] = 0xFF; return b; }, 1},
        // Found damaged only after part of the settings was taken: all of it goes back.
        {"cut inside the last settings", [](Bytes b) { return Bytes(b.begin(), b.end() - 10); }, 1},
        {"cut halfway through the settings", [](Bytes b) { return Bytes(b.begin(), b.begin() + static_cast<long>(b.size() / 2)); }, 1},
        {"negative count in the last record", [](Bytes b) { b[b.size() - 9 + 3] = 0xFF; return b; }, 1},
        {"older file of 699 bytes", [](Bytes) { return StaryPlik(2, 699); }, 1},
        {"older file of 701 bytes", [](Bytes) { return StaryPlik(2, 701); }, 1},
        {"older file of version 3", [](Bytes) { return StaryPlik(3); }, 1},
        {"older tag alone", [](Bytes) { return StaryPlik(2, 11); }, 1},
    };
    for (const Odmowa& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        modelv2::ModelOffline cel;
        const std::map<int, Bytes> przed = Obrazy(cel.model, kUstawienia);
        const std::map<int, Bytes> idPrzed = Obrazy(cel.model, kIdentyfikacja);
        EXPECT_EQ(Importuj(cel.model, p.zmien(dobry)), p.wynik);
        if (p.modelBezZmian) {
            EXPECT_EQ(Obrazy(cel.model, kUstawienia), przed);
            EXPECT_EQ(Obrazy(cel.model, kIdentyfikacja), idPrzed);
        }
    }
}

TEST(UstawieniaV2, GenerationElevenIsStillAccepted) {
    Bytes plik = Zrodlo().Plik();
    plik[62] = 11;
    modelv2::ModelOffline cel;
    EXPECT_EQ(Importuj(cel.model, plik), 0);
    EXPECT_EQ(cel.model.GetKontroler()->PobierzWersjePlikuUstawien(), 11);
}

TEST(UstawieniaV2, AFileOfAModelKindTheBrandDoesNotServeNeedsPermissionOnce) {
    // Type 1, model 3: model code 0, which the offline model cannot take over.
    Zrodlo z;
    UstawBajt(z.model, 31, 0, 1);
    const Bytes plik = z.Plik();
    modelv2::ModelOffline cel;
    const std::map<int, Bytes> przed = Obrazy(cel.model, kUstawienia);
    TInfoOFirmware id;
    EXPECT_EQ(Importuj(cel.model, plik, &id), 3);
    EXPECT_EQ(id.TypSterownika, 1) << "the file's identification is reported";
    EXPECT_EQ(Obrazy(cel.model, kUstawienia), przed);
    cel.model.GetKontroler()->WymusImportUstawien();
    EXPECT_EQ(Importuj(cel.model, plik), 0);
    EXPECT_EQ(Importuj(cel.model, plik), 3) << "the permission served one import";
}

TEST(UstawieniaV2, AnOlderFileFillsTheSettingsButNotTheCorrectionMaps) {
    modelv2::ModelOffline cel;  // model code 3: takes older files
    // Offline, the import starts from the defaults; the file's old maps do not replace them.
    modelv2::ModelOffline domyslny;
    domyslny.model.GetKontroler()->UstawUstawieniaDomyslne();
    const std::map<int, Bytes> mapy = Obrazy(domyslny.model, {{1210, 0, 338}, {1211, 0, 26}, {1215, 0, 5}});
    const Bytes plik = StaryPlik();
    TInfoOFirmware id;
    testsupport::EventCounter zapisane;
    zapisane.Watch(cel.model.GetKontroler()->OnUstawieniaZapisane);
    ASSERT_EQ(Importuj(cel.model, plik, &id), 0);
    EXPECT_EQ(zapisane.count, 1);
    EXPECT_EQ(id.ModelSterownika, 1);
    EXPECT_EQ(id.WersjaPlytki, 11);
    EXPECT_EQ(cel.model.Parametr(405)->GetByte(0), plik[52]);
    EXPECT_EQ(cel.model.Parametr(405)->GetByte(255), plik[307]);
    EXPECT_EQ(cel.model.Parametr(103)->GetByte(1), plik[14]);
    EXPECT_EQ(cel.model.Parametr(103)->GetByte(0), plik[695]);
    EXPECT_EQ(cel.model.Parametr(109)->GetByte(1), plik[312]);
    EXPECT_EQ(cel.model.Parametr(226)->GetByte(0), plik[699]);
    EXPECT_EQ(Obrazy(cel.model, {{1210, 0, 338}, {1211, 0, 26}, {1215, 0, 5}}), mapy);
    EXPECT_EQ(cel.model.GetKontroler()->PobierzWersjePlikuUstawien(), 0);
}

// ---- Imports into a controller

// A model connected to the simulated controller, its memory read. Loader block: controller
// model, type, board (cylinder variant 4).
struct Sterownik {
    using Fabryka = std::function<std::unique_ptr<TZorv_v2>(std::shared_ptr<TVirtualZorvCommPort>)>;

    explicit Sterownik(unsigned char model = 3, unsigned char typ = 0, unsigned char plytka = 1,
                       const Fabryka& fabryka = nullptr) {
        auto& obraz = sim().Image();
        for (size_t i = 0; i < obraz.size(); ++i) obraz[i] = static_cast<unsigned char>(i * 37 + 11);
        obraz[0] = 2;
        obraz[9] = model, obraz[10] = typ, obraz[11] = plytka;
        obraz[21] = model, obraz[22] = typ, obraz[23] = plytka, obraz[24] = 4;
        // Codes the value lists know, so that no default is written back on decoding.
        unsigned char* u = sim().Settings();
        u[0] = 0, u[1] = 3, u[9] = 2, u[10] = 2, u[11] = 4, u[12] = 4, u[24] = 1, u[306] = 1, u[680] = 0;
        m = fabryka ? fabryka(port) : std::make_unique<TZorv_v2>(port, "");
        port->Open();
        m->InitializeOnce(nullptr);
        EXPECT_EQ(m->Connect(), 0);
        EXPECT_TRUE(m->OdczytajObszarInfoIZaczekaj());
        DoBezczynnosci();
        port->TakeWritten();
    }

    void DoBezczynnosci() {
        for (int i = 0; i < 20000 && (m->IsBusy() || m->GetKolejkaDodatkowa()->HasWork()); ++i) {
            m->Process();
            platform::Sleep(1);
        }
        m->Process();
    }

    // The settings-write request went out.
    bool BlokZapisany() const {
        for (const Bytes& w : port->Written())
            if (w.size() > 2 && w[0] == 0xF0 && w[1] == 0x1A) return true;
        return false;
    }

    testsupport::SimulatedControllerV2& sim() { return port->Controller(); }
    TKontrolerZorv_v2& logika() { return *m->GetKontroler(); }

    std::shared_ptr<testsupport::SimulatedControllerPort> port =
        std::make_shared<testsupport::SimulatedControllerPort>();
    std::unique_ptr<TZorv_v2> m;
};

class UstawieniaNaSymulatorze : public ::testing::Test {
protected:
    platform::ManualClock clock;
};

TEST_F(UstawieniaNaSymulatorze, AnImportIsWrittenIntoTheControllerAndReportedWhenStored) {
    Sterownik s;
    Zrodlo z;
    testsupport::EventCounter zapisane;
    zapisane.Watch(s.logika().OnUstawieniaZapisane);
    ASSERT_EQ(Importuj(*s.m, z.Plik()), 0);
    EXPECT_TRUE(s.logika().CzyOczekiwanieNaZapisUstawien());
    s.DoBezczynnosci();
    EXPECT_TRUE(s.BlokZapisany());
    EXPECT_FALSE(s.logika().CzyOczekiwanieNaZapisUstawien());
    EXPECT_EQ(zapisane.count, 1);
    // The controller's settings block now holds the file's settings.
    const unsigned char* u = s.sim().Settings();
    EXPECT_EQ(Bytes(u + 35, u + 35 + 256), Obraz(z.model, 405));
    EXPECT_EQ(u[4], z.model.Parametr(150)->GetByte(0));
    EXPECT_EQ(Bytes(u + 308, u + 308 + 338), Obraz(z.model, 1210)) << "same model code: the maps are taken";
    // Another store of the block later does not report the import again.
    s.logika().ZapiszUstawieniaWSterowniku();
    s.DoBezczynnosci();
    EXPECT_EQ(zapisane.count, 1);
}

// A one-bit setting's byte in the file may hold more than 0 or 1: the model keeps what the
// controller is sent, 1 for any byte but 0.
TEST_F(UstawieniaNaSymulatorze, AOneBitSettingHoldsWhatTheControllerIsSent) {
    struct Case {
        const char* name;
        unsigned char bajt;
        unsigned char bit;
    };
    const Case cases[] = {
        {"0x00", 0x00, 0}, {"0x01", 0x01, 1}, {"0xFF", 0xFF, 1}, {"0xFE", 0xFE, 1}, {"0x80", 0x80, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sterownik s;
        Zrodlo z;
        Bytes plik = z.Plik();
        plik.at(OffsetObrazu(222)) = c.bajt;
        ASSERT_EQ(Importuj(*s.m, plik), 0);
        s.DoBezczynnosci();
        ASSERT_TRUE(s.BlokZapisany());
        EXPECT_EQ(s.m->Parametr(222)->GetBit(0), c.bit) << "the model's image";
        EXPECT_EQ(s.m->Skalar(222)->GetValue(), c.bit) << "the value shown";
        EXPECT_EQ(s.sim().Settings()[13] & 0x01, c.bit) << "what the controller holds";
    }
}

// An older file goes into a connected controller as a settings file does: it is reported
// stored when the controller has taken the write, and until then the import waits for it, so
// that a link lost meanwhile is told as the import's.
TEST_F(UstawieniaNaSymulatorze, AnOlderFileIsReportedStoredOnlyWhenTheControllerHasTakenTheWrite) {
    struct Case {
        const char* name;
        const char* cichyPo;  // the controller falls silent after answering this; empty: never
        bool przyjety;
    };
    const std::vector<Case> cases = {
        {"the controller takes the write", "", true},
        {"the controller falls silent after the settings read", "Pak_OdczytUstawien", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sterownik s;  // model code 3: takes older files
        testsupport::EventCounter zapisane;
        zapisane.Watch(s.logika().OnUstawieniaZapisane);
        s.sim().FallSilentAfter(c.cichyPo);
        ASSERT_EQ(Importuj(*s.m, StaryPlik()), 0);
        EXPECT_TRUE(s.logika().CzyOczekiwanieNaZapisUstawien());
        EXPECT_EQ(zapisane.count, 0) << "nothing is stored yet";
        s.DoBezczynnosci();
        EXPECT_TRUE(s.BlokZapisany());
        EXPECT_EQ(s.logika().CzyOczekiwanieNaZapisUstawien(), !c.przyjety);
        EXPECT_EQ(zapisane.count, c.przyjety ? 1 : 0);
    }
}

TEST_F(UstawieniaNaSymulatorze, AnImportWhoseSettingsReadFailsWritesNothing) {
    struct Case {
        const char* name;
        Bytes file;
        bool held;  // reads held (a controller in its loader), else the controller falls silent
        int wynik;  // a good file: a silent controller is the link's failure, not the file's
    };
    const Bytes plik = Zrodlo().Plik();
    constexpr int kZerwane = TKontrolerZorv_v2::kWynikPolaczeniePrzerwane;
    const std::vector<Case> cases = {
        {"settings file, silent controller", plik, false, kZerwane},
        {"older file, silent controller", StaryPlik(), false, kZerwane},
        {"settings file, reads held", plik, true, 1},
        {"older file, reads held", StaryPlik(), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sterownik s;  // model code 3: takes both
        const std::map<int, Bytes> przed = Obrazy(*s.m, kUstawienia);
        testsupport::EventCounter zapisane;
        zapisane.Watch(s.logika().OnUstawieniaZapisane);
        if (c.held)
            s.logika().UstawFlageOdczytuWstrzymana();
        else
            s.sim().SetSilent(true);
        EXPECT_EQ(Importuj(*s.m, c.file), c.wynik);
        EXPECT_FALSE(s.m->CzyOdczytUstawienKasujeMapy()) << "generation 2 clears nothing before the read";
        s.DoBezczynnosci();
        EXPECT_FALSE(s.BlokZapisany());
        EXPECT_EQ(Obrazy(*s.m, kUstawienia), przed);
        EXPECT_EQ(zapisane.count, 0);
    }
}

TEST_F(UstawieniaNaSymulatorze, AnExportWhoseIdentificationReadFailsWritesNothing) {
    testsupport::ScopedLang lang({{"90_V5", "Settings not exported: the controller's identification could not be read"}});
    Sterownik s;
    s.sim().SetSilent(true);
    TSerializacjaDanych plik;
    std::string blad;
    try {
        s.logika().ZapiszUstawienia(&plik);
    } catch (const EZorvBlad& e) {
        blad = e.what();
    }
    EXPECT_EQ(blad, "Settings not exported: the controller's identification could not be read");
    EXPECT_EQ(plik.GetSize(), 0) << "no file with the identification of an earlier read";
}

TEST_F(UstawieniaNaSymulatorze, AnOlderFileIsRefusedByAControllerWithoutTheEditionSuffixUntilAllowed) {
    Sterownik s(2, 0, 0);  // model code 1
    const Bytes plik = StaryPlik();
    EXPECT_EQ(Importuj(*s.m, plik), 3);
    EXPECT_FALSE(s.BlokZapisany());
    s.logika().WymusImportUstawien();
    const Bytes mapa = Obraz(*s.m, 1210);
    EXPECT_EQ(Importuj(*s.m, plik), 0);
    s.DoBezczynnosci();
    EXPECT_TRUE(s.BlokZapisany());
    EXPECT_EQ(Obraz(*s.m, 1210), mapa) << "the controller's map stays";
    EXPECT_EQ(s.m->Parametr(405)->GetByte(7), plik[52 + 7]);
    EXPECT_EQ(Importuj(*s.m, plik), 3) << "the permission is gone";
}

TEST_F(UstawieniaNaSymulatorze, ModelKindsTwoAndThreeTakeEachOthersFiles) {
    Sterownik s(3, 0, 1);  // model code 3
    Zrodlo z;              // model code 2: controller model 1, board 10
    UstawBajt(z.model, 30, 0, 1);
    UstawBajt(z.model, 32, 0, 10);
    EXPECT_EQ(Importuj(*s.m, z.Plik()), 0);
    Zrodlo inny;  // model code 4
    UstawBajt(inny.model, 30, 0, 5);
    EXPECT_EQ(Importuj(*s.m, inny.Plik()), 3);
}

// A brand policy whose correction answers the test chooses.
class MarkaKorekcji : public TKontrolerMarkiZorv_v2 {
public:
    bool CzyModelObslugiwany(char) override { return true; }
    bool CzyKorekcjaOdObrotow() override { return obroty; }
    bool CzyKorekcjaOdTemperatury() override { return temperatura; }
    bool obroty = false, temperatura = false;
};

class ModelZMarka : public TZorv_v2 {
public:
    ModelZMarka(std::shared_ptr<TVirtualZorvCommPort> port, MarkaKorekcji*& marka) : TZorv_v2(std::move(port), "") {
        KontrolerMarki = std::make_unique<MarkaKorekcji>();
        marka = static_cast<MarkaKorekcji*>(KontrolerMarki.get());
    }
};

TEST_F(UstawieniaNaSymulatorze, CorrectionMapsOfAnotherModelKindFollowTheBrandsAnswers) {
    struct Case {
        bool obroty, temperatura;
    };
    Zrodlo z;  // model code 4
    UstawBajt(z.model, 30, 0, 5);
    const Bytes plik = z.Plik();
    for (const Case& c : std::vector<Case>{{false, false}, {true, false}, {false, true}}) {
        SCOPED_TRACE(testing::Message() << c.obroty << c.temperatura);
        MarkaKorekcji* marka = nullptr;
        Sterownik s(3, 0, 1, [&marka](std::shared_ptr<TVirtualZorvCommPort> port) {
            return std::make_unique<ModelZMarka>(std::move(port), marka);
        });
        marka->obroty = c.obroty;
        marka->temperatura = c.temperatura;
        TZorv_v2& m = *s.m;
        const Bytes obroty = Obraz(m, 1210), temperatura = Obraz(m, 1211), punkty = Obraz(m, 1215);
        s.logika().WymusImportUstawien();
        ASSERT_EQ(Importuj(m, plik), 0);
        EXPECT_EQ(Obraz(m, 1210), c.obroty ? Obraz(z.model, 1210) : obroty);
        EXPECT_EQ(Obraz(m, 1211), c.temperatura ? Obraz(z.model, 1211) : temperatura);
        EXPECT_EQ(Obraz(m, 1215), c.temperatura ? Obraz(z.model, 1215) : punkty);
        EXPECT_EQ(Obraz(m, 226), Obraz(z.model, 226)) << "the records after the maps are still read";
    }
}

}  // namespace
