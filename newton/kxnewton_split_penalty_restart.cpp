// sigma = kxnewton_split_penalty_restart(sigma, ratio): the restart value of
// the penalty parameter of the Newton-type method's splitting phase. A ratio
// above 2 lowers sigma, one below 0.5 raises it, by a factor from a staircase;
// the result stays between 0.001 and 500.
#include "kx_mex.h"
#include "penalty_restart.h"

namespace {

constexpr const char *kLabel = "kxnewton_penalty_restart";  // verbatim (kx_mex.h), not the module's name
enum { IN_SIGMA = 0, IN_RATIO, NUM_INPUTS };
enum { OUT_SIGMA = 0, NUM_OUTPUTS };

constexpr double kLowerBound = 0.001;
constexpr double kUpperBound = 500.0;

// The first step of the staircase that holds; a NaN ratio holds none.
double restart_factor(double ratio) {
  if (ratio > 5.0) return 0.2;
  if (ratio > 2.0) return 0.5;
  if (ratio < 0.2) return 2.0;
  if (ratio < 0.5) return 1.5;
  return 1.0;
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  // Verbatim (kx_mex.h), the leading blank included.
  if (nrhs != NUM_INPUTS) mexErrMsgTxt(" kxnewton_penalty_restart: must have 2 input");
  if (nlhs != NUM_OUTPUTS) mexErrMsgTxt(" kxnewton_penalty_restart: must have 1 output");
  const double sigma = kx::scalar_arg(prhs[IN_SIGMA], kLabel, "input 1");
  const double ratio = kx::scalar_arg(prhs[IN_RATIO], kLabel, "input 2");

  const double restarted = kx::restart_value(restart_factor(ratio), sigma, kLowerBound, kUpperBound);
  plhs[OUT_SIGMA] = kx::scalar_out(restarted);
}
