// [sigma, raise_votes, lower_votes] = kxsplit_penalty_adapt(sigma, raise_votes, lower_votes,
//                                                           iter, ratio_a, ratio_b, ratio_samples)
// Adapts the penalty parameter of the splitting method: the shared vote rule
// with this method's constants (short early periods, a long reach of the
// vote-count rule, wide limits).
#include <cstdint>
#include <iterator>

#include "kx_mex.h"
#include "vote_rule.h"

namespace {

constexpr kx::PeriodRow kPeriods[] = {{INT32_MIN, 3}, {30, 6}, {60, 12}, {120, 25}, {250, 50}, {500, 100}};

constexpr kx::VoteRuleTable kRule = {
    7,
    // Verbatim (kx_mex.h), the leading blank included.
    " kxpenalty_adapt: must have 7 input",
    0.9,   // vote bound on a
    0.05,  // vote bound on b
    kPeriods,
    std::size(kPeriods),
    2500,       // last iteration of the vote-count rule
    1.0,        // least count
    1.2,        // weight on the other counter
    1.25,       // step
    1000000.0,  // upper limit of sigma
    0.0001,     // lower limit of sigma
    kx::kSampleRule,
};

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  kx::VoteState s = kx::read_vote_call(kRule, nlhs, nrhs, prhs);
  kx::adapt_penalty(kRule, s);
  kx::store_vote_outputs(s, plhs);
}
