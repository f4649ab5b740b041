// What one idle tick of the offline default model costs: the model's Process (parameter
// cycle, queues, controller logic), and its parts on their own. Nothing is attached, so
// every tick after the first few finds nothing new. Between two ticks of the program the
// windows' work evicts the model from the caches, so the cold figure walks a buffer larger
// than the last-level cache before each timed tick.
//   zorv_bench_model_tick [ticks]    200000 unless told (a hundredth of them cold)

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "CzasWywolania.h"
#include "generations/v2/KontrolerMarkiZorv_v2.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "recognition/InicjalizatorWersji.h"

using bench::ColdMicrosecondsPerCall;
using bench::MicrosecondsPerCall;

int main(int argc, char** argv) {
    const long ticks = argc > 1 ? std::atol(argv[1]) : 200000;
    if (ticks <= 0) {
        std::fprintf(stderr, "usage: %s [ticks]\n", argv[0]);
        return 2;
    }
    TInicjalizatorWersji inicjalizator;
    std::shared_ptr<TZorv_v2> model = inicjalizator.UtworzModelDomyslny();
    TVirtZorvParamBucket* rejestr = model->GetParamBucket();
    TKontrolerZorv_v2* kontroler = model->GetKontroler();
    for (int i = 0; i < 100; ++i) model->Process();

    const auto process = [&] { model->Process(); };
    const auto cycle = [&] {
        rejestr->BeginCycleAll();
        rejestr->DecodeAll();
    };
    const auto logic = [&] {
        kontroler->Process();
        if (TKontrolerMarkiZorv_v2* marka = model->GetKontrolerMarki()) marka->Process();
    };
    const double processWarm = MicrosecondsPerCall(ticks, process);
    const double cycleWarm = MicrosecondsPerCall(ticks, cycle);
    const double logicWarm = MicrosecondsPerCall(ticks, logic);
    const double petrol = MicrosecondsPerCall(ticks, [&] { kontroler->PrzeliczCzasWtryskuBenzyny(); });
    const long coldTicks = ticks / 100 > 0 ? ticks / 100 : 1;
    const double processCold = ColdMicrosecondsPerCall(coldTicks, process);
    const double cycleCold = ColdMicrosecondsPerCall(coldTicks, cycle);
    const double logicCold = ColdMicrosecondsPerCall(coldTicks, logic);

    unsigned registered = 0;
    for (TVirtualZorvInternalParam* slot : rejestr->GetAllSlots()) registered += slot ? 1 : 0;
    std::printf("model %s, %u objects in the registry, %ld ticks\n", model->PobierzNazweModelu().c_str(), registered,
                ticks);
    std::printf("  Process                          %8.3f us/tick   cold %8.3f us\n", processWarm, processCold);
    std::printf("  BeginCycleAll + DecodeAll        %8.3f us        cold %8.3f us\n", cycleWarm, cycleCold);
    std::printf("  controller logic (Process)       %8.3f us        cold %8.3f us\n", logicWarm, logicCold);
    std::printf("  PrzeliczCzasWtryskuBenzyny       %8.3f us\n", petrol);
    return 0;
}
