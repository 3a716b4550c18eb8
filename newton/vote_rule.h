// The vote-based penalty adaptation that kxnewton_split_penalty_adapt and
// kxsplit_penalty_adapt share, written once and parameterised by each
// module's table of constants. Every call casts one vote, for a larger or a
// smaller sigma. At the period boundaries of the early iterations the votes
// may move sigma by a fixed step (the vote-count rule); at those of the late
// iterations a vector of ratio samples may (the sample rule).
#pragma once

#include <cstddef>
#include <cstdint>

#include "kx_mex.h"
#include "rule_arith.h"

namespace kx {

// From iteration `from` on, until a later row takes over, the adaptation
// period is `length`.
struct PeriodRow {
  int32_t from;
  int32_t length;
};

// One rung of the step-factor ladder: `factor` when the mean of the samples
// lies below `below` or above `above`.
struct LadderRung {
  double below;
  double above;
  double factor;
};

constexpr int kLadderRungs = 5;

struct SampleRule {
  double bound;                     // samples at or below it count as low
  int32_t least_count;              // a count must exceed it to move sigma
  LadderRung ladder[kLadderRungs];  // tried top down
  double base_factor;               // when no rung holds
};

// The sample rule of both modules. Each lower bound of the ladder is paired
// with its reciprocal, so the factor grows with the distance of the mean
// from 1 on a ratio scale.
constexpr SampleRule kSampleRule = {
    1.0,
    11,
    {{0.1, 10.0, 1.4}, {0.2, 5.0, 1.35}, {0.3, 10.0 / 3.0, 1.31}, {0.4, 2.5, 1.28}, {0.5, 2.0, 1.26}},
    1.25};

struct VoteRuleTable {
  int inputs;
  const char *input_count_message;
  double vote_bound_a;       // a below it votes for a larger sigma
  double vote_bound_b;       // and so does b below it
  const PeriodRow *periods;  // ascending; the first row serves every k below the second
  size_t period_rows;
  int32_t last_vote_count_iter;  // later boundaries run the sample rule
  double least_votes;            // a counter must exceed it to move sigma,
  double weight;                 // and exceed the other counter times this
  double step;                   // the vote-count rule's factor
  double upper_limit;            // of sigma, after a raise by either rule
  double lower_limit;            // of sigma, after a lowering by either rule
  SampleRule samples;
};

// What one call reads and returns. The counters stay doubles throughout.
struct VoteState {
  double sigma;
  double raise_votes;
  double lower_votes;
  int32_t iter;
  double ratio_a;
  double ratio_b;
  const double *samples;  // only read, and only at sample-rule boundaries
  int32_t sample_count;
};

constexpr int32_t period_for(const VoteRuleTable &t, int32_t k) {
  int32_t length = t.periods[0].length;
  for (size_t r = 1; r < t.period_rows; ++r)
    if (k >= t.periods[r].from) length = t.periods[r].length;
  return length;
}

// The remainder with the quotient truncated toward zero, so 0 and the
// negative multiples of the period are boundaries too.
constexpr bool is_period_boundary(const VoteRuleTable &t, int32_t k) { return k % period_for(t, k) == 0; }

// A NaN measure fails its test, so it votes for a smaller sigma.
inline void vote(const VoteRuleTable &t, VoteState &s) {
  if (s.ratio_a < t.vote_bound_a || s.ratio_b < t.vote_bound_b)
    s.raise_votes = s.raise_votes + 1.0;
  else
    s.lower_votes = s.lower_votes + 1.0;
}

// A counter that clearly outnumbers the other moves sigma one step and
// starts again from 0.
inline void vote_count_rule(const VoteRuleTable &t, VoteState &s) {
  if (s.raise_votes > t.least_votes && s.raise_votes > t.weight * s.lower_votes) {
    s.sigma = raise_capped(s.sigma, t.step, t.upper_limit);
    s.raise_votes = 0.0;
  } else if (s.lower_votes > t.least_votes && s.lower_votes > t.weight * s.raise_votes) {
    s.sigma = lower_floored(s.sigma, t.step, t.lower_limit);
    s.lower_votes = 0.0;
  }
}

constexpr double step_factor(const SampleRule &r, double mean) {
  for (const LadderRung &rung : r.ladder)
    if (mean < rung.below || mean > rung.above) return rung.factor;
  return r.base_factor;  // also for a NaN mean
}

// Many low samples raise sigma, many high ones lower it. With enough samples
// both act, the lowering on the raised and possibly capped value. A NaN
// sample is not low.
inline double sample_rule(const VoteRuleTable &t, double sigma, const double *x, int32_t count) {
  if (count == 0) return sigma;
  double sum = 0.0;
  int32_t low = 0;
  for (int32_t i = 0; i < count; ++i) {
    sum = sum + x[i];
    if (x[i] <= t.samples.bound) ++low;
  }
  const double factor = step_factor(t.samples, sum / count);
  if (low > t.samples.least_count) sigma = raise_capped(sigma, factor, t.upper_limit);
  if (count - low > t.samples.least_count) sigma = lower_floored(sigma, factor, t.lower_limit);
  return sigma;
}

// The vote, then at a period boundary the rule that serves the iteration.
inline void adapt_penalty(const VoteRuleTable &t, VoteState &s) {
  vote(t, s);
  if (!is_period_boundary(t, s.iter)) return;
  if (s.iter <= t.last_vote_count_iter)
    vote_count_rule(t, s);
  else
    s.sigma = sample_rule(t, s.sigma, s.samples, s.sample_count);
}

constexpr int32_t kTooManySamples = -1;

// The sample count of an m-by-n sample input: its larger dimension, or 0
// when either dimension is 0 (the array then holds no values), or
// kTooManySamples beyond the 32-bit range the rule counts in. For a matrix
// the larger dimension never exceeds its element count.
constexpr int32_t sample_count(size_t m, size_t n) {
  if (m == 0 || n == 0) return 0;
  const size_t larger = m > n ? m : n;
  return larger > static_cast<size_t>(INT32_MAX) ? kTooManySamples : static_cast<int32_t>(larger);
}

// The host side of both modules.
constexpr const char *kVoteLabel = "kxpenalty_adapt";  // verbatim (kx_mex.h), shared by both modules
enum { IN_SIGMA = 0, IN_RAISE_VOTES, IN_LOWER_VOTES, IN_ITER, IN_RATIO_A, IN_RATIO_B, IN_RATIO_SAMPLES };
enum { OUT_SIGMA = 0, OUT_RAISE_VOTES, OUT_LOWER_VOTES, VOTE_OUTPUTS };

// Checks a call and reads its first seven inputs. The three documented
// checks come first; the checks after them keep every read inside its
// array. Input 7 is checked on every call, so a wrong argument shows at
// once rather than at the first sample-rule boundary.
inline VoteState read_vote_call(const VoteRuleTable &t, int nlhs, int nrhs, const mxArray *prhs[]) {
  if (nrhs != t.inputs) mexErrMsgTxt(t.input_count_message);
  if (nlhs != VOTE_OUTPUTS) mexErrMsgTxt(" kxpenalty_adapt: must have 3 output");  // verbatim, leading blank
  const mxArray *x = prhs[IN_RATIO_SAMPLES];
  if (mxIsSparse(x)) mexErrMsgTxt("kxpenalty_adapt: 7th input cannot be sparse.");

  VoteState s{};
  s.sigma = scalar_arg(prhs[IN_SIGMA], kVoteLabel, "input 1");
  s.raise_votes = scalar_arg(prhs[IN_RAISE_VOTES], kVoteLabel, "input 2");
  s.lower_votes = scalar_arg(prhs[IN_LOWER_VOTES], kVoteLabel, "input 3");
  s.iter = truncate_i32(scalar_arg(prhs[IN_ITER], kVoteLabel, "input 4"));
  s.ratio_a = scalar_arg(prhs[IN_RATIO_A], kVoteLabel, "input 5");
  s.ratio_b = scalar_arg(prhs[IN_RATIO_B], kVoteLabel, "input 6");
  require_real_double(x, kVoteLabel, "input 7");
  s.sample_count = sample_count(mxGetM(x), mxGetN(x));
  if (s.sample_count == kTooManySamples) fail(kVoteLabel, "input 7 holds more than 2147483647 samples.");
  s.samples = mxGetPr(x);
  return s;
}

inline void store_vote_outputs(const VoteState &s, mxArray *plhs[]) {
  plhs[OUT_SIGMA] = scalar_out(s.sigma);
  plhs[OUT_RAISE_VOTES] = scalar_out(s.raise_votes);
  plhs[OUT_LOWER_VOTES] = scalar_out(s.lower_votes);
}

}  // namespace kx
