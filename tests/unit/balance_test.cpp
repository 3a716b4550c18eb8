// kxnewton_balance and kxsplit_balance: the decision tables of both rules and
// the skeleton they share (counts, reading, group norms, outputs).
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "balance_rule.h"
#include "kx_test.h"

using kxhost::Array;

namespace {

// Infinite norms make G1 or G2 infinite, so R is infinite, or NaN when both groups are infinite.
const double kInf = std::numeric_limits<double>::infinity();
// A quiet NaN goes into counters, accuracies and norms. As a counter it reads as 0. As an accuracy
// or a norm it decides whether a rule fires.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Norms of X5, X6, X7, X8, X9, X10. A 1-by-1 matrix [v] has norm |v| exactly.
using Norms = std::array<double, 6>;

// Holds the six data arguments X5 to X10 in call order. The arrays own their storage, so a Data
// must outlive every call made with it.
struct Data {
  std::array<Array, 6> args;
  // Makes each norm a 1-by-1 double, so the rule measures exactly that number when it takes the
  // group maxima.
  explicit Data(const Norms &norms) {
    for (size_t i = 0; i < args.size(); ++i) args[i] = kxhost::scalar(norms[i]);
  }
  // Takes arrays built by hand, such as cells, sparse or empty arrays, for tests whose data are
  // not plain scalars.
  explicit Data(std::array<Array, 6> given) : args(std::move(given)) {}
};

// Sends ten inputs in the order nbal, iter, acc1, acc2, X5 to X10, and asks for three outputs.
kxhost::CallResult call_balance(const std::string &module, double nbal, double iter, double acc1, double acc2,
                                const Data &data) {
  // The four scalars are named locals because Inputs keeps only the raw pointers from get(). They
  // must stay alive until kxtest::call returns.
  Array a1 = kxhost::scalar(nbal), a2 = kxhost::scalar(iter), a3 = kxhost::scalar(acc1),
        a4 = kxhost::scalar(acc2);
  kxtest::Inputs in = {a1.get(), a2.get(), a3.get(), a4.get()};
  for (const Array &x : data.args) in.push_back(x.get());
  return kxtest::call(module, 3, in);
}

// One row of a decision table: the four scalar inputs, the six norms, and the three outputs that
// are expected bit for bit.
struct BalanceCase {
  const char *name;
  double nbal, iter, acc1, acc2;
  Norms norms;
  // In these tables a firing rule gives nbal_out = truncated nbal + 1 and scale1, scale2 = G1, G2.
  // A rule that does not fire gives the truncated nbal and 1, 1.
  double nbal_out, scale1, scale2;
};

void expect_cases(const std::string &module, const std::vector<BalanceCase> &cases) {
  for (const BalanceCase &c : cases) {
    SCOPED_TRACE(c.name);
    const kxhost::CallResult r = call_balance(module, c.nbal, c.iter, c.acc1, c.acc2, Data(c.norms));
    // ASSERT returns from expect_cases. A call that errors therefore ends the rest of the table
    // instead of comparing outputs that do not exist.
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_SAME_BITS(kxtest::scalar_out(r, 0), c.nbal_out);
    EXPECT_SAME_BITS(kxtest::scalar_out(r, 1), c.scale1);
    EXPECT_SAME_BITS(kxtest::scalar_out(r, 2), c.scale2);
  }
}

// G1 = max(10, 3) = 10, G2 = max(max(1, 2), max(0.5, 2)) = 2, R = 5.
constexpr Norms kFarApart = {10, 1, 2, 0.5, 2, 3};

// kxnewton_balance fires when R, the larger group norm over the smaller, is above 4, acc1 and acc2
// are both below 0.5, and iter is a checkpoint below 10150. kFarApart gives R = 10/2 = 5, so nbal
// 5 becomes 6 with outputs 10 and 2. A NaN acc2 leaves acc1 to decide, but a NaN acc1 blocks the
// rule. is_checkpoint accepts 10150 = 50 x 203, so refusing it comes from this rule's own bound;
// kxsplit_balance fires at 20097.
TEST(KxnewtonBalance, DecisionTable) {
  // Counters truncate toward zero and saturate to 32 bits. nbal -4.5 reads -4 and fires to -3.
  // -1e10 reads -2147483648 and fires to -2147483647. 2147483647 fires to 2147483648.0, so the
  // increment is not kept in 32-bit arithmetic. iter 203.9 reads 203, -0.9 and NaN read 0, and
  // both 1e10 and -1e10 saturate to values that are not checkpoints.
  expect_cases(
      "kxnewton_balance",
      {
          {"fires", 5, 203, 0.1, 0.2, kFarApart, 6, 10, 2},
          {"R exactly 4", 5, 203, 0.1, 0.2, {8, 1, 2, 0.5, 2, 3}, 5, 1, 1},
          {"G2 the larger group", 5, 203, 0.1, 0.2, {1, 50, 2, 0.5, 2, 3}, 6, 3, 50},
          {"acc1 exactly 0.5", 5, 203, 0.5, 0.2, kFarApart, 5, 1, 1},
          {"acc2 exactly 0.5", 5, 203, 0.1, 0.5, kFarApart, 5, 1, 1},
          {"acc2 NaN: acc1 decides", 5, 203, 0.1, kNaN, kFarApart, 6, 10, 2},
          {"acc1 NaN fails", 5, 203, kNaN, 0.2, kFarApart, 5, 1, 1},
          {"negative accuracies pass", 5, 203, -7, -1, kFarApart, 6, 10, 2},
          {"iter 204", 5, 204, 0.1, 0.2, kFarApart, 5, 1, 1},
          {"iter 1", 5, 1, 0.1, 0.2, kFarApart, 5, 1, 1},
          {"iter 0", 5, 0, 0.1, 0.2, kFarApart, 6, 10, 2},
          {"iter -203", 5, -203, 0.1, 0.2, kFarApart, 6, 10, 2},
          {"iter -204", 5, -204, 0.1, 0.2, kFarApart, 5, 1, 1},
          {"iter 9947 last checkpoint", 5, 9947, 0.1, 0.2, kFarApart, 6, 10, 2},
          {"iter 10150 too late", 5, 10150, 0.1, 0.2, kFarApart, 5, 1, 1},
          {"iter 203.9 truncated", 5, 203.9, 0.1, 0.2, kFarApart, 6, 10, 2},
          {"iter -0.9 truncated to 0", 5, -0.9, 0.1, 0.2, kFarApart, 6, 10, 2},
          {"iter NaN reads as 0", 5, kNaN, 0.1, 0.2, kFarApart, 6, 10, 2},
          {"iter 1e10 saturates off checkpoint", 5, 1e10, 0.1, 0.2, kFarApart, 5, 1, 1},
          {"iter -1e10 saturates off checkpoint", 5, -1e10, 0.1, 0.2, kFarApart, 5, 1, 1},
          {"nbal 2.9 fired", 2.9, 203, 0.1, 0.2, kFarApart, 3, 10, 2},
          {"nbal 2.9 kept", 2.9, 204, 0.1, 0.2, kFarApart, 2, 1, 1},
          {"nbal -4.5", -4.5, 203, 0.1, 0.2, kFarApart, -3, 10, 2},
          {"nbal NaN reads as 0", kNaN, 203, 0.1, 0.2, kFarApart, 1, 10, 2},
          {"nbal at the 32-bit top rises", 2147483647, 203, 0.1, 0.2, kFarApart, 2147483648.0, 10, 2},
          {"nbal 1e10 saturates", 1e10, 204, 0.1, 0.2, kFarApart, 2147483647, 1, 1},
          {"nbal -1e10 saturates", -1e10, 203, 0.1, 0.2, kFarApart, -2147483647, 10, 2},
          {"G1 zero: infinite R", 5, 203, 0.1, 0.2, {0, 1, 2, 0.5, 2, 0}, 6, 0, 2},
          {"G2 zero: infinite R", 5, 203, 0.1, 0.2, {1, 0, 0, 0, 0, 0}, 6, 1, 0},
          {"both zero: R NaN", 5, 203, 0.1, 0.2, {0, 0, 0, 0, 0, 0}, 5, 1, 1},
          {"G1 infinite", 5, 203, 0.1, 0.2, {kInf, 1, 2, 0.5, 2, 3}, 6, kInf, 2},
          {"both infinite: R NaN", 5, 203, 0.1, 0.2, {kInf, kInf, 2, 0.5, 2, 3}, 5, 1, 1},
      });
}

// max() takes its second operand on NaN: a NaN norm drops out when it is the
// first operand and wins when it is the second.
TEST(KxnewtonBalance, NaNInEachNorm) {
  // Trace with G2 = max(max(X6, X7), max(X8, X9)). A NaN X7 wins the inner max. It then stands
  // first in the outer max and drops out, giving G2 = 2. Only X10 and X9 stand second at every
  // level, so only they make a group NaN, which makes R NaN and stops the rule firing.
  expect_cases("kxnewton_balance",
               {
                   {"X5 NaN: G1 from X10", 5, 203, 0.1, 0.2, {kNaN, 1, 2, 0.5, 2, 10}, 6, 10, 2},
                   {"X10 NaN: G1 NaN", 5, 203, 0.1, 0.2, {10, 1, 2, 0.5, 2, kNaN}, 5, 1, 1},
                   {"X6 NaN: drops out", 5, 203, 0.1, 0.2, {10, kNaN, 2, 0.5, 2, 3}, 6, 10, 2},
                   {"X7 NaN: drops out", 5, 203, 0.1, 0.2, {10, 1, kNaN, 0.5, 2, 3}, 6, 10, 2},
                   {"X8 NaN: drops out", 5, 203, 0.1, 0.2, {10, 1, 2, kNaN, 2, 3}, 6, 10, 2},
                   {"X9 NaN: G2 NaN", 5, 203, 0.1, 0.2, {10, 1, 2, 0.5, kNaN, 3}, 5, 1, 1},
               });
}

// kxsplit_balance picks its test by the truncated nbal. Stage 1 needs iter above 20, acc1 below
// 0.05 and acc2 strictly between -0.2 and 0.2, and fires even at R = 1. Stage 2 needs iter above
// 60 and acc1 below 0.01; acc2 = -0.05 already fails. Stage 3 and up ignore both accuracies and
// need a checkpoint with R above 1.2. Stage 0, negative stages and a NaN nbal never fire.
TEST(KxsplitBalance, DecisionTable) {
  constexpr Norms kThrees = {3, 3, 3, 3, 3, 3};
  // G1 = 13, G2 = 10: R = 1.3. G1 = 6, G2 = 5: 6/5 is the double 1.2, not above it.
  constexpr Norms kR13 = {13, 10, 1, 1, 1, 1};
  // 5/6 is refused as well, because the ratio puts the larger norm over the smaller and gives the
  // same 1.2.
  constexpr Norms kR12 = {6, 5, 1, 1, 1, 1};
  // A NaN accuracy blocks stages 1 and 2 but not stage 5, where acc1 100 with a NaN acc2 still
  // fires. In stage 1, iter 203 with acc1 0.06 and R = 10 stays put, so a checkpoint and a large R
  // cannot stand in for the stage 1 conditions.
  expect_cases("kxsplit_balance",
               {
                   {"stage 1 fires with equal groups", 1, 21, 0.04, -0.19, kThrees, 2, 3, 3},
                   {"stage 1 iter 20", 1, 20, 0.04, -0.19, kThrees, 1, 1, 1},
                   {"stage 1 iter 20.9", 1, 20.9, 0.04, -0.19, kThrees, 1, 1, 1},
                   {"stage 1 acc1 0.05", 1, 21, 0.05, -0.19, kThrees, 1, 1, 1},
                   {"stage 1 acc2 0.2", 1, 21, 0.04, 0.2, kThrees, 1, 1, 1},
                   {"stage 1 acc2 -0.2", 1, 21, 0.04, -0.2, kThrees, 1, 1, 1},
                   {"stage 1 negative acc1 passes", 1, 21, -5, 0, kThrees, 2, 3, 3},
                   {"stage 1 acc1 NaN", 1, 21, kNaN, 0, kThrees, 1, 1, 1},
                   {"stage 1 acc2 NaN", 1, 21, 0, kNaN, kThrees, 1, 1, 1},
                   {"stage 1 ignores checkpoints", 1, 203, 0.06, 0, {10, 1, 1, 1, 1, 1}, 1, 1, 1},
                   {"stage 1 returns the norms unasked", 1, 21, 0, 0, kR13, 2, 13, 10},
                   {"nbal 1.7 is stage 1", 1.7, 21, 0.04, -0.19, kThrees, 2, 3, 3},
                   {"stage 2 fires", 2, 61, 0.009, 0.049, kR13, 3, 13, 10},
                   {"stage 2 acc2 -0.05", 2, 61, 0.009, -0.05, kR13, 2, 1, 1},
                   {"stage 2 acc1 0.01", 2, 61, 0.01, 0.049, kR13, 2, 1, 1},
                   {"stage 2 iter 60", 2, 60, 0.009, 0.049, kR13, 2, 1, 1},
                   {"stage 2 acc2 NaN", 2, 61, 0.009, kNaN, kR13, 2, 1, 1},
                   {"stage 3 R 1.3", 3, 406, 0, 0, kR13, 4, 13, 10},
                   {"stage 3 6/5 against 1.2", 3, 203, 0, 0, kR12, 3, 1, 1},
                   {"stage 3 5/6 against 1.2", 3, 203, 0, 0, {5, 6, 1, 1, 1, 1}, 3, 1, 1},
                   {"stage 3 off checkpoint", 3, 400, 0, 0, kR13, 3, 1, 1},
                   {"stage 5 ignores accuracy", 5, 203, 100, kNaN, kR13, 6, 13, 10},
                   {"stage 3 iter 20097", 3, 20097, 0, 0, kR13, 4, 13, 10},
                   {"stage 3 iter 0", 3, 0, 0, 0, kR13, 4, 13, 10},
                   {"stage 3 iter -203", 3, -203, 0, 0, kR13, 4, 13, 10},
                   {"stage 3 infinite R", 3, 203, 0, 0, {0, 10, 1, 1, 1, 0}, 4, 0, 10},
                   {"stage 3 R NaN", 3, 203, 0, 0, {0, 0, 0, 0, 0, 0}, 3, 1, 1},
                   {"stage 3 X9 NaN", 3, 203, 0, 0, {13, 10, 1, 1, kNaN, 1}, 3, 1, 1},
                   {"stage at the 32-bit top rises", 2147483647, 203, 0, 0, kR13, 2147483648.0, 13, 10},
                   {"stage 0", 0, 203, 0, 0, kR13, 0, 1, 1},
                   {"stage -4", -4, 203, 0, 0, kR13, -4, 1, 1},
                   {"nbal NaN is stage 0", kNaN, 21, 0, 0, kR13, 0, 1, 1},
               });
}

// Stage 1 fires on counters and accuracies alone. Its outputs are still the group norms, so when
// every data array is empty both groups measure 0 and the outputs are 2, 0, 0, not the 1, 1 of a
// rule that did not fire.
TEST(KxsplitBalance, EarlyStageReturnsZeroNormsOfEmptyData) {
  std::array<Array, 6> empty;
  for (Array &x : empty) x = kxhost::dense(0, 0, {});
  // X5 alone is a 0-by-0 cell, so an empty cell is also shown to measure 0.
  empty[0] = kxhost::cell(0, 0, {});
  const kxhost::CallResult r = call_balance("kxsplit_balance", 1, 21, 0.04, -0.19, Data(std::move(empty)));
  EXPECT_SAME_BITS(kxtest::scalar_out(r, 0), 2.0);
  EXPECT_SAME_BITS(kxtest::scalar_out(r, 1), 0.0);
  EXPECT_SAME_BITS(kxtest::scalar_out(r, 2), 0.0);
}

// The tests below run on both modules, which share the input counts, the readers and the message
// texts.
const char *const kModules[] = {"kxnewton_balance", "kxsplit_balance"};

Array cell_of(Array element) {
  std::vector<Array> elements;
  elements.push_back(std::move(element));
  return kxhost::cell(1, 1, std::move(elements));
}

// Cells in X5 to X9 are measured as all their matrices together; X10 is one
// matrix. G1 = max(||{[3], sparse 4}|| = 5, 1) = 5; G2 = 1 from the cells.
TEST(Balance, CellsAndSparseData) {
  // X6 to X9 each hold a null element and the row [0 1], which together measure 1. That makes G2 =
  // 1 and R = 5 / 1 = 5.
  std::array<Array, 6> args;
  std::vector<Array> x5;
  x5.push_back(kxhost::scalar(3));
  x5.push_back(kxhost::sparse_from_dense(2, 1, {0, 4}));
  args[0] = kxhost::cell(1, 2, std::move(x5));
  for (size_t i = 1; i <= 4; ++i) {
    std::vector<Array> xi;
    xi.push_back(nullptr);
    xi.push_back(kxhost::row({0, 1}));
    args[i] = kxhost::cell(2, 1, std::move(xi));
  }
  // X10 is a 1-by-1 sparse [1] with norm 1, so G1 = max(5, 1) = 5.
  args[5] = kxhost::sparse_from_dense(1, 1, {1});
  const Data data(std::move(args));
  // With nbal 5 and iter 203 both rules fire. kxnewton_balance fires because 5 exceeds 4;
  // kxsplit_balance fires in stage 5 because 203 is a checkpoint and 5 exceeds 1.2. Each returns
  // 6, 5 and 1.
  for (const char *module : kModules) {
    SCOPED_TRACE(module);
    const kxhost::CallResult r = call_balance(module, 5, 203, 0.1, 0.2, data);
    EXPECT_SAME_BITS(kxtest::scalar_out(r, 0), 6.0);
    EXPECT_SAME_BITS(kxtest::scalar_out(r, 1), 5.0);
    EXPECT_SAME_BITS(kxtest::scalar_out(r, 2), 1.0);
  }
}

// Counts both too small and too large are refused. Nine inputs with zero outputs get the input
// message, so the input count is checked before the output count.
TEST(Balance, CountMessages) {
  Array s = kxhost::scalar(1);
  // All three lists repeat one scalar pointer, since only the count matters here.
  const kxtest::Inputs nine(9, s.get()), ten(10, s.get()), eleven(11, s.get());
  for (const char *module : kModules) {
    SCOPED_TRACE(module);
    EXPECT_EQ(kxtest::error_of(module, 3, nine), "kxbalance: requires 10 input arguments.");
    EXPECT_EQ(kxtest::error_of(module, 3, eleven), "kxbalance: requires 10 input arguments.");
    EXPECT_EQ(kxtest::error_of(module, 2, ten), "kxbalance: requires 3 output argument.");
    EXPECT_EQ(kxtest::error_of(module, 4, ten), "kxbalance: requires 3 output argument.");
    EXPECT_EQ(kxtest::error_of(module, 0, nine), "kxbalance: requires 10 input arguments.");
  }
}

// Every argument that is read as a scalar must hold a real double.
TEST(Balance, RefusesUnreadableScalars) {
  // Each value fails the scalar reader in one way. The 0-by-0 and 1-by-0 arrays are empty, the
  // complex value has an imaginary part, and the int32, logical and cell values are not double.
  std::vector<Array> bad;
  bad.push_back(kxhost::dense(0, 0, {}));
  bad.push_back(kxhost::dense(1, 0, {}));
  bad.push_back(kxhost::complex_dense(1, 1, {1}, {1}));
  bad.push_back(kxhost::of_class(mxINT32_CLASS, 1, 1));
  bad.push_back(kxhost::of_class(mxLOGICAL_CLASS, 1, 1));
  bad.push_back(cell_of(kxhost::scalar(1)));
  Array s = kxhost::scalar(1);
  for (const char *module : kModules) {
    // Only inputs 1 to 4 are read as scalars. The data arguments have their own readers and
    // messages.
    for (size_t pos = 0; pos < 4; ++pos) {
      for (const Array &b : bad) {
        SCOPED_TRACE(std::string(module) + " input " + std::to_string(pos + 1));
        // Every other input is the scalar 1, so the message can only come from the bad value at
        // pos.
        kxtest::Inputs in(10, s.get());
        in[pos] = b.get();
        EXPECT_EQ(kxtest::error_of(module, 3, in),
                  "kxbalance: input " + std::to_string(pos + 1) + " must be a non-empty real double array.");
      }
    }
  }
}

// Data the norms cannot read end a call that measures, naming the first bad
// argument; a call that does not measure never looks at the data.
TEST(Balance, UnreadableDataOnlyMatterWhenMeasured) {
  // Single, char and complex arrays are not real double. A struct is not a matrix. A cell inside a
  // cell goes one level too deep. The last cell pairs a valid double with an int32, which shows
  // that every element of a cell is checked.
  std::vector<Array> bad;
  bad.push_back(kxhost::of_class(mxSINGLE_CLASS, 2, 2));
  bad.push_back(kxhost::of_class(mxCHAR_CLASS, 1, 3));
  bad.push_back(kxhost::complex_dense(1, 1, {3}, {4}));
  bad.push_back(kxhost::structure({}));
  bad.push_back(cell_of(cell_of(kxhost::scalar(1))));
  std::vector<Array> holds_int;
  holds_int.push_back(kxhost::scalar(1));
  holds_int.push_back(kxhost::of_class(mxINT32_CLASS, 1, 1));
  bad.push_back(kxhost::cell(1, 2, std::move(holds_int)));

  // Counter 3 at iteration 203 measures in both rules; counter 1 at
  // iteration 20 measures in neither.
  Array s = kxhost::scalar(1), acc = kxhost::scalar(0);
  Array counter_measure = kxhost::scalar(3), iter_measure = kxhost::scalar(203);
  Array counter_skip = kxhost::scalar(1), iter_skip = kxhost::scalar(20);
  // X5 to X9 accept cells of matrices but X10 accepts only a matrix, so there are two message
  // texts.
  const std::string cell_text = " must be a real double array or a cell array of them.";
  for (const char *module : kModules) {
    for (size_t pos = 4; pos < 10; ++pos) {
      for (const Array &b : bad) {
        SCOPED_TRACE(std::string(module) + " input " + std::to_string(pos + 1));
        // Accuracies of 0 pass every accuracy test of both rules, so only the two counters decide
        // whether the data are read.
        kxtest::Inputs in = {counter_measure.get(), iter_measure.get(), acc.get(), acc.get()};
        in.resize(10, s.get());
        in[pos] = b.get();
        const std::string name = "X" + std::to_string(pos + 1);
        EXPECT_EQ(kxtest::error_of(module, 3, in),
                  "kxbalance: " + name + (pos == 9 ? " must be a real double array." : cell_text));
        // The same inputs, bad value included, succeed once the counters select no measurement.
        in[0] = counter_skip.get();
        in[1] = iter_skip.get();
        EXPECT_TRUE(kxtest::call(module, 3, in).ok());
      }
    }
  }
}

// A one-element cell that X5 to X9 would accept is refused in X10.
TEST(Balance, CellInX10IsRefusedWhenMeasured) {
  Array c = cell_of(kxhost::scalar(3));
  Array s = kxhost::scalar(1), counter = kxhost::scalar(3), iter = kxhost::scalar(203);
  kxtest::Inputs in = {counter.get(), iter.get(), s.get(), s.get(), s.get(),
                       s.get(),       s.get(),    s.get(), s.get(), c.get()};
  for (const char *module : kModules)
    EXPECT_EQ(kxtest::error_of(module, 3, in), "kxbalance: X10 must be a real double array.");
}

// The accepted values are multiples of 203, zero and negatives included. -2147483611 is the most
// negative multiple in int32, while INT32_MAX and INT32_MIN are not multiples. balance_ratio
// divides the larger value by the smaller, so (6, 5) and (5, 6) give the same bits. 0 against 3
// gives +inf, and 0/0, inf/inf and a NaN operand give NaN.
TEST(BalanceRule, CheckpointsAndRatio) {
  for (int32_t k : {0, 203, -203, 9947, 10150, 20097, -2147483611}) EXPECT_TRUE(kx::is_checkpoint(k)) << k;
  for (int32_t k : {1, -1, 202, 204, 9999, INT32_MAX, INT32_MIN}) EXPECT_FALSE(kx::is_checkpoint(k)) << k;
  EXPECT_SAME_BITS(kx::balance_ratio(6, 5), 1.2);
  EXPECT_SAME_BITS(kx::balance_ratio(5, 6), 1.2);
  EXPECT_SAME_BITS(kx::balance_ratio(0, 3), kInf);
  EXPECT_TRUE(std::isnan(kx::balance_ratio(0, 0)));
  EXPECT_TRUE(std::isnan(kx::balance_ratio(kInf, kInf)));
  EXPECT_TRUE(std::isnan(kx::balance_ratio(kNaN, 1)));
}

}  // namespace
