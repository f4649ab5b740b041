// The core's readers of files named from outside (the data stream in memory and on a file, the
// byte buffer, the model's translator): what is no regular file is refused at once and never
// waited on, a file past its kind's bound is refused unread, and what they held stays.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Buffer.h"
#include "core/KodowanieJezyka.h"
#include "core/SerializacjaDanych.h"
#include "core/VirtZorvLangTranslator.h"
#include "support/SciezkiNiePlikow.h"
#include "support/TempDir.h"

namespace {

using testsupport::RodzajNiePliku;

// Each kind of path from SciezkiNiePlikow goes through every reader inside BezCzekania, which must
// return true; the stream, buffer and translator are filled first so the checks afterwards can
// show that the failed loads left their contents alone.
TEST(CzytnikiRdzenia, WhatIsNoRegularFileIsRefusedAtOnceAndWhatTheyHeldStays) {
    testsupport::TempDir dir;
    for (const testsupport::SciezkaNiePliku& s : testsupport::SciezkiNiePlikow(dir, ".ust")) {
        SCOPED_TRACE(s.przypadek);
        TSerializacjaDanych pamiec;
        pamiec.WriteInt(42);
        TBuffer bufor;
        bufor.setContent("abc", 3);
        TVirtZorvLangTranslator tlumacz(s.sciezka);
        std::string tekst;
        EXPECT_TRUE(testsupport::BezCzekania(s.sciezka, [&] {
            EXPECT_FALSE(pamiec.LoadFromFile(s.sciezka));
            // LoadFromFileUpTo also reports why it refused: Missing for an absent path and
            // NotAFile for every other kind.
            EXPECT_EQ(pamiec.LoadFromFileUpTo(s.sciezka, 1 << 16).refusal,
                      s.rodzaj == RodzajNiePliku::Brak ? platform::FileRefusal::Missing
                                                        : platform::FileRefusal::NotAFile);
            TSerializacjaDanychNaPliku naPliku;
            EXPECT_FALSE(naPliku.LoadFromFile(s.sciezka));
            bufor.fromFile(s.sciezka, 0);
            bufor.fromFile(s.sciezka, 0, 64);
            bufor.fromFile(s.sciezka, 2);
            EXPECT_FALSE(TBuffer::isFileReadable(s.sciezka));
            tekst = tlumacz.Translate("1");
        }));
        // The 4 bytes are the int written at 253 and the 3 are the "abc" set at 255; a translator
        // without its file answers with the key followed by " -Err in transl.".
        EXPECT_EQ(pamiec.GetSize(), 4);
        EXPECT_EQ(bufor.getBinaryDataSize(), 3u);
        EXPECT_EQ(tekst, "1 -Err in transl.");
    }
}

// PlikRzadki writes the six-byte head and gives the file the requested length; the loop tries one
// file exactly at the bound, which is read whole, and one a byte past it, which is refused with
// nothing read.
TEST(CzytnikiRdzenia, AFilePastItsKindsBoundIsRefusedUnread) {
    testsupport::TempDir dir;
    const std::string plik = dir.File("x.dat");
    const std::vector<unsigned char> poczatek = {'1', '=', 'a', 'b', 'c', '\n'};
    for (const long long nadmiar : {0LL, 1LL}) {
        SCOPED_TRACE(nadmiar ? "one byte past the bound" : "at the bound");
        const bool czytany = nadmiar == 0;

        testsupport::PlikRzadki(plik, poczatek, 1000 + nadmiar);
        TSerializacjaDanych pamiec;
        EXPECT_EQ(static_cast<bool>(pamiec.LoadFromFileUpTo(plik, 1000)), czytany);
        EXPECT_EQ(pamiec.GetSize(), czytany ? 1000 : 0);
        TBuffer bufor;
        bufor.fromFile(plik, 0, 1000);
        EXPECT_EQ(bufor.getBinaryDataSize(), czytany ? 1000u : 0u);
        // With a head length of 6, fromFile reads just those bytes even when the file is longer
        // than the 1000 bound.
        bufor.fromFile(plik, 6, 1000);
        EXPECT_EQ(bufor.getBinaryDataSize(), 6u) << "a head is read whatever the file's length";

        const std::string jezyk = dir.File("English.lng");
        // The translator has its own bound, kNajdluzszyPlikJezyka; within it, the head line
        // "1=abc" makes key "1" translate to "abc".
        testsupport::PlikRzadki(jezyk, poczatek, kNajdluzszyPlikJezyka + nadmiar);
        TVirtZorvLangTranslator tlumacz(jezyk);
        EXPECT_EQ(tlumacz.Translate("1"), czytany ? "abc" : "1 -Err in transl.");
    }
}

}  // namespace
