// The modules on the psd projection's Jacobian, kxpsd_jacobian and
// kxpsd_jacobian_gram. Their sums run in BLAS's order, so results are
// checked against the formulas written out here, to a relative tolerance;
// what the modules arrange themselves (symmetry, the far side's H, zeros,
// shapes, messages) is checked exactly.
#include <cmath>
#include <limits>
#include <random>

#include "kx_test.h"

using kxhost::Array;
using kxtest::call;
using kxtest::out;

namespace {

// Builds matrices from fixed seeds and computes the expected Jacobian action J[H] and its Gram
// matrix with plain triple loops, then compares each module's output with them. Matrix stores data
// column-major, so its v can go straight into kxhost::dense and be matched entry by entry with the
// modules' outputs. jacobian serves both as the single-matrix expectation and inside each entry of
// the Gram expectation, and every test draws its own seeds so runs repeat exactly.
constexpr double kTolerance = 1e-13;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A column-major rows-by-columns matrix.
struct Matrix {
  size_t rows = 0, columns = 0;
  std::vector<double> v;
  // No bounds are checked, and the layout matches what kxhost::dense is given and what the
  // modules' outputs are read as.
  double &operator()(size_t i, size_t j) { return v[j * rows + i]; }
  double operator()(size_t i, size_t j) const { return v[j * rows + i]; }
};

Matrix zeros(size_t rows, size_t columns) {
  return {rows, columns, std::vector<double>(rows * columns, 0.0)};
}

// The same seed and shape always give the same matrix, filled in storage order with uniform values
// from [-1, 1).
Matrix random(size_t rows, size_t columns, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> uniform(-1, 1);
  Matrix a = zeros(rows, columns);
  for (double &x : a.v) x = uniform(gen);
  return a;
}

// Copies each strictly upper entry (i, j) onto (j, i), so the upper triangle of random(n, n, seed)
// is kept and the lower one is overwritten.
Matrix symmetric(size_t n, unsigned seed) {
  Matrix a = random(n, n, seed);
  for (size_t j = 0; j < n; ++j)
    for (size_t i = 0; i < j; ++i) a(j, i) = a(i, j);
  return a;
}

// Reads a' in place when transpose_a is set, without forming it, and sums over k in a fixed order.
// Nothing checks the dimensions, so inner must equal b.rows.
Matrix product(const Matrix &a, const Matrix &b, bool transpose_a = false) {
  const size_t rows = transpose_a ? a.columns : a.rows, inner = transpose_a ? a.rows : a.columns;
  Matrix c = zeros(rows, b.columns);
  for (size_t i = 0; i < rows; ++i)
    for (size_t j = 0; j < b.columns; ++j)
      for (size_t k = 0; k < inner; ++k) c(i, j) += (transpose_a ? a(k, i) : a(i, k)) * b(k, j);
  return c;
}

Matrix transposed(const Matrix &a) {
  Matrix t = zeros(a.columns, a.rows);
  for (size_t i = 0; i < a.rows; ++i)
    for (size_t j = 0; j < a.columns; ++j) t(j, i) = a(i, j);
  return t;
}

// J[H] = Q1 (Q1'H Q1) Q1' + Q1 (W .* (Q1'H Q2)) Q2' + its transpose.
Matrix jacobian(const Matrix &h, const Matrix &q1, const Matrix &q2, const Matrix &w) {
  Matrix near = product(product(q1, h, true), q1);
  Matrix cross = product(product(q1, h, true), q2);
  for (size_t k = 0; k < cross.v.size(); ++k) cross.v[k] *= w.v[k];
  Matrix jh = product(product(q1, near), transposed(q1));
  const Matrix once = product(product(q1, cross), transposed(q2));
  for (size_t i = 0; i < h.rows; ++i)
    for (size_t j = 0; j < h.rows; ++j) jh(i, j) += once(i, j) + once(j, i);
  return jh;
}

Array dense(const Matrix &a) { return kxhost::dense(a.rows, a.columns, a.v); }

// Each entry of `actual` within kTolerance times the largest of `expected`.
void expect_near(const std::vector<double> &actual, const Matrix &expected) {
  ASSERT_EQ(actual.size(), expected.v.size());
  double scale = 1;
  for (double x : expected.v) scale = std::fmax(scale, std::fabs(x));
  for (size_t k = 0; k < actual.size(); ++k) EXPECT_NEAR(actual[k], expected.v[k], kTolerance * scale) << k;
}

// Only the strict upper triangle is walked, each entry compared with its mirror.
void expect_exactly_symmetric(const std::vector<double> &a, size_t n) {
  ASSERT_EQ(a.size(), n * n);
  for (size_t j = 0; j < n; ++j)
    for (size_t i = 0; i < j; ++i) EXPECT_SAME_BITS(a[j * n + i], a[i * n + j]);
}

struct Sides {
  Matrix q1, q2, w;
};

// Q1 and Q2 need not be orthonormal for the formula; W's entries in [0, 1)
// as a Jacobian's are.
Sides sides(size_t n, size_t r, size_t s, unsigned seed) {
  Sides d{random(n, r, seed + 1), random(n, s, seed + 2), random(r, s, seed + 3)};
  for (double &x : d.w.v) x = std::fabs(x);
  return d;
}

struct JacobianCase {
  const char *name;
  size_t n, r, s;
  bool far;
};

// With s = 0, Q2 is n-by-0 and W is r-by-0, so the cross term vanishes. The last row gives Q2
// fewer columns than n - r.
const JacobianCase kJacobianCases[] = {
    {"one by one, near", 1, 1, 0, false},
    {"one by one, far", 1, 1, 0, true},
    {"two sides", 6, 2, 4, false},
    {"two sides, far", 6, 2, 4, true},
    {"one near eigenpair", 9, 1, 8, false},
    {"no far side", 5, 5, 0, false},
    {"more near than far", 7, 5, 2, true},
    {"order above the tile", 70, 9, 61, false},
    {"Q2 narrower than n - r", 8, 3, 2, true},
};

// far is passed as 1.0 or 0.0. With far set, the expectation becomes H - J[H] entry by entry,
// which relies on h being fully symmetric. The output must also be exactly symmetric, not merely
// close.
TEST(KxpsdJacobian, AgreesWithTheFormulaOnBothSides) {
  for (const JacobianCase &c : kJacobianCases) {
    SCOPED_TRACE(c.name);
    const Matrix h = symmetric(c.n, 10);
    const Sides d = sides(c.n, c.r, c.s, 20);
    Array H = dense(h), Q1 = dense(d.q1), Q2 = dense(d.q2), W = dense(d.w), far = kxhost::scalar(c.far);
    const kxhost::CallResult r = call("kxpsd_jacobian", 1, {H.get(), Q1.get(), Q2.get(), W.get(), far.get()});
    ASSERT_TRUE(r.ok()) << r.error;
    Matrix expected = jacobian(h, d.q1, d.q2, d.w);
    if (c.far)
      for (size_t k = 0; k < expected.v.size(); ++k) expected.v[k] = h.v[k] - expected.v[k];
    const std::vector<double> jh = out(r, 0);
    expect_near(jh, expected);
    expect_exactly_symmetric(jh, c.n);
  }
}

// The second call sets every strictly lower entry to NaN. Any NaN the module read would spread
// into its sums, so identical bits show that only the upper triangle of H is read.
TEST(KxpsdJacobian, ReadsTheUpperTriangleOfHOnly) {
  Matrix h = symmetric(5, 11);
  const Sides d = sides(5, 2, 3, 30);
  Array Q1 = dense(d.q1), Q2 = dense(d.q2), W = dense(d.w), far = kxhost::scalar(1);
  Array H = dense(h);
  const std::vector<double> expected =
      out(call("kxpsd_jacobian", 1, {H.get(), Q1.get(), Q2.get(), W.get(), far.get()}), 0);
  for (size_t j = 0; j < 5; ++j)
    for (size_t i = j + 1; i < 5; ++i) h(i, j) = kNaN;
  Array stray = dense(h);
  const std::vector<double> jh =
      out(call("kxpsd_jacobian", 1, {stray.get(), Q1.get(), Q2.get(), W.get(), far.get()}), 0);
  for (size_t k = 0; k < jh.size(); ++k) EXPECT_SAME_BITS(jh[k], expected[k]);
}

// With Q1 n-by-0 and W 0-by-s there is no near eigenpair. far 0 gives all zeros, and far -2 counts
// as set and gives H rebuilt from its upper triangle, so the planted 7 at (2, 0) comes back as
// h(0, 2). Output 0 is produced even when 0 outputs are requested, and n = 0 with a 0-by-2 Q1
// gives a 0-by-0 result.
TEST(KxpsdJacobian, NoNearEigenpairGivesZerosOrHItself) {
  Matrix h = symmetric(3, 12);
  h(2, 0) = 7;  // below the diagonal: not read
  Array H = dense(h), Q1 = kxhost::dense(3, 0, {}), Q2 = dense(random(3, 3, 40)), W = kxhost::dense(0, 3, {});
  Array near = kxhost::scalar(0), far = kxhost::scalar(-2);
  const std::vector<double> zero =
      out(call("kxpsd_jacobian", 1, {H.get(), Q1.get(), Q2.get(), W.get(), near.get()}), 0);
  for (double x : zero) EXPECT_SAME_BITS(x, 0.0);
  const std::vector<double> same =
      out(call("kxpsd_jacobian", 0, {H.get(), Q1.get(), Q2.get(), W.get(), far.get()}), 0);
  for (size_t j = 0; j < 3; ++j)
    for (size_t i = 0; i < 3; ++i) EXPECT_SAME_BITS(same[j * 3 + i], i <= j ? h(i, j) : h(j, i));
  Array empty = kxhost::dense(0, 0, {}), Q = kxhost::dense(0, 2, {}), W02 = kxhost::dense(2, 0, {});
  const kxhost::CallResult r =
      call("kxpsd_jacobian", 1, {empty.get(), Q.get(), empty.get(), W02.get(), near.get()});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(mxGetM(r.outputs[0].get()), 0u);
  EXPECT_EQ(mxGetN(r.outputs[0].get()), 0u);
}

// A symmetric n-by-n matrix with about a third of its entries zero, as the
// constraints of a block are.
Matrix sparse_symmetric(size_t n, unsigned seed) {
  Matrix a = symmetric(n, seed);
  for (size_t j = 0; j < n; ++j)
    for (size_t i = 0; i <= j; ++i)
      if ((i + 2 * j + seed) % 3 == 0) a(i, j) = a(j, i) = 0;
  return a;
}

struct GramCase {
  const char *name;
  size_t n, t, r, s;
};

// t counts the matrices. With n = 3 and t = 12 they outnumber the six free entries of a symmetric
// 3-by-3, so they cannot be linearly independent.
const GramCase kGramCases[] = {
    {"one matrix of order one", 1, 1, 1, 0},     {"two sides", 6, 4, 2, 4},
    {"one near eigenpair", 5, 3, 1, 4},          {"no far side", 4, 5, 4, 0},
    {"more matrices than entries", 3, 12, 2, 1}, {"order above the tile", 12, 40, 3, 9},
};

// M stacks the products A_j Q1, with block j in rows j*n to j*n + n - 1, and it is all the module
// sees of the matrices. Expected entry (i, j) is the sum of the entrywise products of A_i and
// J[A_j], computed from the full A_j.
TEST(KxpsdJacobianGram, AgreesWithInnerProductsOfTheJacobian) {
  for (const GramCase &c : kGramCases) {
    SCOPED_TRACE(c.name);
    const Sides d = sides(c.n, c.r, c.s, 50);
    std::vector<Matrix> a;
    Matrix m = zeros(c.n * c.t, c.r);
    for (size_t j = 0; j < c.t; ++j) {
      a.push_back(sparse_symmetric(c.n, static_cast<unsigned>(60 + j)));
      const Matrix aq = product(a[j], d.q1);
      for (size_t i = 0; i < c.n; ++i)
        for (size_t k = 0; k < c.r; ++k) m(j * c.n + i, k) = aq(i, k);
    }
    Matrix expected = zeros(c.t, c.t);
    for (size_t j = 0; j < c.t; ++j) {
      const Matrix jaj = jacobian(a[j], d.q1, d.q2, d.w);
      for (size_t i = 0; i < c.t; ++i)
        for (size_t k = 0; k < jaj.v.size(); ++k) expected(i, j) += a[i].v[k] * jaj.v[k];
    }
    Array M = dense(m), Q1 = dense(d.q1), Q2 = dense(d.q2), W = dense(d.w);
    const kxhost::CallResult r = call("kxpsd_jacobian_gram", 1, {M.get(), Q1.get(), Q2.get(), W.get()});
    ASSERT_TRUE(r.ok()) << r.error;
    const std::vector<double> v = out(r, 0);
    expect_near(v, expected);
    expect_exactly_symmetric(v, c.t);
  }
}

// A 9-by-0 M with a 3-by-0 Q1 means three matrices and no near eigenpair, which gives a 3-by-3 of
// zeros. A 0-by-1 M with a 3-by-1 Q1 means no matrices, which gives 0-by-0 even with 0 outputs
// requested.
TEST(KxpsdJacobianGram, NoMatrixOrNoNearEigenpairGivesZeros) {
  Array Q2 = dense(random(3, 2, 70)), W02 = kxhost::dense(0, 2, {}), Q10 = kxhost::dense(3, 0, {});
  Array M90 = kxhost::dense(9, 0, {});
  const kxhost::CallResult r = call("kxpsd_jacobian_gram", 1, {M90.get(), Q10.get(), Q2.get(), W02.get()});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(mxGetM(r.outputs[0].get()), 3u);
  for (double x : out(r, 0)) EXPECT_SAME_BITS(x, 0.0);
  Array M01 = kxhost::dense(0, 1, {}), Q1 = dense(random(3, 1, 71)), W12 = dense(zeros(1, 2));
  const kxhost::CallResult none = call("kxpsd_jacobian_gram", 0, {M01.get(), Q1.get(), Q2.get(), W12.get()});
  ASSERT_TRUE(none.ok()) << none.error;
  EXPECT_EQ(mxGetM(none.outputs[0].get()), 0u);
  EXPECT_EQ(mxGetN(none.outputs[0].get()), 0u);
}

// Each case breaks one rule while the inputs checked before it stay valid. The valid shapes are H
// 3-by-3, Q1 3-by-1, Q2 3-by-2 and W 1-by-2, and far comes last, tried only as an empty and as a
// char array.
TEST(KxpsdJacobian, MessagesInOrder) {
  Array H = dense(symmetric(3, 13)), Q1 = dense(random(3, 1, 80)), Q2 = dense(random(3, 2, 81));
  Array W = dense(random(1, 2, 82)), far = kxhost::scalar(0);
  Array wide = dense(random(3, 4, 83)), sparse_H = kxhost::sparse_from_dense(1, 1, {2});
  Array complex_H = kxhost::complex_dense(1, 1, {1}, {1}), single = kxhost::of_class(mxSINGLE_CLASS, 3, 1);
  Array short_Q = dense(random(2, 1, 84)), W21 = dense(random(2, 1, 85)), W13 = dense(random(1, 3, 86));
  Array no_far = kxhost::dense(0, 0, {}), text = kxhost::of_class(mxCHAR_CLASS, 1, 1);
  const std::string l = "kxpsd_jacobian: ";
  const std::vector<kxtest::MessageCase> cases = {
      {"four inputs", 1, {H.get(), Q1.get(), Q2.get(), W.get()}, l + "requires 5 input arguments."},
      {"two outputs",
       2,
       {H.get(), Q1.get(), Q2.get(), W.get(), far.get()},
       l + "requires at most 1 output argument."},
      {"sparse H",
       1,
       {sparse_H.get(), Q1.get(), Q2.get(), W.get(), far.get()},
       l + "H must be a dense real double matrix."},
      {"complex H",
       1,
       {complex_H.get(), Q1.get(), Q2.get(), W.get(), far.get()},
       l + "H must be a dense real double matrix."},
      {"wide H", 1, {wide.get(), Q1.get(), Q2.get(), W.get(), far.get()}, l + "H must be square."},
      {"single Q1",
       1,
       {H.get(), single.get(), Q2.get(), W.get(), far.get()},
       l + "Q1 must be a dense real double matrix."},
      {"short Q1",
       1,
       {H.get(), short_Q.get(), Q2.get(), W.get(), far.get()},
       l + "Q1 must have as many rows as H."},
      {"short Q2",
       1,
       {H.get(), Q1.get(), short_Q.get(), W.get(), far.get()},
       l + "Q2 must have as many rows as H."},
      {"W with a row too many",
       1,
       {H.get(), Q1.get(), Q2.get(), W21.get(), far.get()},
       l + "W must have a row per column of Q1 and a column per column of Q2."},
      {"W with a column too many",
       1,
       {H.get(), Q1.get(), Q2.get(), W13.get(), far.get()},
       l + "W must have a row per column of Q1 and a column per column of Q2."},
      {"empty far",
       1,
       {H.get(), Q1.get(), Q2.get(), W.get(), no_far.get()},
       l + "far must be a non-empty real double array."},
      {"text far",
       1,
       {H.get(), Q1.get(), Q2.get(), W.get(), text.get()},
       l + "far must be a non-empty real double array."},
  };
  kxtest::expect_messages("kxpsd_jacobian", cases);
}

// M 6-by-1 is two stacked blocks for a 3-by-1 Q1, so 7 rows break the multiple rule and 2 columns
// break the column rule. The all-zero W passes elsewhere, while a weight as tiny as -1e-300 is
// refused, as are NaN and infinity.
TEST(KxpsdJacobianGram, MessagesInOrder) {
  Array M = dense(random(6, 1, 90)), Q1 = dense(random(3, 1, 91)), Q2 = dense(random(3, 2, 92));
  Array W = dense(zeros(1, 2)), sparse_M = kxhost::sparse_from_dense(1, 1, {2});
  Array Q10 = kxhost::dense(0, 1, {}), M7 = dense(random(7, 1, 93)), M62 = dense(random(6, 2, 94));
  Array cell = kxhost::cell(0, 0, {}), short_Q = dense(random(2, 2, 95)), W21 = dense(zeros(2, 1));
  Array W11 = dense(zeros(1, 1)), negative = kxhost::dense(1, 2, {0, -1e-300});
  Array nan = kxhost::dense(1, 2, {kNaN, 0}),
        infinite = kxhost::dense(1, 2, {1, std::numeric_limits<double>::infinity()});
  const std::string l = "kxpsd_jacobian_gram: ";
  const std::vector<kxtest::MessageCase> cases = {
      {"three inputs", 1, {M.get(), Q1.get(), Q2.get()}, l + "requires 4 input arguments."},
      {"two outputs", 2, {M.get(), Q1.get(), Q2.get(), W.get()}, l + "requires at most 1 output argument."},
      {"sparse M",
       1,
       {sparse_M.get(), Q1.get(), Q2.get(), W.get()},
       l + "M must be a dense real double matrix."},
      {"cell Q1", 1, {M.get(), cell.get(), Q2.get(), W.get()}, l + "Q1 must be a dense real double matrix."},
      {"Q1 without rows", 1, {M.get(), Q10.get(), Q2.get(), W.get()}, l + "Q1 must have at least one row."},
      {"M's rows no multiple",
       1,
       {M7.get(), Q1.get(), Q2.get(), W.get()},
       l + "M must have a whole multiple of Q1's rows and as many columns as Q1."},
      {"M's columns",
       1,
       {M62.get(), Q1.get(), Q2.get(), W.get()},
       l + "M must have a whole multiple of Q1's rows and as many columns as Q1."},
      {"short Q2", 1, {M.get(), Q1.get(), short_Q.get(), W.get()}, l + "Q2 must have as many rows as Q1."},
      {"W's rows",
       1,
       {M.get(), Q1.get(), Q2.get(), W21.get()},
       l + "W must have a row per column of Q1 and a column per column of Q2."},
      {"W's columns",
       1,
       {M.get(), Q1.get(), Q2.get(), W11.get()},
       l + "W must have a row per column of Q1 and a column per column of Q2."},
      {"negative weight",
       1,
       {M.get(), Q1.get(), Q2.get(), negative.get()},
       l + "W must hold finite nonnegative weights."},
      {"NaN weight",
       1,
       {M.get(), Q1.get(), Q2.get(), nan.get()},
       l + "W must hold finite nonnegative weights."},
      {"infinite weight",
       1,
       {M.get(), Q1.get(), Q2.get(), infinite.get()},
       l + "W must hold finite nonnegative weights."},
  };
  kxtest::expect_messages("kxpsd_jacobian_gram", cases);
}

}  // namespace
