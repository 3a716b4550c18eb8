// Fnorm, Fnormcell and the kxfrobenius module.
#include <cmath>
#include <limits>

#include "frobenius_norm.h"
#include "kx_test.h"

using kxhost::Array;

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// sqrt of 0.1² + 0.2² + 0.3² + 0.001² + 7², each square rounded, summed in that order.
const double kOrderedNorm = 0x1.c0a3b96c2dd82p+2;

// A matrix of m rows and n columns given column-major in values, and the norm expected from it.
struct NormCase {
  const char *name;
  size_t m, n;
  std::vector<double> values;
  double expected;
};

// Every case runs dense and sparse and must give these exact bits. 1e200 squared overflows to +inf
// and 1e-200 squared underflows to 0, so the cases expect no rescaling. An infinity gives inf, and
// a NaN gives NaN even next to an infinity.
const NormCase kNormCases[] = {
    {"row 3 4", 1, 2, {3, 4}, 5},
    {"empty 0x0", 0, 0, {}, 0},
    {"empty 3x0", 3, 0, {}, 0},
    {"empty 0x3", 0, 3, {}, 0},
    {"all zero", 2, 2, {0, 0, 0, 0}, 0},
    {"storage order", 5, 1, {0.1, 0.2, 0.3, 1e-3, 7.0}, kOrderedNorm},
    {"overflowing square", 2, 1, {1e200, 1}, kInf},
    {"underflowing square", 1, 2, {1e-200, 0}, 0},
    {"infinity", 1, 2, {-kInf, 1}, kInf},
    {"NaN wins over infinity", 1, 3, {kInf, kNaN, 1}, kNaN},
};

// The sparse path must match the dense one bit for bit, which ties it to the same order of
// summation.
TEST(Fnorm, DenseAndSparseAgreeBitForBit) {
  for (const NormCase &c : kNormCases) {
    SCOPED_TRACE(c.name);
    Array dense = kxhost::dense(c.m, c.n, c.values);
    Array sparse = kxhost::sparse_from_dense(c.m, c.n, c.values);
    EXPECT_SAME_BITS(kx::Fnorm(dense.get()), c.expected);
    EXPECT_SAME_BITS(kx::Fnorm(sparse.get()), c.expected);
  }
}

TEST(Fnorm, StoredZerosAddNothing) {
  // Column 0 stores rows 0 and 1 with values 0 and 3, and column 1 stores row 1 with 4. The
  // explicitly stored zero must leave sqrt(9 + 16) = 5.
  Array a = kxhost::sparse(2, 2, {0, 2, 3}, {0, 1, 1}, {0.0, 3.0, 4.0});
  EXPECT_SAME_BITS(kx::Fnorm(a.get()), 5.0);
}

TEST(Fnormcell, NormOfAllElementsTogether) {
  Array none = kxhost::cell(0, 0, {});
  EXPECT_SAME_BITS(kx::Fnormcell(none.get()), 0.0);

  // A null element and an empty matrix add nothing, and 3 squared plus 4 squared from the scalar
  // and the sparse column gives 5.
  std::vector<Array> mixed;
  mixed.push_back(nullptr);
  mixed.push_back(kxhost::scalar(3));
  mixed.push_back(kxhost::sparse_from_dense(2, 1, {0, 4}));
  mixed.push_back(kxhost::dense(0, 0, {}));
  Array c = kxhost::cell(1, 4, std::move(mixed));
  EXPECT_SAME_BITS(kx::Fnormcell(c.get()), 5.0);

  // One running sum across elements, not the sum of the elements' norms.
  std::vector<Array> split;
  // The split falls between 0.2 and 0.3, and the bits match kOrderedNorm only if one sum runs
  // across both elements.
  split.push_back(kxhost::column({0.1, 0.2}));
  split.push_back(kxhost::sparse_from_dense(3, 1, {0.3, 1e-3, 7.0}));
  Array s = kxhost::cell(2, 1, std::move(split));
  EXPECT_SAME_BITS(kx::Fnormcell(s.get()), kOrderedNorm);
}

TEST(Kxfrobenius, ReturnsTheNormOfDenseAndSparseMatrices) {
  for (const NormCase &c : kNormCases) {
    SCOPED_TRACE(c.name);
    Array dense = kxhost::dense(c.m, c.n, c.values);
    Array sparse = kxhost::sparse_from_dense(c.m, c.n, c.values);
    EXPECT_SAME_BITS(kxtest::scalar_out(kxtest::call("kxfrobenius", 1, {dense.get()}), 0), c.expected);
    EXPECT_SAME_BITS(kxtest::scalar_out(kxtest::call("kxfrobenius", 1, {sparse.get()}), 0), c.expected);
  }
}

// Asking for zero outputs is accepted, and the norm still lands in slot 0.
TEST(Kxfrobenius, FillsSlotZeroWithNoOutputRequested) {
  Array a = kxhost::row({3, 4});
  EXPECT_SAME_BITS(kxtest::scalar_out(kxtest::call("kxfrobenius", 0, {a.get()}), 0), 5.0);
}

TEST(Kxfrobenius, CountMessages) {
  Array a = kxhost::scalar(1);
  EXPECT_EQ(kxtest::error_of("kxfrobenius", 1, {a.get(), a.get()}),
            "kxfrobenius: requires at most 1 input arguments.");
  EXPECT_EQ(kxtest::error_of("kxfrobenius", 2, {a.get()}),
            "kxfrobenius: requires at most 1 output argument.");
  // The input count is tested first.
  EXPECT_EQ(kxtest::error_of("kxfrobenius", 2, {a.get(), a.get()}),
            "kxfrobenius: requires at most 1 input arguments.");
  // A call with no input has its own message, separate from the too-many text.
  EXPECT_EQ(kxtest::error_of("kxfrobenius", 1, {}), "kxfrobenius: requires 1 input argument.");
}

TEST(Kxfrobenius, RefusesWhatIsNotARealDoubleMatrix) {
  std::vector<Array> bad;
  bad.push_back(kxhost::cell(0, 0, {}));
  bad.push_back(kxhost::structure({}));
  bad.push_back(kxhost::complex_dense(1, 2, {3, 4}, {1, 1}));
  // The non-double numeric, logical and char classes are refused with the same text as cells,
  // structs and complex doubles.
  for (mxClassID cls : {mxSINGLE_CLASS, mxINT32_CLASS, mxLOGICAL_CLASS, mxCHAR_CLASS, mxUINT8_CLASS})
    bad.push_back(kxhost::of_class(cls, 2, 2));
  for (const Array &a : bad)
    EXPECT_EQ(kxtest::error_of("kxfrobenius", 1, {a.get()}), "kxfrobenius: A must be a real double array.");
}

}  // namespace
