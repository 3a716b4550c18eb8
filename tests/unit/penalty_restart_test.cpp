// kxnewton_split_penalty_restart and kxnewton_inner_penalty_restart.
#include <limits>
#include <string>

#include "kx_test.h"

using kxhost::Array;

namespace {

// Runs the two penalty-restart modules on tables of scalar inputs and compares each result bit for
// bit with the expected double. It also checks that the level argument uses only its first
// element, that wrong argument counts get the right messages and that unreadable inputs are
// refused. Every call asks for exactly one output, and the kModules table lets both modules share
// the message checks.
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Wraps each argument as a 1-by-1 double and calls the module for one output, then returns element
// 0 of output 0. held keeps the Arrays alive through the call, because in carries only the
// pointers from get().
double restart(const std::string &module, const std::vector<double> &args) {
  std::vector<Array> held;
  kxtest::Inputs in;
  for (double v : args) {
    held.push_back(kxhost::scalar(v));
    in.push_back(held.back().get());
  }
  return kxtest::scalar_out(kxtest::call(module, 1, in), 0);
}

struct SplitCase {
  const char *name;
  double sigma, ratio, expected;
};

// The rows follow factor bands on ratio: above 5 gives 0.2, (2, 5] gives 0.5, [0.5, 2] and NaN
// give 1, [0.2, 0.5) gives 1.5 and below 0.2 gives 2. The product is then held within [0.001,
// 500], so sigma 300 at ratio 0.1 gives 600, held at 500. A NaN sigma stays NaN, and every zero or
// negative sigma lands on the floor.
TEST(KxnewtonSplitPenaltyRestart, FactorsAndBounds) {
  // 0.2 * 3 gives the double just above the one nearest 0.6, so it is written in hex for the bit
  // comparison to tell the two apart; the 0.15 row works the same way.
  const SplitCase cases[] = {
      {"ratio 10", 1, 10, 0.2},
      {"ratio 3", 1, 3, 0.5},
      {"ratio 1", 1, 1, 1},
      {"ratio 0.3", 1, 0.3, 1.5},
      {"ratio 0.1", 1, 0.1, 2},
      {"ratio exactly 5", 1, 5, 0.5},
      {"ratio exactly 2", 1, 2, 1},
      {"ratio exactly 0.5", 1, 0.5, 1},
      {"ratio exactly 0.2", 1, 0.2, 1.5},
      {"ratio NaN", 7, kNaN, 7},
      {"ratio NaN, bounds still apply", 1000, kNaN, 500},
      // The product is factor * sigma, not sigma divided by 5 or by 2/3.
      {"0.2 * 3 rounds up", 3, 10, 0x1.3333333333334p-1},
      {"1.5 * 0.1 rounds up", 0.1, 0.3, 0x1.3333333333334p-3},
      {"600 held at 500", 300, 0.1, 500},
      {"2500 * 0.2 is 500 exactly", 2500, 5.5, 500},
      {"2501 * 0.2 held at 500", 2501, 5.5, 500},
      {"0.0008 held at 0.001", 0.004, 6, 0.001},
      {"0.001 exactly", 0.002, 3, 0.001},
      {"zero sigma", 0, 1, 0.001},
      {"negative zero sigma", -0.0, 0.1, 0.001},
      {"negative sigma", -3, 0.1, 0.001},
      {"infinite sigma", kInf, 10, 500},
      {"minus infinite sigma", -kInf, 1, 0.001},
      {"NaN sigma", kNaN, 1, kNaN},
  };
  for (const SplitCase &c : cases) {
    SCOPED_TRACE(c.name);
    // The NaN-sigma rows can pass only through a bit comparison, since == never holds for NaN.
    EXPECT_SAME_BITS(restart("kxnewton_split_penalty_restart", {c.sigma, c.ratio}), c.expected);
  }
}

struct InnerCase {
  const char *name;
  double sigma, ratio, regime, level, expected;
};

TEST(KxnewtonInnerPenaltyRestart, CapsFactorsAndBounds) {
  // A ratio of 3 halves both sigma and the cap: 20000 at regime -5 becomes 10000 against a cap of
  // 5000, so the result is 5000. A ratio below 0.5 raises sigma by the split module's factors, and
  // the result is the smaller of sigma and the cap, never below 0.001.
  const InnerCase cases[] = {
      {"regime -5, cap 10000", 20000, 1, -5, 0, 10000},
      {"regime -1, cap 10000", 20000, 1, -1, 100, 10000},
      {"regime -5 halved cap", 20000, 3, -5, 0, 5000},
      {"regime -1 below the floor", 0.0001, 1, -1, 0, 0.001},
      {"regime 0, level 12", 1000, 1, 0, 12, 10},
      {"regime 0, level exactly 10", 1000, 1, 0, 10, 50},
      {"regime 0, level 6", 1000, 1, 0, 6, 50},
      {"regime 0, level exactly 5", 1000, 1, 0, 5, 100},
      {"regime 0, level exactly 2", 1000, 1, 0, 2, 200},
      {"regime 0, level NaN", 1000, 1, 0, kNaN, 200},
      {"regime exactly 1 is the middle group", 1000, 1, 1, 0, 200},
      {"regime -0.5 is the middle group", 1000, 1, -0.5, 0, 200},
      {"regime exactly 2, level 6", 1000, 1, 2, 6, 10},
      {"regime exactly 2, level exactly 5", 1000, 1, 2, 5, 50},
      {"regime 7, level NaN", 1000, 1, 7, kNaN, 50},
      {"under the cap", 4, 1, 2, 6, 4},
      // A regime the table has no row for joins the last group.
      {"regime 1.5", 1000, 1, 1.5, 0, 50},
      {"regime 1.5, level 6", 1000, 1, 1.5, 6, 10},
      {"regime just above 1", 1000, 1, 0x1.0000000000001p0, 0, 50},
      {"regime NaN", 1000, 1, kNaN, 0, 50},
      {"regime NaN, level 6", 1000, 1, kNaN, 6, 10},
      // Lowering halves the cap.
      {"cap 10 halved", 100, 3, 0, 12, 5},
      {"cap 50 halved", 1e6, 3, 0, 6, 25},
      {"cap 100 halved", 1e6, 3, 0, 3, 50},
      {"cap 200 halved", 1e6, 3, 0, 0, 100},
      {"last group cap 10 halved", 1e6, 3, 2, 6, 5},
      {"last group cap 50 halved", 1e6, 3, 2, 0, 25},
      {"ratio exactly 2 keeps the cap", 1000, 2, 0, 0, 200},
      {"ratio exactly 0.5", 100, 0.5, 0, 0, 100},
      {"ratio NaN", 300, kNaN, 0, 0, 200},
      {"raise capped", 1000, 0.1, 0, 0, 200},
      {"raise", 0.1, 0.3, 0, 0, 0x1.3333333333334p-3},
      {"lower", 0.7, 3, -1, 0, 0.35},
      {"lowered below the floor", 0.0015, 3, 0, 0, 0.001},
      {"zero sigma", 0, 0.1, 0, 0, 0.001},
      {"negative sigma", -2, 3, 0, 0, 0.001},
      {"infinite sigma", kInf, 1, 0, 12, 10},
      {"minus infinite sigma", -kInf, 1, 0, 0, 0.001},
      {"NaN sigma", kNaN, 3, 0, 0, kNaN},
  };
  for (const InnerCase &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_SAME_BITS(restart("kxnewton_inner_penalty_restart", {c.sigma, c.ratio, c.regime, c.level}),
                     c.expected);
  }
}

// The row {12, 0, 0} gives the level-12 cap of 10. The column-major 2-by-2 starts with 3, so it
// gives 100, the cap for a level in (2, 5], even though its other entries are 12.
TEST(KxnewtonInnerPenaltyRestart, LevelIsItsFirstElement) {
  Array sigma = kxhost::scalar(1000), ratio = kxhost::scalar(1), regime = kxhost::scalar(0);
  Array vector = kxhost::row({12, 0, 0}), matrix = kxhost::dense(2, 2, {3, 12, 12, 12});
  EXPECT_SAME_BITS(kxtest::scalar_out(kxtest::call("kxnewton_inner_penalty_restart", 1,
                                                   {sigma.get(), ratio.get(), regime.get(), vector.get()}),
                                      0),
                   10.0);
  EXPECT_SAME_BITS(kxtest::scalar_out(kxtest::call("kxnewton_inner_penalty_restart", 1,
                                                   {sigma.get(), ratio.get(), regime.get(), matrix.get()}),
                                      0),
                   100.0);
}

// label is the name the module reports in its messages. For the split module that is
// kxnewton_penalty_restart, and both count messages start with a space.
struct RestartModule {
  const char *name;
  const char *label;
  size_t inputs;
  const char *input_message;
  const char *output_message;
};

const RestartModule kModules[] = {
    {"kxnewton_split_penalty_restart", "kxnewton_penalty_restart", 2,
     " kxnewton_penalty_restart: must have 2 input", " kxnewton_penalty_restart: must have 1 output"},
    {"kxnewton_inner_penalty_restart", "kxnewton_inner_penalty_restart", 4,
     " kxnewton_inner_penalty_restart: must have 4 input",
     " kxnewton_inner_penalty_restart: must have 1 output"},
};

// Input count is checked before output count, since 0 outputs with too many inputs still gives the
// input message. Only one output is accepted: with the right inputs, both 0 and 2 outputs are
// refused.
TEST(PenaltyRestart, CountMessages) {
  Array s = kxhost::scalar(1);
  for (const RestartModule &m : kModules) {
    SCOPED_TRACE(m.name);
    const kxtest::Inputs right(m.inputs, s.get()), fewer(m.inputs - 1, s.get()), more(m.inputs + 1, s.get());
    EXPECT_EQ(kxtest::error_of(m.name, 1, fewer), m.input_message);
    EXPECT_EQ(kxtest::error_of(m.name, 1, more), m.input_message);
    EXPECT_EQ(kxtest::error_of(m.name, 0, more), m.input_message);
    EXPECT_EQ(kxtest::error_of(m.name, 0, right), m.output_message);
    EXPECT_EQ(kxtest::error_of(m.name, 2, right), m.output_message);
  }
}

// Each of seven arrays (empty, complex, single, char, cell or struct) goes into each position in
// turn, with scalar 1 in the other positions. The message names the module by its label and counts
// positions from 1.
TEST(PenaltyRestart, RefusesUnreadableInputs) {
  std::vector<Array> bad;
  bad.push_back(kxhost::dense(0, 0, {}));
  bad.push_back(kxhost::dense(0, 3, {}));
  bad.push_back(kxhost::complex_dense(1, 1, {1}, {1}));
  bad.push_back(kxhost::of_class(mxSINGLE_CLASS, 1, 1));
  bad.push_back(kxhost::of_class(mxCHAR_CLASS, 1, 1));
  bad.push_back(kxhost::cell(0, 0, {}));
  bad.push_back(kxhost::structure({}));
  Array s = kxhost::scalar(1);
  for (const RestartModule &m : kModules) {
    for (size_t pos = 0; pos < m.inputs; ++pos) {
      for (const Array &b : bad) {
        SCOPED_TRACE(std::string(m.name) + " input " + std::to_string(pos + 1));
        kxtest::Inputs in(m.inputs, s.get());
        in[pos] = b.get();
        EXPECT_EQ(kxtest::error_of(m.name, 1, in), std::string(m.label) + ": input " +
                                                       std::to_string(pos + 1) +
                                                       " must be a non-empty real double array.");
      }
    }
  }
}

}  // namespace
