// sigma = kxnewton_inner_penalty_restart(sigma, ratio, regime, level): the
// restart value of the inner Newton solver's penalty parameter. A ratio above
// 2 halves sigma, one below 0.5 raises it by half; the result stays between
// 0.001 and a cap that the regime and the first element of level select,
// itself halved when sigma is lowered.
#include "kx_mex.h"
#include "penalty_restart.h"

namespace {

constexpr const char *kLabel = "kxnewton_inner_penalty_restart";
enum { IN_SIGMA = 0, IN_RATIO, IN_REGIME, IN_LEVEL, NUM_INPUTS };
enum { OUT_SIGMA = 0, NUM_OUTPUTS };

constexpr double kLowerBound = 0.001;
constexpr double kLowerFactor = 0.5;
constexpr double kRaiseFactor = 1.5;

// The cap by regime, then by level: larger levels give smaller caps. The
// regimes are tested in order and the last group takes every regime the
// others do not, a regime between 1 and 2 and a NaN regime included, just
// as a NaN level falls to the last row of its group.
double cap_for(double regime, double level) {
  if (regime <= -1.0) return 10000.0;
  if (regime <= 1.0) {
    if (level > 10.0) return 10.0;
    if (level > 5.0) return 50.0;
    if (level > 2.0) return 100.0;
    return 200.0;
  }
  if (level > 5.0) return 10.0;
  return 50.0;
}

// Lowering sigma also halves its cap; every cap, halved or not, is at least
// 5, so the bounds never cross.
double restart_sigma(double sigma, double ratio, double regime, double level) {
  const double cap = cap_for(regime, level);
  if (ratio > 2.0) return kx::restart_value(kLowerFactor, sigma, kLowerBound, cap / 2.0);
  if (ratio < 0.5) return kx::restart_value(kRaiseFactor, sigma, kLowerBound, cap);
  return kx::restart_value(1.0, sigma, kLowerBound, cap);
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  // Verbatim (kx_mex.h), the leading blank included.
  if (nrhs != NUM_INPUTS) mexErrMsgTxt(" kxnewton_inner_penalty_restart: must have 4 input");
  if (nlhs != NUM_OUTPUTS) mexErrMsgTxt(" kxnewton_inner_penalty_restart: must have 1 output");
  const double sigma = kx::scalar_arg(prhs[IN_SIGMA], kLabel, "input 1");
  const double ratio = kx::scalar_arg(prhs[IN_RATIO], kLabel, "input 2");
  const double regime = kx::scalar_arg(prhs[IN_REGIME], kLabel, "input 3");
  const double level = kx::scalar_arg(prhs[IN_LEVEL], kLabel, "input 4");

  plhs[OUT_SIGMA] = kx::scalar_out(restart_sigma(sigma, ratio, regime, level));
}
