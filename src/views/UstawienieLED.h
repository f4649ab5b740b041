#pragma once
// What the gas-level LED dialog decides without drawing: the LED row for a level, the sign
// before the thresholds, the sensor types that need a confirmation, and the thresholds as the
// edits show and take them ("1,05": one digit, a comma, two digits).

#include <array>
#include <optional>
#include <string>

// The five LEDs (reserve, then levels 1 to 4) at LED level x: the lit colour (0x00BBGGRR), or
// none for the off colour.
std::array<std::optional<unsigned>, 5> KoloryDiodPoziomu(double x);

// ">" when the sensor's thresholds are crossed upwards, else "<".
const char* ZnakProgu(bool progWiekszy);

// The text key to confirm before sensor type t is written; none when it needs no confirmation.
std::optional<std::string> PotwierdzenieTypuCzujnika(double t);

// A threshold as its edit shows it: two decimals after a comma.
std::string TekstProgu(double wolty);
// An edit's text: blanks count as 0, the comma is the separator (whatever the locale says);
// none when it is no number.
std::optional<double> WartoscProgu(std::string tekst);
