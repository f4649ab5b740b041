#pragma once
// The settings image of a generation-11 controller as data: which parameter byte or bit each
// image byte carries, in the answer-layout rows of generation 2 (section: the settings). The
// settings write (command 26) is built from these rows; image byte 1234, the closing literal
// 0, has no row and is left out of the shorter image.

#include <span>

#include "generations/v2/UkladyOdpowiedziV2.h"

inline constexpr int RozmiarUstawienV11 = 1235;
inline constexpr int RozmiarUstawienKrotszyV11 = 1234;
// The information area loses its registered-error list: 299 bytes before the image.
inline constexpr int RozmiarObszaruInfoV11 = 299;
inline constexpr int RozmiarObrazuPamieciV11 = RozmiarObszaruInfoV11 + RozmiarUstawienV11;  // 1534
inline constexpr int RozmiarObrazuPamieciKrotszyV11 = RozmiarObszaruInfoV11 + RozmiarUstawienKrotszyV11;
inline constexpr int RozmiarDanychBiezacychV11 = 78;

// Image bytes 0 to 1233.
std::span<const PoleOdpowiedziV2> UkladZapisuUstawienV11();

// The information area without the registered-error list: the image follows byte 298 at 299.
inline constexpr PoczatkiSekcjiV2 PoczatkiSekcjiGeneracji11 = {0, 12, 26, 42, 297, 298, 0, 299};
inline constexpr int RozmiarOdpowiedziBledowV11 = 96;     // command 130
inline constexpr int RozmiarMapyKorekcjiOdObrotowV11 = 338;  // command 93
// The first 26 bytes of the speed-correction map's area carry the lambda-emulation settings
// (2400 to 2425) on controllers that emulate the probe: the map's answer leaves them alone,
// the settings write carries them there.
inline constexpr int PoczatekMapyKorekcjiOdObrotowV11 = 308;
inline constexpr int BajtyEmulacjiLambdaWMapieV11 = 26;

// Image bytes 1227 (the 0x20 bit) to 1233 that generation 11 decodes itself.
std::span<const PoleOdpowiedziV2> NoweUstawieniaV11();
// Image byte 1234, petrol adding, which only the longer image has.
std::span<const PoleOdpowiedziV2> DolewanieBenzynyV11();
// The 78-byte live frame without the 3D block (52 to 61) and the car's OBD values (64 to 70).
std::span<const PoleOdpowiedziV2> UkladDanychBiezacychV11();
// Live bytes 64 to 70, read only while the OBD link is active.
std::span<const PoleOdpowiedziV2> UkladDanychOBDV11();
// The answer of command 130 without the registered-error list (bytes 5 to 44).
std::span<const PoleOdpowiedziV2> UkladBledowIRamkiZamrozonejV11();
// The answer of command 0x7A: generation 8's five bits and the sixth.
std::span<const PoleOdpowiedziV2> UkladFlagKonfiguracjiV11();

inline constexpr int PozycjaBloku3DV11 = 52;
inline constexpr int PozycjaKomorekBenzyny3DV11 = 53;
inline constexpr int PozycjaKomorekGazu3DV11 = 57;
inline constexpr int PozycjaWaznosci3DV11 = 61;
inline constexpr int PoczatekListyBledowV11 = 5;  // in the command-130 answer
inline constexpr int DlugoscListyBledowV11 = 40;
