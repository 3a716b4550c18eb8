// The balancing skeleton that kxnewton_balance and kxsplit_balance share:
//
//   [nbal, scale1, scale2] = rule(nbal, iter, acc1, acc2, X5, X6, X7, X8, X9, X10)
//
// its checks and messages, the group norms of the data arguments, the ratio
// between them and the outputs. A rule brings only its decision, in two
// steps: whether this call measures the data at all (the norms touch every
// stored value, so most calls must not), and, once measured, whether it
// rebalances. A rebalancing returns the counter raised by one and the two
// group norms; every other call returns the counter and the scales 1 and 1.
#pragma once

#include <cstdint>
#include <cstdio>

#include "frobenius_norm.h"
#include "kx_mex.h"
#include "rule_arith.h"

namespace kx {

enum {
  BAL_IN_NBAL = 0,
  BAL_IN_ITER,
  BAL_IN_ACC1,
  BAL_IN_ACC2,
  BAL_IN_X5,  // first group, may be a cell array
  BAL_IN_X6,  // second group, X6 to X9, each may be a cell array
  BAL_IN_X7,
  BAL_IN_X8,
  BAL_IN_X9,
  BAL_IN_X10,  // first group, always one matrix
  BAL_INPUTS
};
enum { BAL_OUT_NBAL = 0, BAL_OUT_SCALE1, BAL_OUT_SCALE2, BAL_OUTPUTS };

constexpr const char *kBalanceLabel = "kxbalance";  // verbatim (kx_mex.h), shared by both modules
constexpr int32_t kCheckpointPeriod = 203;

// What a rule decides on: the counter (the splitting method's stage), the
// iteration number, both truncated, and the two accuracy measures as given.
struct BalanceArgs {
  int32_t counter;
  int32_t iter;
  double acc1;
  double acc2;
};

using MeasuresData = bool (*)(const BalanceArgs &args);
using Rebalances = bool (*)(const BalanceArgs &args, double ratio);

// Exact multiples of the period, zero and the negative multiples included.
constexpr bool is_checkpoint(int32_t iter) { return iter % kCheckpointPeriod == 0; }

// How far apart the group norms are, at least 1. NaN when both are 0, both
// infinite or either is NaN; +inf when exactly one of them is 0.
constexpr double balance_ratio(double g1, double g2) { return rule_max(g1 / g2, g2 / g1); }

// Norm of one data argument; X5 to X9 may be cell arrays, X10 never is.
inline double data_norm(const mxArray *x, bool may_be_cell) {
  return may_be_cell && mxIsCell(x) ? Fnormcell(x) : Fnorm(x);
}

// The norms read every value as a double, so the data must hold real doubles.
// Checked only on calls that measure, before any output exists.
inline void require_data(const mxArray *const prhs[]) {
  for (int i = BAL_IN_X5; i <= BAL_IN_X9; ++i) {
    const mxArray *x = prhs[i];
    if (is_real_double(x) || (mxIsCell(x) && is_cell_of_real_doubles(x))) continue;
    char text[96];
    std::snprintf(text, sizeof text, "X%d must be a real double array or a cell array of them.", i + 1);
    fail(kBalanceLabel, text);
  }
  require_real_double(prhs[BAL_IN_X10], kBalanceLabel, "X10");
}

// The balancing call: count checks, reading, the rule's decision, outputs.
inline void run_balance_rule(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[],
                             MeasuresData measures_data, Rebalances rebalances) {
  // Verbatim (kx_mex.h): "3 output argument." in the singular.
  if (nrhs != BAL_INPUTS) mexErrMsgTxt("kxbalance: requires 10 input arguments.");
  if (nlhs != BAL_OUTPUTS) mexErrMsgTxt("kxbalance: requires 3 output argument.");
  const BalanceArgs args = {truncate_i32(scalar_arg(prhs[BAL_IN_NBAL], kBalanceLabel, "input 1")),
                            truncate_i32(scalar_arg(prhs[BAL_IN_ITER], kBalanceLabel, "input 2")),
                            scalar_arg(prhs[BAL_IN_ACC1], kBalanceLabel, "input 3"),
                            scalar_arg(prhs[BAL_IN_ACC2], kBalanceLabel, "input 4")};

  // A counter at the top of the 32-bit range still rises by one.
  int64_t counter = args.counter;
  double scale1 = 1.0, scale2 = 1.0;
  if (measures_data(args)) {
    require_data(prhs);
    // Norms in input order, each once.
    const double n5 = data_norm(prhs[BAL_IN_X5], true);
    const double n6 = data_norm(prhs[BAL_IN_X6], true);
    const double n7 = data_norm(prhs[BAL_IN_X7], true);
    const double n8 = data_norm(prhs[BAL_IN_X8], true);
    const double n9 = data_norm(prhs[BAL_IN_X9], true);
    const double n10 = data_norm(prhs[BAL_IN_X10], false);
    const double g1 = rule_max(n5, n10);
    const double g2 = rule_max(rule_max(n6, n7), rule_max(n8, n9));
    if (rebalances(args, balance_ratio(g1, g2))) {
      counter = counter + 1;
      scale1 = g1;
      scale2 = g2;
    }
  }

  plhs[BAL_OUT_NBAL] = scalar_out(static_cast<double>(counter));
  plhs[BAL_OUT_SCALE1] = scalar_out(scale1);
  plhs[BAL_OUT_SCALE2] = scalar_out(scale2);
}

}  // namespace kx
