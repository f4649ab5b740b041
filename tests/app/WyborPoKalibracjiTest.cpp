// The adaptation choice after a calibration, in the program run from main()'s start code against
// the simulated generation-8 controller on a terminal.

#include <ostream>
#include <string>

#include "ProgramRun.h"

namespace {

using programtest::Wynik;

struct Wiersz {
    const char* nazwa;
    const char* wybor;  // adaptation and assistant, then how the window closes
};

void PrintTo(const Wiersz& w, std::ostream* os) { *os << w.nazwa; }

// Its own suite, so that these runs are a test entry of their own.
class AdaptationChoiceProgramRun : public programtest::ProgramRun, public testing::WithParamInterface<Wiersz> {};

// Each answer of the two boxes, given by Apply or by the title-bar button, reaches the
// controller, stays in the model and shows in the auto-adaptation window.
TEST_P(AdaptationChoiceProgramRun, BothAnswersReachTheControllerTheModelAndTheAutoAdaptationWindow) {
    const Wynik w = Uruchom("wyborPoKalibracji", std::string(kZmiennaWyboruAdaptacji) + "=" + GetParam().wybor);
    EXPECT_EQ(w.kod, 0) << w.wyjscie;
    BezRaportuSanitizera(w);
}

INSTANTIATE_TEST_SUITE_P(Rows, AdaptationChoiceProgramRun,
                         testing::Values(Wiersz{"BothOnApply", "11zastosuj"}, Wiersz{"BothOnTitleBar", "11krzyzyk"},
                                         Wiersz{"AdaptationOnlyApply", "10zastosuj"},
                                         Wiersz{"AdaptationOnlyTitleBar", "10krzyzyk"},
                                         Wiersz{"AssistantOnlyApply", "01zastosuj"},
                                         Wiersz{"AssistantOnlyTitleBar", "01krzyzyk"},
                                         Wiersz{"BothOffApply", "00zastosuj"}, Wiersz{"BothOffTitleBar", "00krzyzyk"}),
                         [](const testing::TestParamInfo<Wiersz>& i) { return std::string(i.param.nazwa); });

}  // namespace
