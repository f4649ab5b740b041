/*
 * Checks FitCurve, which adjusts the parameter vector in place so that the model's values at t
 * best match y in least squares. It reports convergence, an info code and the count of model
 * evaluations. Straight lines, an exponential curve and two bad inputs are tried.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/LeastSquares.h"

namespace {

// Model y = p[0] + p[1]·t.
double Line(double t, const double* p) { return p[0] + p[1] * t; }

struct LineCase {
    const char* name;
    std::vector<double> t, y;
    double a, b;  // expected y = a + b·t
};

class LineFit : public testing::TestWithParam<LineCase> {};

TEST_P(LineFit, FindsTheLeastSquaresLine) {
    const LineCase& c = GetParam();
    double mean = 0;
    for (double v : c.y) mean += v;
    // Starts at the mean of y with a small slope.
    std::vector<double> p = {mean / c.y.size(), 0.01};  // the start values the map fits use
    const auto outcome = platform::FitCurve(p, c.t, c.y, Line);
    EXPECT_TRUE(outcome.Converged()) << outcome.info;
    EXPECT_NEAR(p[0], c.a, 1e-6);
    EXPECT_NEAR(p[1], c.b, 1e-6);
    EXPECT_LE(outcome.evaluations, 300);
}

// For scatter, t has mean 1.5 and y mean 8.5, with Σ(t−1.5)(y−8.5) = −6 and Σ(t−1.5)² = 5. That
// gives b = −1.2 and a = 8.5 + 1.2·1.5 = 10.3.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineFit,
    testing::Values(LineCase{"two_points_exact", {1, 3}, {2, 6}, 0, 2},
                    LineCase{"exact_line", {0, 1, 2, 3, 4, 5, 6, 7}, {1, 3, 5, 7, 9, 11, 13, 15}, 1, 2},
                    LineCase{"flat", {500, 1000, 1500}, {12.3, 12.3, 12.3}, 12.3, 0},
                    // Scattered points; the line worked out by hand from the normal equations.
                    LineCase{"scatter", {0, 1, 2, 3}, {10.5, 8.5, 8.5, 6.5}, 10.3, -1.2}),
    [](const testing::TestParamInfo<LineCase>& param_info) { return std::string(param_info.param.name); });

TEST(LeastSquares, FewerResidualsThanParametersFitsNothing) {
    std::vector<double> p = {5.0, 0.01};
    // One point for two parameters gives info 0, and p stays as given.
    const auto outcome = platform::FitCurve(p, {1.0}, {7.0}, Line);
    EXPECT_EQ(outcome.info, 0);
    EXPECT_FALSE(outcome.Converged());
    EXPECT_EQ(p, (std::vector<double>{5.0, 0.01}));
}

TEST(LeastSquares, FitsANonlinearModel) {
    // y = 3·exp(-0.5·t), sampled exactly.
    std::vector<double> t, y;
    for (int i = 0; i < 10; ++i) {
        t.push_back(i);
        y.push_back(3 * std::exp(-0.5 * i));
    }
    // The start has the right signs but is well away from 3 and -0.5.
    std::vector<double> p = {1.0, -0.1};
    const auto outcome =
        platform::FitCurve(p, t, y, [](double x, const double* q) { return q[0] * std::exp(q[1] * x); });
    EXPECT_TRUE(outcome.Converged());
    EXPECT_NEAR(p[0], 3.0, 1e-6);
    EXPECT_NEAR(p[1], -0.5, 1e-6);
}

TEST(LeastSquares, MismatchedPointListsAreRefused) {
    std::vector<double> p = {0, 0};
    // Three t against two y throws before any fitting.
    EXPECT_THROW(platform::FitCurve(p, {1, 2, 3}, {1, 2}, Line), std::invalid_argument);
}

}  // namespace
