// What one idle tick of the offline default model costs: the model's Process (parameter
// cycle, queues, controller logic), and its parts on their own. Nothing is attached, so
// every tick after the first few finds nothing new. Between two ticks of the program the
// windows' work evicts the model from the caches, so the cold figure walks a buffer larger
// than the last-level cache before each timed tick.
//   zorv_bench_model_tick [ticks]    200000 unless told (a hundredth of them cold)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "generations/v2/KontrolerMarkiZorv_v2.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "recognition/InicjalizatorWersji.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class Step>
double MicrosecondsPerCall(long calls, Step step) {
    const auto start = Clock::now();
    for (long i = 0; i < calls; ++i) step();
    const std::chrono::duration<double, std::micro> elapsed = Clock::now() - start;
    return elapsed.count() / static_cast<double>(calls);
}

// The mean of calls timed one by one, each after the caches were filled with other data.
template <class Step>
double ColdMicrosecondsPerCall(long calls, Step step) {
    static std::vector<unsigned char> other(64u << 20, 1);
    std::chrono::duration<double, std::micro> total{};
    unsigned sum = 0;
    for (long i = 0; i < calls; ++i) {
        for (size_t j = 0; j < other.size(); j += 64) sum += other[j]++;
        const auto start = Clock::now();
        step();
        total += Clock::now() - start;
    }
    if (sum == 1) std::puts("");  // keeps the walk
    return total.count() / static_cast<double>(calls);
}

}  // namespace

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

    const double process = MicrosecondsPerCall(ticks, [&] { model->Process(); });
    const double cycle = MicrosecondsPerCall(ticks, [&] {
        rejestr->BeginCycleAll();
        rejestr->DecodeAll();
    });
    const double logic = MicrosecondsPerCall(ticks, [&] {
        kontroler->Process();
        if (TKontrolerMarkiZorv_v2* marka = model->GetKontrolerMarki()) marka->Process();
    });
    const double petrol = MicrosecondsPerCall(ticks, [&] { kontroler->PrzeliczCzasWtryskuBenzyny(); });
    const long coldTicks = ticks / 100 > 0 ? ticks / 100 : 1;
    const double processCold = ColdMicrosecondsPerCall(coldTicks, [&] { model->Process(); });
    const double cycleCold = ColdMicrosecondsPerCall(coldTicks, [&] {
        rejestr->BeginCycleAll();
        rejestr->DecodeAll();
    });
    const double logicCold = ColdMicrosecondsPerCall(coldTicks, [&] {
        kontroler->Process();
        if (TKontrolerMarkiZorv_v2* marka = model->GetKontrolerMarki()) marka->Process();
    });

    unsigned registered = 0;
    for (TVirtualZorvInternalParam* slot : rejestr->GetAllSlots()) registered += slot ? 1 : 0;
    std::printf("model %s, %u objects in the registry, %ld ticks\n", model->PobierzNazweModelu().c_str(), registered,
                ticks);
    std::printf("  Process                          %8.3f us/tick   cold %8.3f us\n", process, processCold);
    std::printf("  BeginCycleAll + DecodeAll        %8.3f us        cold %8.3f us\n", cycle, cycleCold);
    std::printf("  controller logic (Process)       %8.3f us        cold %8.3f us\n", logic, logicCold);
    std::printf("  PrzeliczCzasWtryskuBenzyny       %8.3f us\n", petrol);
    return 0;
}
