// [sigma, raise_votes, lower_votes] = kxnewton_split_penalty_adapt(sigma, raise_votes, lower_votes,
//                                                                  iter, ratio_a, ratio_b,
//                                                                  ratio_samples, phase_no)
// Adapts the penalty parameter of the Newton-type method's splitting phase:
// the shared vote rule with this method's constants, preceded at the first
// iteration of every later phase by a rescale of sigma.
#include <cstdint>
#include <iterator>

#include "kx_mex.h"
#include "vote_rule.h"

namespace {

enum { IN_PHASE_NO = kx::IN_RATIO_SAMPLES + 1 };

constexpr kx::PeriodRow kPeriods[] = {{INT32_MIN, 25}, {250, 50}, {500, 100}};

constexpr kx::VoteRuleTable kRule = {
    8,
    // Verbatim (kx_mex.h), the leading blank included.
    " kxpenalty_adapt: must have 8 input",
    1.0,   // vote bound on a
    0.05,  // vote bound on b
    kPeriods,
    std::size(kPeriods),
    500,      // last iteration of the vote-count rule
    3.0,      // least count
    1.2,      // weight on the other counter
    1.25,     // step
    10000.0,  // upper limit of sigma
    0.001,    // lower limit of sigma
    kx::kSampleRule,
};

// A later phase inherits sigma from the one before; at its first iteration
// the second ratio measure says how far off that sigma is. The divisions by
// 5 and 3 are quotients, not products with their reciprocals.
double first_iteration_rescale(double sigma, double ratio_b) {
  if (ratio_b > 10.0) return sigma / 5.0;
  if (ratio_b > 5.0) return sigma / 3.0;
  if (ratio_b > 2.0) return sigma * 0.5;
  if (ratio_b < 0.5) return sigma * 1.5;
  return sigma;  // also for a NaN ratio_b
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  kx::VoteState s = kx::read_vote_call(kRule, nlhs, nrhs, prhs);
  const int32_t phase_no = kx::truncate_i32(kx::scalar_arg(prhs[IN_PHASE_NO], kx::kVoteLabel, "input 8"));

  if (phase_no > 1 && s.iter == 1) s.sigma = first_iteration_rescale(s.sigma, s.ratio_b);
  kx::adapt_penalty(kRule, s);
  kx::store_vote_outputs(s, plhs);
}
