// kxnewton_split_penalty_adapt and kxsplit_penalty_adapt: the shared vote rule
// with each module's constants, and the first-iteration rescale.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kx_test.h"
#include "vote_rule.h"

using kxhost::Array;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const char *const kNewton = "kxnewton_split_penalty_adapt";
const char *const kSplit = "kxsplit_penalty_adapt";

// sigma and the two vote counters, as passed in and as returned.
struct Votes {
  // The field order matches both the first three inputs and the three outputs compared in
  // expect_votes.
  double sigma, raise_votes, lower_votes;
};

struct VoteCase {
  const char *name;
  Votes in;
  double iter, ratio_a, ratio_b;
  std::vector<double> samples;
  Votes out;
  double phase_no = 1;  // kxnewton_split_penalty_adapt only
};

std::vector<double> repeat(size_t n, double x) { return std::vector<double>(n, x); }

std::vector<double> join(std::vector<std::vector<double>> parts) {
  std::vector<double> all;
  for (const auto &p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Calls the module with the case's inputs, the samples as a column, and
// compares all three outputs bit for bit.
void expect_votes(const char *module, const VoteCase &c, const mxArray *samples = nullptr) {
  SCOPED_TRACE(std::string(module) + ": " + c.name);
  // The Arrays own the values, and they live to the end of this function, so the raw pointers in
  // inputs stay valid through the call.
  Array sigma = kxhost::scalar(c.in.sigma), up = kxhost::scalar(c.in.raise_votes),
        down = kxhost::scalar(c.in.lower_votes), iter = kxhost::scalar(c.iter), a = kxhost::scalar(c.ratio_a),
        b = kxhost::scalar(c.ratio_b), x = kxhost::column(c.samples), phase = kxhost::scalar(c.phase_no);
  // The order is sigma, raise_votes, lower_votes, iter, ratio_a, ratio_b, then the samples as the
  // seventh input.
  kxtest::Inputs inputs = {sigma.get(),
                           up.get(),
                           down.get(),
                           iter.get(),
                           a.get(),
                           b.get(),
                           samples != nullptr ? samples : x.get()};
  // kNewton takes eight inputs and kSplit seven; the messages test checks that each module refuses
  // the other's count.
  if (std::string(module) == kNewton) inputs.push_back(phase.get());
  const kxhost::CallResult r = kxtest::call(module, 3, inputs);
  // ASSERT returns from this helper on failure, so the outputs are never read after an error.
  ASSERT_TRUE(r.ok()) << r.error;
  // Bit comparison lets NaN outputs and rounded values such as 10.0 / 3.0 match exactly.
  EXPECT_SAME_BITS(kxtest::scalar_out(r, 0), c.out.sigma);
  EXPECT_SAME_BITS(kxtest::scalar_out(r, 1), c.out.raise_votes);
  EXPECT_SAME_BITS(kxtest::scalar_out(r, 2), c.out.lower_votes);
}

// ---- The first-iteration rescale (kxnewton_split_penalty_adapt only) ----

TEST(NewtonSplitPenaltyAdapt, RescalesAtTheFirstIterationOfALaterPhase) {
  // ratio_a = 2 and ratio_b >= 0.05 vote for a smaller sigma; iteration 1 is no boundary.
  const VoteCase cases[] = {
      {"b 12 divides by 5", {10, 0, 0}, 1, 2, 12, {}, {2, 0, 1}, 2},
      {"b 10 is not above 10: divides by 3", {10, 0, 0}, 1, 2, 10, {}, {10.0 / 3.0, 0, 1}, 2},
      {"b 5 is not above 5: halves", {10, 0, 0}, 1, 2, 5, {}, {5, 0, 1}, 2},
      {"b 2 leaves sigma", {10, 0, 0}, 1, 2, 2, {}, {10, 0, 1}, 2},
      {"b 0.5 leaves sigma", {10, 0, 0}, 1, 2, 0.5, {}, {10, 0, 1}, 2},
      {"b 0.4 multiplies by 1.5", {10, 0, 0}, 1, 2, 0.4, {}, {15, 0, 1}, 2},
      {"b NaN leaves sigma", {10, 0, 0}, 1, 2, kNaN, {}, {10, 0, 1}, 2},
      {"no limit on the rescale", {20000, 0, 0}, 1, 2, 0.4, {}, {30000, 0, 1}, 2},
      {"a NaN sigma stays NaN", {kNaN, 0, 0}, 1, 2, 12, {}, {kNaN, 0, 1}, 2},
      {"phase 1 does not rescale", {10, 0, 0}, 1, 2, 12, {}, {10, 0, 1}, 1},
      {"phase 1.9 is truncated to 1", {10, 0, 0}, 1, 2, 12, {}, {10, 0, 1}, 1.9},
      {"phase NaN reads as 0", {10, 0, 0}, 1, 2, 12, {}, {10, 0, 1}, kNaN},
      {"phase 1e10 saturates and rescales", {10, 0, 0}, 1, 2, 12, {}, {2, 0, 1}, 1e10},
      {"iter 1.5 is truncated to 1", {10, 0, 0}, 1.5, 2, 12, {}, {2, 0, 1}, 2},
      {"iter 2 does not rescale", {10, 0, 0}, 2, 2, 12, {}, {10, 0, 1}, 2},
      {"iter 0 does not rescale", {10, 0, 0}, 0, 2, 12, {}, {10, 0, 1}, 2},
  };
  // Each case starts from sigma 10 at iteration 1. The divisor depends on ratio_b: b 12 gives 10 /
  // 5 = 2, b 10 gives 10 / 3, b 5 gives 10 / 2, and b 0.4 gives 10 * 1.5. The lower_votes output
  // of 1 shows that ratio_a 2 still casts its vote after the rescale.
  for (const VoteCase &c : cases) expect_votes(kNewton, c);
}

// ---- The vote ----

TEST(PenaltyAdapt, VotesOnEveryCall) {
  // Iteration 7 is no boundary of either module.
  struct Vote {
    // a and b are passed as ratio_a and ratio_b; the two flags give the vote each module must
    // cast.
    double a, b;
    bool newton_raises, split_raises;
  };
  // The two modules differ only for a from 0.9 to 0.99. kNewton votes to raise there, while kSplit
  // needs a below 0.9 (0.89 raises, 0.9 does not). For both modules, b below 0.05 raises and a NaN
  // ratio does not by itself raise.
  const Vote votes[] = {
      {0.5, 1, true, true},    {1, 0.05, false, false},  {0.99, 1, true, false},  {0.95, 1, true, false},
      {0.9, 1, true, false},   {0.89, 1, true, true},    {1, 0.049, true, true},  {kNaN, 1, false, false},
      {1, kNaN, false, false}, {kNaN, 0.01, true, true}, {0.5, kNaN, true, true},
  };
  for (const Vote &v : votes) {
    // sigma stays 1 because iteration 7 runs no rule. Only one counter moves: {1, 3, 2} becomes
    // {1, 4, 2} for a raise and {1, 3, 3} for a lower.
    const Votes raised = {1, 4, 2}, lowered = {1, 3, 3};
    expect_votes(kNewton, {"vote", {1, 3, 2}, 7, v.a, v.b, {}, v.newton_raises ? raised : lowered});
    expect_votes(kSplit, {"vote", {1, 3, 2}, 7, v.a, v.b, {}, v.split_raises ? raised : lowered});
  }
  // Counters are doubles: no 32-bit wrap.
  expect_votes(kNewton, {"counter beyond int32", {1, 2147483647, 0}, 7, 0.5, 1, {}, {1, 2147483648.0, 0}});
  // 2147483647 + 1 = 2147483648 is exact in a double, so the counter passes the int32 limit.
  expect_votes(kSplit, {"counter beyond int32", {1, 0, 2147483647}, 7, 2, 1, {}, {1, 0, 2147483648.0}});
}

// ---- Period boundaries ----

// What runs at an iteration: nothing, the vote-count rule or the sample rule.
enum class Runs { kNothing, kVoteCount, kSamples };

// Pairs an iteration with the rule that must act there; iter is a double, so fractions, NaN and
// huge values can be tested.
struct Boundary {
  double iter;
  Runs runs;
};

// The same call at each iteration: the vote lifts raise_votes past the least
// count, and twenty low samples would raise sigma; which rule acted shows in
// the outputs (the vote-count rule resets the counter, the sample rule does not).
void expect_boundaries(const char *module, double raise_votes, const std::vector<Boundary> &table) {
  for (const Boundary &k : table) {
    // ratio_a 0.5 with ratio_b 1 votes to raise in both modules, so the counter first gains one.
    const double voted = raise_votes + 1;
    // With nothing run, sigma stays 1 and the counter keeps the vote. The vote-count rule gives 1
    // * 1.25 and resets both counters. The sample rule gives 1.25 from twenty samples of 0.5 (mean
    // 0.5, factor 1.25) and keeps the counter.
    const Votes out = k.runs == Runs::kNothing     ? Votes{1, voted, 0}
                      : k.runs == Runs::kVoteCount ? Votes{1.25, 0, 0}
                                                   : Votes{1.25, voted, 0};
    const std::string name = "iter " + std::to_string(k.iter);
    expect_votes(module, {name.c_str(), {1, raise_votes, 0}, k.iter, 0.5, 1, repeat(20, 0.5), out});
  }
}

TEST(NewtonSplitPenaltyAdapt, PeriodBoundaries) {
  // Starting from 3, the vote makes 4, which exceeds kNewton's least count of 3. The table pins
  // both sides of each boundary: 24 against 25, 249 against 250, 550 against 600. Fractions
  // truncate (25.9 acts like 25), NaN acts like 0, and ±1e10 run nothing.
  expect_boundaries(kNewton, 3, {{0, Runs::kVoteCount},    {-25, Runs::kVoteCount}, {-3, Runs::kNothing},
                                 {1, Runs::kNothing},      {24, Runs::kNothing},    {25, Runs::kVoteCount},
                                 {25.9, Runs::kVoteCount}, {225, Runs::kVoteCount}, {249, Runs::kNothing},
                                 {250, Runs::kVoteCount},  {275, Runs::kNothing},   {300, Runs::kVoteCount},
                                 {450, Runs::kVoteCount},  {475, Runs::kNothing},   {500, Runs::kVoteCount},
                                 {550, Runs::kNothing},    {600, Runs::kSamples},   {2600, Runs::kSamples},
                                 {kNaN, Runs::kVoteCount}, {1e10, Runs::kNothing},  {-1e10, Runs::kNothing}});
}

TEST(SplitPenaltyAdapt, PeriodBoundaries) {
  // Starting from 1, the vote makes 2, which exceeds kSplit's least count of 1. The sample rule
  // runs at 2600 and 2700 but not at 2650. Negative iterations down to -3 still run the vote-count
  // rule, but -4 does not.
  expect_boundaries(
      kSplit, 1,
      {{0, Runs::kVoteCount},   {-3, Runs::kVoteCount},   {-4, Runs::kNothing},     {2, Runs::kNothing},
       {3, Runs::kVoteCount},   {27, Runs::kVoteCount},   {29, Runs::kNothing},     {30, Runs::kVoteCount},
       {33, Runs::kNothing},    {36, Runs::kVoteCount},   {54, Runs::kVoteCount},   {60, Runs::kVoteCount},
       {66, Runs::kNothing},    {108, Runs::kVoteCount},  {120, Runs::kNothing},    {125, Runs::kVoteCount},
       {225, Runs::kVoteCount}, {250, Runs::kVoteCount},  {275, Runs::kNothing},    {500, Runs::kVoteCount},
       {600, Runs::kVoteCount}, {2500, Runs::kVoteCount}, {2550, Runs::kNothing},   {2600, Runs::kSamples},
       {2650, Runs::kNothing},  {2700, Runs::kSamples},   {kNaN, Runs::kVoteCount}, {1e10, Runs::kNothing},
       {-1e10, Runs::kNothing}});
}

// ---- The vote-count rule ----

TEST(NewtonSplitPenaltyAdapt, VoteCountRule) {
  // Raising multiplies by 1.25 (2 becomes 2.5) and lowering divides by it (2 becomes 1.6). A count
  // must exceed 3 and also 1.2 times the other count: 6 against 5 is not above 6, but 7 is. The
  // last case rescales 10 to 10 / 5 = 2 at iteration 1, then records the raise vote (3 becomes 4).
  const VoteCase cases[] = {
      {"4 votes exceed 3", {2, 3, 0}, 25, 0.5, 1, {}, {2.5, 0, 0}},
      {"3 votes do not", {2, 2, 0}, 25, 0.5, 1, {}, {2, 3, 0}},
      {"6 against 5 is not above 1.2 x 5", {2, 5, 5}, 50, 0.5, 1, {}, {2, 6, 5}},
      {"7 against 5 raises", {2, 6, 5}, 50, 0.5, 1, {}, {2.5, 0, 5}},
      {"lowering", {2, 0, 3}, 25, 2, 1, {}, {1.6, 0, 0}},
      {"6 lower votes against 5", {2, 5, 5}, 50, 2, 1, {}, {2, 5, 6}},
      {"7 lower votes against 5", {2, 5, 6}, 50, 2, 1, {}, {1.6, 5, 0}},
      {"raise capped at 10000", {9000, 3, 0}, 25, 0.5, 1, {}, {10000, 0, 0}},
      {"sigma above the cap raised", {20000, 3, 0}, 25, 0.5, 1, {}, {10000, 0, 0}},
      {"lowering floored at 0.001", {0.0005, 0, 3}, 25, 2, 1, {}, {0.001, 0, 0}},
      {"the floor itself lowered", {0.001, 0, 3}, 25, 2, 1, {}, {0.001, 0, 0}},
      {"NaN sigma raised stays NaN", {kNaN, 3, 0}, 25, 0.5, 1, {}, {kNaN, 0, 0}},
      {"NaN counter moves nothing", {2, kNaN, 9}, 25, 0.5, 1, {}, {2, kNaN, 9}},
      {"rescale, then the vote", {10, 3, 0}, 1, 0.5, 12, {}, {2, 4, 0}, 2},
  };
  for (const VoteCase &c : cases) expect_votes(kNewton, c);
}

TEST(SplitPenaltyAdapt, VoteCountRule) {
  // kSplit uses a least count of 1, a cap of 1000000 and a floor of 0.0001. Its own cap stops
  // nothing at 20000 * 1.25 = 25000, and 0.001 / 1.25 lies above its floor.
  const VoteCase cases[] = {
      {"2 votes exceed 1", {2, 1, 0}, 3, 0.5, 1, {}, {2.5, 0, 0}},
      {"1 vote does not", {2, 0, 0}, 3, 0.5, 1, {}, {2, 1, 0}},
      {"2 against 2", {2, 1, 2}, 6, 0.5, 1, {}, {2, 2, 2}},
      {"lowering", {2, 0, 1}, 3, 2, 1, {}, {1.6, 0, 0}},
      {"raise capped at 1000000", {900000, 1, 0}, 3, 0.5, 1, {}, {1000000, 0, 0}},
      {"no cap at 10000", {20000, 1, 0}, 3, 0.5, 1, {}, {25000, 0, 0}},
      {"lowering floored at 0.0001", {0.0001, 0, 1}, 3, 2, 1, {}, {0.0001, 0, 0}},
      {"no floor at 0.001", {0.001, 0, 1}, 3, 2, 1, {}, {0.001 / 1.25, 0, 0}},
      {"no rescale at iteration 1", {10, 0, 0}, 1, 2, 12, {}, {10, 0, 1}},
  };
  for (const VoteCase &c : cases) expect_votes(kSplit, c);
}

// ---- The sample rule ----

// The samples that tell a mean summed in index order from any other order:
// 1 + 1e16 rounds back to 1e16, so the in-order sum loses the 1 and the mean
// (11.5 / 24) stays below 0.5, giving 1.26 instead of 1.25.
const std::vector<double> kOrderedMean = join({{1, 1e16, -1e16}, repeat(11, 1), repeat(10, 0.05)});

// sigma is the input, and expected is sigma after the sample rule.
struct SampleCase {
  const char *name;
  double sigma;
  std::vector<double> samples;
  double expected;
};

// One side needs at least twelve samples to act; eleven low and eleven high change nothing. With
// both sides at twelve, sigma is raised and then lowered by the same factor: twelve 1s and twelve
// 4s have mean 2.5, which gives factor 1.26. The expected values are written in that order, so the
// rounding matches.
const SampleCase kSampleCases[] = {
    {"20 at 0.5: mean 0.5, factor 1.25", 2, repeat(20, 0.5), 2.5},
    {"20 at 0.05: factor 1.4", 2, repeat(20, 0.05), 2 * 1.4},
    {"12 low only: raise", 2, repeat(12, 1), 2 * 1.25},
    {"12 high only: lower", 2, repeat(12, 1.5), 1.6},
    {"11 low and 11 high: nothing", 2, join({repeat(11, 0.5), repeat(11, 2)}), 2},
    {"12 and 12: raise, then lower", 2, join({repeat(12, 1), repeat(12, 4)}), 2 * 1.26 / 1.26},
    {"a NaN sample counts as high", 2, join({repeat(12, 0.5), repeat(11, 2), {kNaN}}), 2 * 1.25 / 1.25},
    {"without it: raise only", 2, join({repeat(12, 0.5), repeat(11, 2)}), 2 * 1.25},
    {"mean summed in index order", 1, kOrderedMean, 1.26},
    {"no samples", 2, {}, 2},
};

TEST(PenaltyAdapt, SampleRule) {
  for (const SampleCase &c : kSampleCases) {
    // Counters start at 30 and ratio_a 0.5 adds a raise vote, giving 31. The sample rule leaves
    // the counters as they are. Iterations 600 and 2600 are sample-rule boundaries for kNewton and
    // kSplit.
    expect_votes(kNewton, {c.name, {c.sigma, 30, 30}, 600, 0.5, 1, c.samples, {c.expected, 31, 30}});
    expect_votes(kSplit, {c.name, {c.sigma, 30, 30}, 2600, 0.5, 1, c.samples, {c.expected, 31, 30}});
  }
}

TEST(PenaltyAdapt, SampleRuleLimits) {
  // Mean 2.5, so factor 1.26; both sides hold twelve, so sigma is raised and then lowered.
  const std::vector<double> both = join({repeat(12, 1), repeat(12, 4)});
  // 9000 * 1.26 = 11340 is capped to 10000 before the division by 1.26. ratio_a 2 casts a lower
  // vote, so lower_votes becomes 1.
  const VoteCase newton[] = {
      {"raise capped, then lowered", {9000, 0, 0}, 600, 2, 1, both, {10000 / 1.26, 0, 1}},
      {"raise capped", {9000, 0, 0}, 600, 2, 1, repeat(12, 0.5), {10000, 0, 1}},
      {"lowering floored", {0.001, 0, 0}, 600, 2, 1, repeat(12, 2), {0.001, 0, 1}},
  };
  for (const VoteCase &c : newton) expect_votes(kNewton, c);
  // 9000 * 1.25 = 11250 stays under kSplit's cap of 1000000.
  const VoteCase split[] = {
      {"raise capped, then lowered", {900000, 0, 0}, 2600, 2, 1, both, {1000000 / 1.26, 0, 1}},
      {"no cap at 10000", {9000, 0, 0}, 2600, 2, 1, repeat(12, 0.5), {11250, 0, 1}},
      {"lowering floored", {0.0001, 0, 0}, 2600, 2, 1, repeat(12, 2), {0.0001, 0, 1}},
  };
  for (const VoteCase &c : split) expect_votes(kSplit, c);
}

TEST(PenaltyAdapt, SamplesOfAMatrixAndOfEmptyShapes) {
  // Of a 2-by-13 matrix the samples are its first 13 values in column order:
  // 13 low ones raise; reading all 26 would also lower.
  Array matrix = kxhost::dense(2, 13, join({repeat(13, 0.5), repeat(13, 4)}));
  // A row works as a column does; arrays with a 0 dimension hold no samples.
  Array row = kxhost::row(repeat(12, 0.5));
  Array none_0x12 = kxhost::dense(0, 12, {}), none_12x0 = kxhost::dense(12, 0, {});
  const struct {
    const char *name;
    const mxArray *samples;
    double expected;
  } shapes[] = {{"2x13", matrix.get(), 2.5},
                {"row", row.get(), 2.5},
                {"0x12", none_0x12.get(), 2},
                {"12x0", none_12x0.get(), 2}};
  for (const auto &s : shapes) {
    // c.samples is empty because s.samples replaces it. The 2.5 is 2 * 1.25 from a mean of 0.5.
    expect_votes(kNewton, {s.name, {2, 0, 0}, 600, 2, 1, {}, {s.expected, 0, 1}}, s.samples);
    expect_votes(kSplit, {s.name, {2, 0, 0}, 2600, 2, 1, {}, {s.expected, 0, 1}}, s.samples);
  }
}

TEST(VoteRule, StepFactorLadder) {
  const double third = 10.0 / 3.0;
  const struct {
    double mean, factor;
  } rungs[] = {{0.0999, 1.4},
               {0.1, 1.35},
               {10, 1.35},
               {10.0001, 1.4},
               {0.2, 1.31},
               {5, 1.31},
               {0.3, 1.28},
               {third, 1.28},
               {std::nextafter(third, 4.0), 1.31},
               {0.4, 1.26},
               {2.5, 1.26},
               {0.5, 1.25},
               {2, 1.25},
               {1, 1.25},
               {kNaN, 1.25},
               {-1, 1.4},
               {std::numeric_limits<double>::infinity(), 1.4}};
  EXPECT_SAME_BITS(third, 3.3333333333333335);
  for (const auto &r : rungs) {
    SCOPED_TRACE(r.mean);
    EXPECT_SAME_BITS(kx::step_factor(kx::kSampleRule, r.mean), r.factor);
  }
}

TEST(VoteRule, SampleCountOfAShape) {
  // The cases shown give 0 when either dimension is 0, and otherwise the larger dimension: 2x13
  // reads 13 samples. Counts above 2147483647 give kTooManySamples.
  EXPECT_EQ(kx::sample_count(0, 0), 0);
  EXPECT_EQ(kx::sample_count(0, 5), 0);
  EXPECT_EQ(kx::sample_count(size_t{1} << 40, 0), 0);
  EXPECT_EQ(kx::sample_count(1, 7), 7);
  EXPECT_EQ(kx::sample_count(3, 2), 3);
  EXPECT_EQ(kx::sample_count(2147483647, 1), 2147483647);
  EXPECT_EQ(kx::sample_count(1, 2147483648), kx::kTooManySamples);
  EXPECT_EQ(kx::sample_count(size_t{1} << 40, 2), kx::kTooManySamples);
}

// ---- Messages ----

TEST(PenaltyAdapt, Messages) {
  Array one = kxhost::scalar(1), none = kxhost::dense(0, 0, {});
  Array sparse = kxhost::sparse_from_dense(1, 2, {0.5, 0.5});
  const mxArray *s = one.get();
  // Six scalar 1s, then an empty samples array; eight adds a scalar phase.
  const kxtest::Inputs seven = {s, s, s, s, s, s, none.get()};
  kxtest::Inputs eight = seven;
  eight.push_back(s);
  kxtest::Inputs seven_sparse = seven, eight_sparse = eight;
  // The chained assignment puts the sparse row in the seventh slot of both lists.
  seven_sparse[6] = eight_sparse[6] = sparse.get();

  const struct {
    const char *module;
    int nlhs;
    kxtest::Inputs inputs;
    const char *message;
  } calls[] = {
      {kNewton, 3, seven, " kxpenalty_adapt: must have 8 input"},
      {kNewton, 1, seven, " kxpenalty_adapt: must have 8 input"},
      {kNewton, 1, eight, " kxpenalty_adapt: must have 3 output"},
      {kNewton, 0, eight, " kxpenalty_adapt: must have 3 output"},
      {kNewton, 1, eight_sparse, " kxpenalty_adapt: must have 3 output"},
      {kNewton, 3, eight_sparse, "kxpenalty_adapt: 7th input cannot be sparse."},
      {kSplit, 3, eight, " kxpenalty_adapt: must have 7 input"},
      {kSplit, 3, {}, " kxpenalty_adapt: must have 7 input"},
      {kSplit, 4, seven, " kxpenalty_adapt: must have 3 output"},
      {kSplit, 3, seven_sparse, "kxpenalty_adapt: 7th input cannot be sparse."},
  };
  for (const auto &c : calls) EXPECT_EQ(kxtest::error_of(c.module, c.nlhs, c.inputs), c.message) << c.module;
}

// Inputs the documented checks leave open end with a clear error, after those
// checks and before any output exists.
TEST(PenaltyAdapt, RefusesInputsItCannotRead) {
  Array one = kxhost::scalar(1), none = kxhost::dense(0, 0, {}),
        sparse = kxhost::sparse_from_dense(1, 1, {1});
  Array cell = kxhost::cell(0, 0, {}), complex = kxhost::complex_dense(1, 1, {1}, {1});
  Array single = kxhost::of_class(mxSINGLE_CLASS, 1, 12), logical = kxhost::of_class(mxLOGICAL_CLASS, 1, 1);

  for (const char *module : {kNewton, kSplit}) {
    const bool newton = std::string(module) == kNewton;
    // Every input is the scalar 1 except the samples, which are empty; at iteration 1 neither rule
    // reads the samples.
    kxtest::Inputs valid(newton ? 8 : 7, one.get());
    valid[kx::IN_RATIO_SAMPLES] = none.get();
    // The samples position is left out because any real double shape is accepted there; kNewton
    // adds its phase input at index 7.
    std::vector<size_t> scalars = {0, 1, 2, 3, 4, 5};
    if (newton) scalars.push_back(7);
    kxtest::expect_scalars_refused(module, 3, valid, "kxpenalty_adapt", scalars);

    // The sparse check on input 7 comes first.
    kxtest::Inputs inputs = valid;
    // sigma is empty, which would be refused by itself, yet the sparse message wins. This shows
    // the sparse check runs before the scalar checks.
    inputs[kx::IN_SIGMA] = none.get();
    inputs[kx::IN_RATIO_SAMPLES] = sparse.get();
    EXPECT_EQ(kxtest::error_of(module, 3, inputs), "kxpenalty_adapt: 7th input cannot be sparse.");

    // Input 7 is checked on every call, not only at sample-rule boundaries.
    for (const mxArray *bad : {cell.get(), complex.get(), single.get(), logical.get()}) {
      inputs = valid;
      inputs[kx::IN_RATIO_SAMPLES] = bad;
      EXPECT_EQ(kxtest::error_of(module, 3, inputs), "kxpenalty_adapt: input 7 must be a real double array.")
          << module;
    }
  }
}

}  // namespace
