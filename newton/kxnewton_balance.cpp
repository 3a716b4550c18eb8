// [nbal, scale1, scale2] = kxnewton_balance(nbal, iter, acc1, acc2, X5, ..., X10):
// the Newton-type method rebalances its data at checkpoint iterations of its
// early run, when the two group norms are far apart and the method is
// accurate enough.
#include "balance_rule.h"

namespace {

constexpr double kRatioBound = 4.0;
constexpr double kAccuracyBound = 0.5;
constexpr int32_t kLastIteration = 9999;  // the last checkpoint below it is 9947

bool measures_data(const kx::BalanceArgs &args) { return kx::is_checkpoint(args.iter); }

// acc2 comes first in the max: when it is NaN the test falls on acc1 alone.
bool rebalances(const kx::BalanceArgs &args, double ratio) {
  return ratio > kRatioBound && kx::rule_max(args.acc2, args.acc1) < kAccuracyBound &&
         args.iter <= kLastIteration;
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  kx::run_balance_rule(nlhs, plhs, nrhs, prhs, measures_data, rebalances);
}
