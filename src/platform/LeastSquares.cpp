/*
 * Wraps cminpack's lmdif. FitLeastSquares allocates the work arrays and hands the caller's
 * residual function, through a void pointer, to the C callback Evaluate. FitCurve builds the
 * residuals y[i] - model(t[i], params) over the data points and passes them to FitLeastSquares.
 */
#include "platform/LeastSquares.h"

#include <cfloat>
#include <cminpack.h>
#include <stdexcept>

namespace platform {
namespace {

// Carries the residual function through lmdif's untyped user pointer.
struct Problem {
    const std::function<void(const double*, double*)>* residuals;
};

int Evaluate(void* p, int /*m*/, int /*n*/, const double* x, double* fvec, int /*iflag*/) {
    (*static_cast<Problem*>(p)->residuals)(x, fvec);
    // A non-negative return lets lmdif carry on, so the fit ends only on its own criteria.
    return 0;
}

}  // namespace

LeastSquaresOutcome FitLeastSquares(std::vector<double>& params, int residualCount,
                                    const std::function<void(const double*, double*)>& residuals) {
    LeastSquaresOutcome outcome;
    const int n = static_cast<int>(params.size());
    const int m = residualCount;
    if (n == 0 || m < n) return outcome;

    constexpr double tolerance = 30 * DBL_EPSILON;
    constexpr double stepBound = 100.0;
    // For three parameters this allows 400 evaluations.
    const int maxEvaluations = 100 * (n + 1);

    std::vector<double> fvec(m), diag(n), fjac(static_cast<size_t>(m) * n), qtf(n), wa1(n), wa2(n), wa3(n), wa4(m);
    std::vector<int> ipvt(n);
    Problem problem{&residuals};
    // The same value serves as ftol, xtol and gtol and as the forward-difference step. Mode 1 lets
    // lmdif scale the variables itself, and nprint 0 asks for no progress calls.
    outcome.info = lmdif(Evaluate, &problem, m, n, params.data(), fvec.data(), tolerance, tolerance, tolerance,
                         maxEvaluations, tolerance, diag.data(), 1, stepBound, 0, &outcome.evaluations, fjac.data(), m,
                         ipvt.data(), qtf.data(), wa1.data(), wa2.data(), wa3.data(), wa4.data());
    return outcome;
}

LeastSquaresOutcome FitCurve(std::vector<double>& params, const std::vector<double>& t, const std::vector<double>& y,
                             const std::function<double(double, const double*)>& model) {
    if (t.size() != y.size()) throw std::invalid_argument("FitCurve: t and y differ in length");
    return FitLeastSquares(params, static_cast<int>(t.size()), [&](const double* p, double* r) {
        for (size_t i = 0; i < t.size(); ++i) r[i] = y[i] - model(t[i], p);
    });
}

}  // namespace platform
