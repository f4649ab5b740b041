#pragma once
// What a language file's name says about it: the font charset of its language, the code page
// its single-byte text is in, and the unit system the user gets with it. Both translators (the
// model's and the forms') read a file's bytes through DekodujPlikJezyka, so a text is the same
// wherever it is looked up.

#include <string>
#include <string_view>
#include <vector>

// The font charset of a language file, by the first table entry its file name contains
// (case-sensitive; "English.lng" 0, "Polish.lng" 238, "lietuviu LT.lng" 186), 1 when none.
// Only the file's own name counts, not the folders above it.
unsigned char CharsetJezyka(const std::string& plik);

// The iconv name of the Windows code page of a font charset (238 "CP1250", 0 and 1 "CP1252").
std::string KodowanieCharsetu(unsigned char charset);

// A language file's bytes as UTF-8: a file that is valid UTF-8 stays as it is (a leading
// byte-order mark dropped), any other is read in the code page of its name's charset. Bytes
// the code page leaves undefined become U+FFFD.
std::string DekodujPlikJezyka(std::string_view bajty, const std::string& plik);

// The longest a language file can be. Ours are about 21 KB; a language whose every text is two
// hundred times as long still fits.
inline constexpr long long kNajdluzszyPlikJezyka = 4 * 1024 * 1024;
// A language file's bytes, as both translators read it: false, bytes untouched, for a file that
// cannot be read, that is no regular file (a FIFO is not waited on) or that is longer than
// kNajdluzszyPlikJezyka (not a byte of it read), all as a missing file.
bool CzytajPlikJezyka(const std::string& plik, std::vector<unsigned char>& bajty);

// A file named "USA.lng" shows imperial units, every other one metric.
bool CzyJednostkiImperialne(const std::string& plik);
// Sets the program's unit system (TValueUnits) by that rule.
void UstawJednostkiJezyka(const std::string& plik);
