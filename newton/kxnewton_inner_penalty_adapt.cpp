// [sigma, low_ratio_count, high_ratio_count] = kxnewton_inner_penalty_adapt(sigma, low_ratio_count,
//     high_ratio_count, iter, measure_a, measure_b, reference)
// Adapts the penalty parameter of the Newton-type method's inner solver. Every
// call counts whether A/B is below 2; every fifth iteration sigma is raised
// when B clearly exceeds the larger of A and the reference level, and lowered
// when A exceeds twice the larger of B and that level.
#include <cstdint>

#include "kx_mex.h"
#include "rule_arith.h"

namespace {

constexpr const char *kLabel = "kxnewton_inner_penalty_adapt";
enum { IN_SIGMA = 0, IN_LOW_COUNT, IN_HIGH_COUNT, IN_ITER, IN_MEASURE_A, IN_MEASURE_B, IN_REFERENCE, INPUTS };
enum { OUT_SIGMA = 0, OUT_LOW_COUNT, OUT_HIGH_COUNT, OUTPUTS };

constexpr double kLowRatio = 2.0;          // A/B below it counts as low
constexpr int32_t kCheckPeriod = 5;        // sigma moves at multiples of it
constexpr double kReferenceShare = 0.7;    // T = 0.7 v
constexpr double kStrongRaiseRatio = 2.0;  // B > 2 M
constexpr double kStrongRaise = 1.5625;    // 1.25 squared, applied as one product
constexpr double kRaiseRatio = 1.3;        // B > 1.3 M
constexpr double kRaise = 1.25;
constexpr double kLowerRatio = 2.0;  // A > 2 N
constexpr double kLower = 1.25;
constexpr double kUpperLimit = 1000.0;
constexpr double kLowerLimit = 0.001;

// Remainder with the quotient truncated toward zero: 0 and the negative
// multiples of the period are check iterations too.
constexpr bool is_check_iteration(int32_t k) { return k % kCheckPeriod == 0; }

// The raise and the lowering are both evaluated; with measures and reference
// that are not negative at most one of them changes sigma.
double adapt(double sigma, double a, double b, double reference) {
  const double level = kReferenceShare * reference;
  const double m = kx::rule_max(a, level);
  if (b > kStrongRaiseRatio * m)
    sigma = kx::raise_capped(sigma, kStrongRaise, kUpperLimit);
  else if (b > kRaiseRatio * m)
    sigma = kx::raise_capped(sigma, kRaise, kUpperLimit);

  const double n = kx::rule_max(b, level);
  if (a > kLowerRatio * n) sigma = kx::lower_floored(sigma, kLower, kLowerLimit);
  return sigma;
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  // Verbatim (kx_mex.h), the leading blank included.
  if (nrhs != INPUTS) mexErrMsgTxt(" kxnewton_inner_penalty_adapt: must have 7 input");
  if (nlhs != OUTPUTS) mexErrMsgTxt(" kxnewton_inner_penalty_adapt: must have 3 output");

  double sigma = kx::scalar_arg(prhs[IN_SIGMA], kLabel, "input 1");
  double low_count = kx::scalar_arg(prhs[IN_LOW_COUNT], kLabel, "input 2");
  double high_count = kx::scalar_arg(prhs[IN_HIGH_COUNT], kLabel, "input 3");
  const int32_t iter = kx::truncate_i32(kx::scalar_arg(prhs[IN_ITER], kLabel, "input 4"));
  const double a = kx::scalar_arg(prhs[IN_MEASURE_A], kLabel, "input 5");
  const double b = kx::scalar_arg(prhs[IN_MEASURE_B], kLabel, "input 6");
  const double reference = kx::scalar_arg(prhs[IN_REFERENCE], kLabel, "input 7");

  // A NaN or infinite quotient fails the test and counts as high.
  if (a / b < kLowRatio)
    low_count = low_count + 1.0;
  else
    high_count = high_count + 1.0;
  if (is_check_iteration(iter)) sigma = adapt(sigma, a, b, reference);

  plhs[OUT_SIGMA] = kx::scalar_out(sigma);
  plhs[OUT_LOW_COUNT] = kx::scalar_out(low_count);
  plhs[OUT_HIGH_COUNT] = kx::scalar_out(high_count);
}
