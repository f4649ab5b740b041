#pragma once
// How the tests start the program in a child process and read what it did.

// The test program with this option and a run's name runs the program with that run hooked in.
constexpr const char* kOpcjaPrzebiegu = "--przebieg";
// A run whose checks failed ends with this code; each failed check is a "FAIL: " line on stderr.
constexpr int kKodNieudanychSprawdzen = 70;
// Far more than any run takes under the sanitizers on a busy machine: past it the test cuts the
// run off.
constexpr int kNajdluzszyPrzebiegS = 150;
// A run still going this long before the cut-off says what keeps it (gathering that takes up to
// 5 s), so that the report is printed before the run is killed.
constexpr int kZapasNaRaportS = 10;
// Each message box a recording run kept is a line on stdout after this mark, its title a line
// after the next one.
constexpr const char* kZnacznikKomunikatu = "MESSAGE: ";
constexpr const char* kZnacznikTytulu = "TITLE: ";
// The run "innyKatalogProgramu" names the language file it started in after this mark.
constexpr const char* kZnacznikJezyka = "LANGUAGE: ";
// The program folder of the run "innyKatalogProgramu" (with its trailing '/').
constexpr const char* kZmiennaKataloguProgramu = "ZORV_TEST_PROGRAM_FOLDER";
// The answers of the run "wyborPoKalibracji": adaptation and assistant as two digits ("10"),
// then "zastosuj" to close the window by Apply (else by the window system).
constexpr const char* kZmiennaWyboruAdaptacji = "ZORV_TEST_WYBOR";
// The key that closes the last box of the run "klawiaturaPoAktualizacjiRejestratora" (Escape when
// not given), the Enter pressed in the options' key edit in the run "enterWKluczuOpcji" and the
// one the runs "enterTrzymany..." hold (Return when not given), as xdotool names it.
constexpr const char* kZmiennaKlawisza = "ZORV_TEST_KLAWISZ";
