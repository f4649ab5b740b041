#pragma once
// Levenberg-Marquardt least squares (MINPACK's lmdif through cminpack), with the controls
// the fits of this program were tuned with: tolerances 30·DBL_EPSILON, step bound 100,
// at most 100·(n+1) evaluations, internal scaling.

#include <functional>
#include <vector>

namespace platform {

struct LeastSquaresOutcome {
    int info = 0;         // lmdif's own outcome code (0: bad input, 1..4: converged, 5: evaluation limit, 6..8: tolerances too small)
    int evaluations = 0;  // residual evaluations used
    bool Converged() const { return info >= 1 && info <= 4; }
};

// Minimises the sum of squares of `residualCount` residuals over `params`, starting from
// the values passed in and leaving the result there. With fewer residuals than parameters
// nothing is fitted (info 0) and the parameters keep their start values.
LeastSquaresOutcome FitLeastSquares(std::vector<double>& params, int residualCount,
                                    const std::function<void(const double* params, double* residuals)>& residuals);

// Fits y ≈ model(t, params) over the points (t[i], y[i]).
LeastSquaresOutcome FitCurve(std::vector<double>& params, const std::vector<double>& t, const std::vector<double>& y,
                             const std::function<double(double t, const double* params)>& model);

}  // namespace platform
