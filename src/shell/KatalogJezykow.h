#pragma once
// Where the language files are: the folder "Lang" of the program folder, one ".lng" file per
// language. Every path to a language file is made here, so that paths made at different times
// compare equal.

#include <string>
#include <vector>

// programFolder + "Lang/" + name.
std::string SciezkaPlikuJezyka(const std::string& katalogProgramu, const std::string& nazwa);

// A language file is there when a regular file of that path is.
bool PlikJezykaIstnieje(const std::string& sciezka);
// A language file can serve as one: the forms' translator reads it and finds its language's
// name (the key "Language", which every language file carries), whatever its byte-order mark,
// line ends or code page. Random bytes or a file nobody may read can not: every text would
// show as its key.
bool PlikJezykaUzyteczny(const std::string& sciezka);

// The names of the language files in the program's "Lang" folder (regular files whose name ends
// in ".lng" in any case and that can serve), in no particular order; none when the folder is
// missing. A damaged file is left out as a missing one is, rather than offered as a language
// whose every text would show as its key.
std::vector<std::string> NazwyPlikowJezykow(const std::string& katalogProgramu);

// The file-name part of a path.
std::string NazwaPlikuJezyka(const std::string& sciezka);

// The Qt locale name whose translations match a language file ("Polish.lng" "pl", "USA.lng"
// "en"), by the file's name without regard to case; empty for a language Qt is not told of.
std::string JezykQtPliku(const std::string& sciezka);
