// [nbal, scale1, scale2] = kxsplit_balance(nbal, iter, acc1, acc2, X5, ..., X10):
// the splitting method rebalances its data in stages, selected by the counter.
// Stages 1 and 2 rebalance once each, when the method is accurate enough and
// past a minimum iteration, whatever the norms; from stage 3 on the rule
// looks at checkpoint iterations only and rebalances when the group norms
// differ by more than a factor of 1.2. Stage 0 or less never rebalances.
#include <cmath>

#include "balance_rule.h"

namespace {

// An early stage: acc1 below its bound (a negative acc1 passes), abs(acc2)
// below its bound, the iteration past the minimum.
struct EarlyStage {
  double acc1_below;
  double abs_acc2_below;
  int32_t iter_above;
};

constexpr EarlyStage kStage1 = {0.05, 0.2, 20};
constexpr EarlyStage kStage2 = {0.01, 0.05, 60};
constexpr int32_t kFirstCheckpointStage = 3;
constexpr double kRatioBound = 1.2;

bool passes(const EarlyStage &stage, const kx::BalanceArgs &args) {
  return args.acc1 < stage.acc1_below && std::fabs(args.acc2) < stage.abs_acc2_below &&
         args.iter > stage.iter_above;
}

// The early stages measure only when they rebalance; later stages measure
// at every checkpoint, with no upper bound on the iteration.
bool measures_data(const kx::BalanceArgs &args) {
  if (args.counter == 1) return passes(kStage1, args);
  if (args.counter == 2) return passes(kStage2, args);
  return args.counter >= kFirstCheckpointStage && kx::is_checkpoint(args.iter);
}

// An early stage that measured has passed its tests already.
bool rebalances(const kx::BalanceArgs &args, double ratio) {
  return args.counter < kFirstCheckpointStage || ratio > kRatioBound;
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  kx::run_balance_rule(nlhs, plhs, nrhs, prhs, measures_data, rebalances);
}
