// The kxtrisubst module: forward substitution with the transpose of a sparse upper-triangular R.
#include <limits>

#include "kx_test.h"

using kxhost::Array;

namespace {

const double kInf = std::numeric_limits<double>::infinity();
// The NaN the hardware makes of 0 / 0, computed at run time as the module does.
volatile double zero = 0.0;
const double kZeroByZero = zero / zero;

kxhost::CallResult solve(const mxArray *R, const mxArray *b, int nlhs = 1) {
  return kxtest::call("kxtrisubst", nlhs, {R, b});
}

struct SolveCase {
  const char *name;
  size_t n;
  std::vector<double> R;  // dense, column-major; stored are its non-zero values
  std::vector<double> b;
  std::vector<double> expected;
};

const SolveCase kSolveCases[] = {
    {"2 by 2", 2, {2, 0, 1, 4}, {2, 9}, {1, 2}},
    {"3 by 3", 3, {4, 0, 0, 2, 5, 0, 1, 3, 2}, {8, 14, 15}, {2, 2, 3.5}},
    // Only the first column is inspected: the second is divided by its last stored value, 2,
    // and its entry on the diagonal multiplies the 0 y still holds there.
    {"last stored entry is the divisor", 3, {1, 0, 0, 0, 1, 2, 0, 0, 1}, {1, 1, 1}, {1, 0.5, 1}},
    {"n = 1", 1, {3}, {1}, {1.0 / 3}},
    {"no rows", 0, {}, {}, {}},
    // A zero divisor follows IEEE rules, and its infinity reaches the later entries.
    {"empty column gives infinity", 2, {2, 0, 0, 0}, {2, 1}, {1, kInf}},
    {"empty column, zero right-hand side", 2, {2, 0, 0, 0}, {2, 0}, {1, kZeroByZero}},
    {"empty first column", 2, {0, 0, 3, 4}, {-1, 1}, {-kInf, kInf}},
};

TEST(Kxtrisubst, SolvesWithDenseAndSparseRightHandSides) {
  for (const SolveCase &c : kSolveCases) {
    SCOPED_TRACE(c.name);
    Array R = kxhost::sparse_from_dense(c.n, c.n, c.R);
    Array b = kxhost::column(c.b);
    Array sparse_b = kxhost::sparse_from_dense(c.n, 1, c.b);
    kxtest::expect_column(solve(R.get(), b.get()), c.expected);
    const kxhost::CallResult r = solve(R.get(), sparse_b.get());
    kxtest::expect_column(r, c.expected);
    EXPECT_EQ(r.scratch_left, 0u) << "the expanded b is released by the module";
  }
}

TEST(Kxtrisubst, ProductsAreSummedInStorageOrder) {
  // y = [1; 1; 1] first; column 3 then sums 1 + 1e16 - 1e16 = 0 in row order (1 with the two
  // large products added first).
  Array R = kxhost::sparse(4, 4, {0, 1, 2, 3, 7}, {0, 1, 2, 0, 1, 2, 3}, {1, 1, 1, 1, 1e16, -1e16, 1});
  Array b = kxhost::column({1, 1, 1, 5});
  kxtest::expect_column(solve(R.get(), b.get()), {1, 1, 1, 5});
}

TEST(Kxtrisubst, StoredZeroDivisorAndNegativeZero) {
  Array R = kxhost::sparse(2, 2, {0, 1, 2}, {0, 1}, {-2, 0.0});
  Array b = kxhost::column({0, -1});
  kxtest::expect_column(solve(R.get(), b.get()), {-0.0, -kInf});
}

TEST(Kxtrisubst, OnlyTheFirstColumnOfBIsUsed) {
  Array R = kxhost::sparse_from_dense(2, 2, {2, 0, 1, 4});
  const std::vector<double> values = {2, 9, 7, 7};
  Array dense = kxhost::dense(2, 2, values);
  Array sparse = kxhost::sparse_from_dense(2, 2, values);
  kxtest::expect_column(solve(R.get(), dense.get()), {1, 2});
  kxtest::expect_column(solve(R.get(), sparse.get()), {1, 2});
  // Unstored entries of a sparse b are zeros.
  Array gaps = kxhost::sparse_from_dense(2, 2, {0, 8, 1, 1});
  kxtest::expect_column(solve(R.get(), gaps.get()), {0, 2});
}

TEST(Kxtrisubst, IgnoresInputsBeyondTheSecondAndFillsSlotZero) {
  Array R = kxhost::sparse_from_dense(2, 2, {2, 0, 1, 4});
  Array b = kxhost::column({2, 9});
  Array junk = kxhost::cell(0, 0, {});
  kxtest::expect_column(kxtest::call("kxtrisubst", 1, {R.get(), b.get(), junk.get()}), {1, 2});
  kxtest::expect_column(solve(R.get(), b.get(), 0), {1, 2});
}

TEST(Kxtrisubst, DocumentedMessagesInOrder) {
  Array R = kxhost::sparse_from_dense(2, 2, {2, 0, 1, 4});
  Array b2 = kxhost::column({2, 9});
  Array b3 = kxhost::column({1, 2, 3});
  Array sparse_b3 = kxhost::sparse_from_dense(3, 1, {1, 0, 3});
  Array wide = kxhost::sparse_from_dense(2, 3, {1, 0, 0, 1, 0, 0});
  Array dense_R = kxhost::dense(2, 2, {2, 0, 1, 4});
  Array lower = kxhost::sparse_from_dense(2, 2, {2, 1, 0, 4});
  struct MessageCase {
    const char *name;
    int nlhs;
    std::vector<const mxArray *> inputs;
    const char *error;
  };
  const MessageCase cases[] = {
      {"one input", 1, {R.get()}, "kxtrisubst: requires 2 input arguments."},
      {"inputs counted first", 2, {R.get()}, "kxtrisubst: requires 2 input arguments."},
      {"two outputs", 2, {R.get(), b2.get()}, "kxtrisubst: requires 1 output argument."},
      {"2 by 3 R, b of 2 rows", 1, {wide.get(), b2.get()}, "kxtrisubst: R and b do not match."},
      {"2 by 3 R, b of 3 rows", 1, {wide.get(), b3.get()}, "kxtrisubst: R should be square."},
      {"2 by 3 R, sparse b of 3 rows", 1, {wide.get(), sparse_b3.get()}, "kxtrisubst: R should be square."},
      {"dense R", 1, {dense_R.get(), b2.get()}, "kxtrisubst: R should be sparse."},
      {"entry below the diagonal", 1, {lower.get(), b2.get()}, "kxtrisubst: R not upper triangular."},
  };
  for (const MessageCase &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kxtest::error_of("kxtrisubst", c.nlhs, c.inputs), c.error);
  }
}

// A sparse matrix of complex doubles, which the harness's builders do not make.
Array complex_sparse_identity(size_t n) {
  Array a(mxCreateSparse(n, n, n, mxCOMPLEX));
  for (size_t j = 0; j < n; ++j) {
    mxGetJc(a.get())[j + 1] = j + 1;
    mxGetIr(a.get())[j] = j;
    mxGetPr(a.get())[j] = 1;
  }
  return a;
}

TEST(Kxtrisubst, RefusesInputsItCannotRead) {
  Array R = kxhost::sparse_from_dense(2, 2, {2, 0, 1, 4});
  Array b = kxhost::column({2, 9});
  std::vector<Array> bad_b;  // each with the two rows b must have
  std::vector<Array> no_elements(2);
  bad_b.push_back(kxhost::cell(2, 1, std::move(no_elements)));
  bad_b.push_back(kxhost::complex_dense(2, 1, {2, 9}, {1, 0}));
  for (mxClassID cls : {mxSINGLE_CLASS, mxINT32_CLASS, mxLOGICAL_CLASS, mxCHAR_CLASS})
    bad_b.push_back(kxhost::of_class(cls, 2, 1));
  for (const Array &a : bad_b)
    EXPECT_EQ(kxtest::error_of("kxtrisubst", 1, {R.get(), a.get()}),
              "kxtrisubst: b must be a real double array.");

  // An R of another class passes the documented checks that only look at its shape.
  Array complex_R = complex_sparse_identity(2);
  EXPECT_EQ(kxtest::error_of("kxtrisubst", 1, {complex_R.get(), b.get()}),
            "kxtrisubst: R must be a real double array.");
  Array int_R = kxhost::of_class(mxINT32_CLASS, 2, 2);
  EXPECT_EQ(kxtest::error_of("kxtrisubst", 1, {int_R.get(), b.get()}), "kxtrisubst: R should be sparse.");

  Array no_column = kxhost::dense(2, 0, {});
  Array sparse_no_column = kxhost::sparse(2, 0, {0}, {}, {});
  EXPECT_EQ(kxtest::error_of("kxtrisubst", 1, {R.get(), no_column.get()}), "kxtrisubst: b has no column.");
  EXPECT_EQ(kxtest::error_of("kxtrisubst", 1, {R.get(), sparse_no_column.get()}),
            "kxtrisubst: b has no column.");
}

TEST(Kxtrisubst, RefusesAbOfTwoTo31RowsOrMore) {
  // n is a 32-bit integer: 2^31 rows would wrap to a negative n.
  Array R = kxhost::sparse(1, 1, {0, 1}, {0}, {1});
  for (size_t rows : {size_t{1} << 31, (size_t{1} << 32) + 1}) {
    Array b = kxhost::sparse(rows, 1, {0, 0}, {}, {});
    EXPECT_EQ(kxtest::error_of("kxtrisubst", 1, {R.get(), b.get()}),
              "kxtrisubst: b must have fewer than 2^31 rows.");
  }
}

TEST(Kxtrisubst, EmptyInputsGiveAnEmptyColumn) {
  Array R = kxhost::sparse(0, 0, {0}, {}, {});
  Array none = kxhost::dense(0, 0, {});
  Array sparse_none = kxhost::sparse(0, 0, {0}, {}, {});
  Array wide = kxhost::dense(0, 3, {});
  for (const mxArray *b : {none.get(), sparse_none.get(), wide.get()}) {
    const kxhost::CallResult r = solve(R.get(), b);
    kxtest::expect_column(r, {});
    EXPECT_EQ(r.scratch_left, 0u);
  }
}

}  // namespace
