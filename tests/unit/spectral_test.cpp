// The eigen modules kxspectral and kxspectral_range. Their results come from
// LAPACK, so eigenpairs are checked by residual and orthogonality within a
// tolerance; what the modules themselves arrange (shapes, patterns, copies,
// codes, INFO) is checked exactly.
#include <algorithm>
#include <cmath>
#include <limits>

#include "kx_test.h"

using kxhost::Array;
using kxtest::call;
using kxtest::error_of;
using kxtest::out;
using kxtest::scalar_out;

namespace {

// NaN and the infinities serve as bounds, codes and matrix entries to probe how the modules treat
// them.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();
// Absolute tolerance for residuals, orthogonality and eigenvalue matches. The test matrices have
// order at most 7 and entries below about 2n.
constexpr double kTolerance = 1e-12;

// A symmetric n-by-n matrix with distinct eigenvalues, column-major.
std::vector<double> symmetric(size_t n) {
  // Entry (i, j) is 1/(i+j+1) plus 2i on the diagonal, which is symmetric because it depends only
  // on i+j off the diagonal. For n = 2 it gives [1, 0.5; 0.5, 2 + 1/3].
  std::vector<double> a(n * n);
  for (size_t j = 0; j < n; ++j)
    for (size_t i = 0; i < n; ++i)
      a[j * n + i] = 1.0 / static_cast<double>(i + j + 1) + (i == j ? 2.0 * i : 0.0);
  return a;
}

// The same matrix with a strictly lower triangle that matches nothing.
std::vector<double> with_stray_lower(std::vector<double> a, size_t n) {
  // Each strictly lower entry (i > j) becomes 100 + i*n + j, distinct and far from every upper
  // value. For n = 3 that gives (1,0) = 103, (2,0) = 106 and (2,1) = 107, so any read below the
  // diagonal would change a result.
  for (size_t j = 0; j < n; ++j)
    for (size_t i = j + 1; i < n; ++i) a[j * n + i] = 100.0 + static_cast<double>(i * n + j);
  return a;
}

std::vector<double> diagonal(const std::vector<double> &d) {
  std::vector<double> a(d.size() * d.size(), 0.0);
  // Places d[i] at column-major index i*size + i, the diagonal.
  for (size_t i = 0; i < d.size(); ++i) a[i * d.size() + i] = d[i];
  return a;
}

// Largest |A v_j - w_j v_j| over the first m columns of the n-by-n matrix v.
double residual(const std::vector<double> &a, const std::vector<double> &v, const std::vector<double> &w,
                size_t n, size_t m) {
  // av is (A v_j)_i, with A(i, k) at a[k*n + i] and column j of v starting at v[j*n]. Stopping at
  // m skips the zero columns a partial selection leaves.
  double worst = 0.0;
  for (size_t j = 0; j < m; ++j)
    for (size_t i = 0; i < n; ++i) {
      double av = 0.0;
      for (size_t k = 0; k < n; ++k) av += a[k * n + i] * v[j * n + k];
      worst = std::fmax(worst, std::fabs(av - w[j] * v[j * n + i]));
    }
  return worst;
}

// Largest |v_i . v_j - delta_ij| over the first m columns.
double orthogonality(const std::vector<double> &v, size_t n, size_t m) {
  // Compares the Gram matrix of the first m columns with the identity. For m = 0 the result is 0.
  double worst = 0.0;
  for (size_t i = 0; i < m; ++i)
    for (size_t j = 0; j < m; ++j) {
      double dot = 0.0;
      for (size_t k = 0; k < n; ++k) dot += v[i * n + k] * v[j * n + k];
      worst = std::fmax(worst, std::fabs(dot - (i == j ? 1.0 : 0.0)));
    }
  return worst;
}

bool ascending(const std::vector<double> &w, size_t m) {
  for (size_t i = 1; i < m; ++i)
    if (!(w[i - 1] <= w[i])) return false;
  return true;
}

void expect_same_bits(const std::vector<double> &actual, const std::vector<double> &expected) {
  // The ASSERT returns only from this helper. Callers continue, but the sizes are known to differ
  // before any element is compared.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_SAME_BITS(actual[i], expected[i]) << " at " << i;
}

void expect_shape(const kxhost::CallResult &r, size_t k, size_t m, size_t n) {
  // The call must have succeeded and produced output k before its dimensions are read.
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_TRUE(r.outputs[k]) << "no output " << k;
  EXPECT_EQ(mxGetM(r.outputs[k].get()), m) << "rows of output " << k;
  EXPECT_EQ(mxGetN(r.outputs[k].get()), n) << "columns of output " << k;
}

// ---------------------------------------------------------------- kxspectral

TEST(Kxspectral, ReturnsOrthonormalEigenvectorsAndASparseDiagonal) {
  const size_t n = 7;
  const std::vector<double> values = symmetric(n);
  Array a = kxhost::dense(n, n, values);
  const kxhost::CallResult r = call("kxspectral", 3, {a.get()});
  expect_shape(r, 0, n, n);
  expect_shape(r, 1, n, n);
  // The third output, 0 for a successful solve, is checked bit for bit.
  EXPECT_SAME_BITS(scalar_out(r, 2), 0.0);

  const mxArray *d = r.outputs[1].get();
  ASSERT_TRUE(mxIsSparse(d));
  // D stores exactly n entries, one per column, on the diagonal: row j in column j, and column
  // pointer j equal to j.
  ASSERT_EQ(mxGetNzmax(d), n);
  for (size_t j = 0; j < n; ++j) {
    EXPECT_EQ(mxGetIr(d)[j], j);
    EXPECT_EQ(mxGetJc(d)[j], j);
  }
  EXPECT_EQ(mxGetJc(d)[n], n);

  // w holds D's n stored values, which with one entry per column are the eigenvalues in column
  // order.
  const std::vector<double> v = out(r, 0), w = out(r, 1);
  EXPECT_TRUE(ascending(w, n));
  EXPECT_LT(residual(values, v, w, n, n), kTolerance);
  EXPECT_LT(orthogonality(v, n, n), kTolerance);
}

TEST(Kxspectral, ValueOnlyFormsAgree) {
  const size_t n = 7;
  Array a = kxhost::dense(n, n, symmetric(n));
  const kxhost::CallResult two = call("kxspectral", 2, {a.get()});
  expect_shape(two, 0, n, 1);
  EXPECT_SAME_BITS(scalar_out(two, 1), 0.0);
  const std::vector<double> w = out(two, 0);
  EXPECT_TRUE(ascending(w, n));
  // No output requested still answers in slot 0.
  for (int nlhs : {0, 1}) {
    SCOPED_TRACE(nlhs);
    const kxhost::CallResult r = call("kxspectral", nlhs, {a.get()});
    ASSERT_EQ(r.outputs.size(), 1u);
    expect_same_bits(out(r, 0), w);
  }
  // Without eigenvectors LAPACK takes another path to the same values.
  const std::vector<double> with_vectors = out(call("kxspectral", 3, {a.get()}), 1);
  // Only closeness is required here, since the eigenvalues come from a different LAPACK path than
  // the value-only form.
  for (size_t i = 0; i < n; ++i) EXPECT_NEAR(w[i], with_vectors[i], kTolerance);
}

TEST(Kxspectral, ReadsOnlyTheUpperTriangle) {
  const size_t n = 6;
  Array a = kxhost::dense(n, n, symmetric(n));
  Array stray = kxhost::dense(n, n, with_stray_lower(symmetric(n), n));
  for (int nlhs : {2, 3}) {
    SCOPED_TRACE(nlhs);
    const kxhost::CallResult expected = call("kxspectral", nlhs, {a.get()});
    const kxhost::CallResult actual = call("kxspectral", nlhs, {stray.get()});
    // For both the value-only and the full form, the stray lower triangle must leave every output
    // bit-identical.
    for (size_t k = 0; k < static_cast<size_t>(nlhs); ++k) expect_same_bits(out(actual, k), out(expected, k));
  }
}

TEST(Kxspectral, OneByOne) {
  Array a = kxhost::scalar(-2.5);
  const kxhost::CallResult r = call("kxspectral", 3, {a.get()});
  EXPECT_SAME_BITS(scalar_out(r, 0), 1.0);
  expect_same_bits(out(r, 1), {-2.5});
  // A 1-by-1 D still has its single entry stored: column pointer 1 equals 1.
  EXPECT_EQ(mxGetJc(r.outputs[1].get())[1], 1u);
  EXPECT_SAME_BITS(scalar_out(r, 2), 0.0);
  EXPECT_SAME_BITS(scalar_out(call("kxspectral", 1, {a.get()}), 0), -2.5);
}

TEST(Kxspectral, StoresAZeroEigenvalueInD) {
  Array a = kxhost::dense(3, 3, diagonal({2.0, 0.0, -1.0}));
  const kxhost::CallResult r = call("kxspectral", 3, {a.get()});
  const mxArray *d = r.outputs[1].get();
  // The zero eigenvalue is stored rather than dropped, keeping nzmax and the last column pointer
  // at 3. Values come back ascending as -1, 0, 2.
  ASSERT_EQ(mxGetNzmax(d), 3u);
  EXPECT_EQ(mxGetJc(d)[3], 3u);
  expect_same_bits(out(r, 1), {-1.0, 0.0, 2.0});
}

TEST(Kxspectral, EmptyMatrixGivesEmptyResults) {
  Array a = kxhost::dense(0, 0, {});
  const kxhost::CallResult r = call("kxspectral", 3, {a.get()});
  expect_shape(r, 0, 0, 0);
  expect_shape(r, 1, 0, 0);
  EXPECT_TRUE(mxIsSparse(r.outputs[1].get()));
  // The 0-by-0 D is still sparse, with its only column pointer 0.
  EXPECT_EQ(mxGetJc(r.outputs[1].get())[0], 0u);
  EXPECT_SAME_BITS(scalar_out(r, 2), 0.0);

  const kxhost::CallResult values = call("kxspectral", 2, {a.get()});
  // The value-only form of an empty matrix is 0-by-1, not 0-by-0.
  expect_shape(values, 0, 0, 1);
  EXPECT_SAME_BITS(scalar_out(values, 1), 0.0);
}

TEST(Kxspectral, Messages) {
  Array a = kxhost::dense(2, 2, {1, 0, 0, 1});
  EXPECT_EQ(error_of("kxspectral", 1, {a.get(), a.get()}), "kxspectral: requires at most 1 input argument.");
  EXPECT_EQ(error_of("kxspectral", 4, {a.get()}), "kxspectral: requires at most 3 output argument.");
  // The input count is tested first.
  EXPECT_EQ(error_of("kxspectral", 4, {a.get(), a.get()}), "kxspectral: requires at most 1 input argument.");
  Array wide = kxhost::dense(2, 3, std::vector<double>(6, 1.0));
  EXPECT_EQ(error_of("kxspectral", 3, {wide.get()}), "kxspectral: matrix must be square.");
  Array sparse = kxhost::sparse_from_dense(2, 2, {1, 0, 0, 1});
  EXPECT_EQ(error_of("kxspectral", 3, {sparse.get()}), "kxspectral: sparse matrix not allowed.");
  // Zero inputs get the "requires 1" message, whereas two inputs get "at most 1".
  EXPECT_EQ(error_of("kxspectral", 1, {}), "kxspectral: requires 1 input argument.");

  std::vector<Array> bad;
  bad.push_back(kxhost::complex_dense(2, 2, {1, 0, 0, 1}, {0, 1, -1, 0}));
  bad.push_back(kxhost::cell(0, 0, {}));
  for (mxClassID cls : {mxSINGLE_CLASS, mxINT32_CLASS, mxLOGICAL_CLASS, mxCHAR_CLASS})
    bad.push_back(kxhost::of_class(cls, 2, 2));
  for (const Array &b : bad)
    for (int nlhs : {1, 3})
      EXPECT_EQ(error_of("kxspectral", nlhs, {b.get()}), "kxspectral: A must be a real double array.");
  // A matrix of the wrong shape is reported as such, whatever it holds.
  Array wide_chars = kxhost::of_class(mxCHAR_CLASS, 1, 3);
  // The 2-by-2 char array is refused on class, but the 1-by-3 one on shape, so squareness is
  // checked before class.
  EXPECT_EQ(error_of("kxspectral", 1, {wide_chars.get()}), "kxspectral: matrix must be square.");
}

// ---------------------------------------------------------- kxspectral_range

enum : int64_t { kAll = 1, kValues = 2, kIndices = 3 };
// Range codes pick all, a value interval or an index span, and jobz codes pick eigenvectors or
// values only. The tests show codes are truncated and any other code means all, or eigenvectors.
enum : int64_t { kVectors = 1, kValuesOnly = 2 };

// A struct with the three fields opts must carry, each a real double scalar.
Array options(double abstol, double jobz, double range) {
  std::vector<std::pair<std::string, Array>> fields;
  fields.emplace_back("abstol", kxhost::scalar(abstol));
  fields.emplace_back("jobz", kxhost::scalar(jobz));
  fields.emplace_back("range", kxhost::scalar(range));
  return kxhost::structure(std::move(fields));
}

kxhost::CallResult select(const mxArray *a, double lo, double hi, double jobz, double range, int nlhs = 4) {
  // abstol is fixed at 0, and all four outputs are requested unless nlhs says otherwise.
  Array l = kxhost::scalar(lo), h = kxhost::scalar(hi), o = options(0.0, jobz, range);
  return call("kxspectral_range", nlhs, {a, l.get(), h.get(), o.get()});
}

// Checks m, info and the selected eigenpairs of a call with all four outputs.
void expect_selection(const kxhost::CallResult &r, const std::vector<double> &a, size_t n,
                      const std::vector<double> &expected_w) {
  expect_shape(r, 0, n, n);
  expect_shape(r, 1, n, 1);
  const size_t m = expected_w.size();
  // Output 2 is m, the number selected, and output 3 is LAPACK's INFO, 0 on success.
  EXPECT_SAME_BITS(scalar_out(r, 2), static_cast<double>(m));
  EXPECT_SAME_BITS(scalar_out(r, 3), 0.0);
  const std::vector<double> z = out(r, 0), w = out(r, 1);
  // Only the first m eigenvalues are compared, since entries of W past m are not checked.
  for (size_t i = 0; i < m; ++i) EXPECT_NEAR(w[i], expected_w[i], kTolerance) << " eigenvalue " << i;
  EXPECT_LT(residual(a, z, w, n, m), kTolerance);
  EXPECT_LT(orthogonality(z, n, m), kTolerance);
  // Columns past m keep the zeros Z was created with.
  expect_same_bits(std::vector<double>(z.begin() + static_cast<std::ptrdiff_t>(m * n), z.end()),
                   std::vector<double>((n - m) * n, 0.0));
}

// The eigenvalues kxspectral finds for the same matrix.
std::vector<double> all_eigenvalues(const mxArray *a) { return out(call("kxspectral", 1, {a}), 0); }

TEST(KxspectralRange, RangeCodesTruncateAndAnyOtherCodeSelectsAll) {
  const size_t n = 6;
  const std::vector<double> values = symmetric(n);
  Array a = kxhost::dense(n, n, values);
  const std::vector<double> w = all_eigenvalues(a.get());
  // Midpoints keep every eigenvalue off an interval end. The interval (between_1_2, between_3_4]
  // holds exactly w[2] and w[3].
  const double between_1_2 = (w[1] + w[2]) / 2, between_3_4 = (w[3] + w[4]) / 2;

  struct RangeCase {
    double range, lo, hi;
    std::vector<double> expected;
  };
  // Range 1 ignores lo and hi, even NaN. Codes 0, 4, -7 and NaN select all, however lo and hi are
  // ordered. Range 2.7 acts as 2, and 3.9 as 3. Indices are 1-based and truncated too: 3.9 with
  // 1.9 and 3.2 gives indices 1 to 3, that is w[0] to w[2].
  const RangeCase cases[] = {
      {1, kNaN, kNaN, w},
      {0, 5, -5, w},
      {4, 0, 0, w},
      {-7, 1, 1, w},
      {kNaN, 3, 1, w},
      {2, between_1_2, between_3_4, {w[2], w[3]}},
      {2, -kInfinity, kInfinity, w},
      {2, -kInfinity, between_1_2, {w[0], w[1]}},
      {2.7, between_1_2, between_3_4, {w[2], w[3]}},
      {3, 2, 5, {w[1], w[2], w[3], w[4]}},
      {3.9, 1.9, 3.2, {w[0], w[1], w[2]}},
      {-2.5, 1, 1, w},  // truncates to -2, not a code
  };
  for (const RangeCase &c : cases) {
    SCOPED_TRACE(testing::Message() << "range " << c.range << " lo " << c.lo << " hi " << c.hi);
    expect_selection(select(a.get(), c.lo, c.hi, kVectors, c.range), values, n, c.expected);
  }
}

TEST(KxspectralRange, BoundsAreNotReadOutsideTheirRange) {
  Array a = kxhost::dense(2, 2, diagonal({1, 2}));
  Array not_a_number = kxhost::cell(0, 0, {}), nothing = kxhost::dense(0, 0, {});
  Array o = options(0, kVectors, kAll);
  // With range "all", lo is a cell and hi is empty, yet the call succeeds with m = 2, so neither
  // bound is read.
  const kxhost::CallResult r =
      call("kxspectral_range", 4, {a.get(), not_a_number.get(), nothing.get(), o.get()});
  EXPECT_SAME_BITS(scalar_out(r, 2), 2.0);
}

TEST(KxspectralRange, ValueIntervalIsOpenBelowAndClosedAbove) {
  const std::vector<double> values = diagonal({4, 1, 3, 2});
  Array a = kxhost::dense(4, 4, values);
  // The diagonal values are 4, 1, 3, 2. The interval (2, 3] excludes the lower end 2 and keeps 3.
  // The interval (0.5, 2] gives 1 and 2 in ascending order.
  expect_selection(select(a.get(), 2, 3, kVectors, kValues), values, 4, {3});
  expect_selection(select(a.get(), 0.5, 2, kVectors, kValues), values, 4, {1, 2});
  Array one = kxhost::scalar(3);
  // For the scalar 3, (3, 4] selects nothing and (2, 3] selects it.
  EXPECT_SAME_BITS(scalar_out(select(one.get(), 3, 4, kVectors, kValues), 2), 0.0);
  EXPECT_SAME_BITS(scalar_out(select(one.get(), 2, 3, kVectors, kValues), 2), 1.0);
}

TEST(KxspectralRange, FewerThanNSelectedKeepsFullShapes) {
  const size_t n = 5;
  const std::vector<double> values = symmetric(n);
  Array a = kxhost::dense(n, n, values);
  const std::vector<double> w = all_eigenvalues(a.get());
  // Index span 4 to 4 selects the single eigenvalue w[3]. An interval above the largest eigenvalue
  // gives m = 0 and Z all zero.
  expect_selection(select(a.get(), 4, 4, kVectors, kIndices), values, n, {w[3]});
  expect_selection(select(a.get(), w[4] + 1, w[4] + 2, kVectors, kValues), values, n, {});
}

TEST(KxspectralRange, JobzTwoLeavesZZero) {
  const size_t n = 5;
  Array a = kxhost::dense(n, n, symmetric(n));
  const std::vector<double> w = all_eigenvalues(a.get());
  // 2.9 truncates to jobz 2. With range 1 or with indices 1 to n, all n values are found, yet Z
  // stays all zero.
  for (double jobz : {2.0, 2.9}) {
    for (double range : {1.0, 3.0}) {
      SCOPED_TRACE(testing::Message() << "jobz " << jobz << " range " << range);
      const kxhost::CallResult r = select(a.get(), 1, n, jobz, range);
      expect_same_bits(out(r, 0), std::vector<double>(n * n, 0.0));
      EXPECT_SAME_BITS(scalar_out(r, 2), static_cast<double>(n));
      for (size_t i = 0; i < n; ++i) EXPECT_NEAR(out(r, 1)[i], w[i], kTolerance);
    }
  }
  // Any other code, one that is not a number included, asks for eigenvectors.
  for (double jobz : {1.0, 0.0, 3.0, -2.0, kNaN}) {
    SCOPED_TRACE(testing::Message() << "jobz " << jobz);
    // Full orthonormality of Z shows eigenvectors were computed for each of these codes.
    EXPECT_LT(orthogonality(out(select(a.get(), 0, 0, jobz, kAll), 0), n, n), kTolerance);
  }
}

TEST(KxspectralRange, IllegalSelectionsComeBackAsLapackInfo) {
  const size_t n = 4;
  Array a = kxhost::dense(n, n, symmetric(n));
  struct IllegalCase {
    const char *name;
    double lo, hi, range, info;
  };
  // Negative INFO names the offending argument the way LAPACK reports it. -8 marks the upper value
  // bound, -9 the first index, and -10 the last index, for instance 3 to 2 running backwards.
  const IllegalCase cases[] = {
      {"empty value interval", 2, 2, kValues, -8},
      {"interval running backwards", 3, 1, kValues, -8},
      {"index below 1", 0, 2, kIndices, -9},
      {"index beyond N", 1, 5, kIndices, -10},
      {"index range running backwards", 3, 2, kIndices, -10},
      {"NaN index", kNaN, 2, kIndices, -9},
      // A NaN end leaves a value interval empty, though LAPACK's check cannot see it.
      {"NaN lower value bound", kNaN, 3, kValues, -8},
      {"NaN upper value bound", 0, kNaN, kValues, -8},
      {"NaN value bounds", kNaN, kNaN, kValues, -8},
      // Beyond a 32-bit LAPACK's integers: the same INFO on every linkage.
      {"index beyond the 32-bit range", 1, 1e10, kIndices, -10},
      {"first index beyond the 32-bit range", 1e10, 1e10, kIndices, -9},
      {"first index below the 32-bit range", -1e10, 2, kIndices, -9},
  };
  for (const IllegalCase &c : cases) {
    SCOPED_TRACE(c.name);
    const kxhost::CallResult r = select(a.get(), c.lo, c.hi, kVectors, c.range);
    EXPECT_SAME_BITS(scalar_out(r, 3), c.info);
    // On an illegal selection, m is 0 and Z and W stay all zero.
    EXPECT_SAME_BITS(scalar_out(r, 2), 0.0);
    expect_same_bits(out(r, 0), std::vector<double>(n * n, 0.0));
    expect_same_bits(out(r, 1), std::vector<double>(n, 0.0));
  }
}

TEST(KxspectralRange, CreatesOnlyTheOutputsThereIsRoomFor) {
  const size_t n = 5;
  Array a = kxhost::dense(n, n, symmetric(n));
  const kxhost::CallResult full = select(a.get(), 2, 4, kVectors, kIndices);
  for (int nlhs = 0; nlhs <= 4; ++nlhs) {
    SCOPED_TRACE(nlhs);
    const kxhost::CallResult r = select(a.get(), 2, 4, kVectors, kIndices, nlhs);
    // Zero requested outputs still yield one. Each output returned must match the four-output call
    // bit for bit.
    ASSERT_EQ(r.outputs.size(), static_cast<size_t>(std::max(nlhs, 1)));
    // The solver runs in full however few results are handed back.
    for (size_t k = 0; k < r.outputs.size(); ++k) expect_same_bits(out(r, k), out(full, k));
  }
}

TEST(KxspectralRange, ReadsOnlyTheUpperTriangle) {
  const size_t n = 6;
  Array a = kxhost::dense(n, n, symmetric(n));
  Array stray = kxhost::dense(n, n, with_stray_lower(symmetric(n), n));
  for (double range : {1.0, 3.0}) {
    const kxhost::CallResult expected = select(a.get(), 2, 5, kVectors, range);
    const kxhost::CallResult actual = select(stray.get(), 2, 5, kVectors, range);
    // For both the all and the index selection, the stray lower triangle changes no output bit.
    for (size_t k = 0; k < 4; ++k) expect_same_bits(out(actual, k), out(expected, k));
  }
}

// NaN or Inf never reaches LAPACK (whose QR iteration would run to its
// limit), wherever it stands in the upper triangle and whatever is selected;
// below the diagonal it is not read.
TEST(KxspectralRange, RefusesNaNOrInfInTheUpperTriangle) {
  const size_t n = 5;
  const Array clean = kxhost::dense(n, n, symmetric(n));
  for (double bad : {kNaN, kInfinity, -kInfinity}) {
    // In column-major order, index 0 is (1,1), (n-1)*n is (1,n) and n*n-1 is (n,n). The error must
    // come for every range code, under the name kxspectral_select.
    for (size_t at : {size_t{0}, (n - 1) * n, n * n - 1}) {  // (1,1), (1,n), (n,n)
      std::vector<double> values = symmetric(n);
      values[at] = bad;
      Array a = kxhost::dense(n, n, values);
      for (double range : {1.0, 2.0, 3.0}) {
        const kxhost::CallResult r = select(a.get(), 1, 2, kVectors, range);
        EXPECT_EQ(r.error, "kxspectral_select: A must not contain NaN or Inf.") << bad << " at " << at;
      }
    }
    std::vector<double> values = symmetric(n);
    // Index n-1 is (n,1), strictly lower, so the results must equal those for the clean matrix.
    values[n - 1] = bad;  // (n,1)
    Array below = kxhost::dense(n, n, values);
    const kxhost::CallResult expected = select(clean.get(), 1, 3, kVectors, 3);
    const kxhost::CallResult actual = select(below.get(), 1, 3, kVectors, 3);
    for (size_t k = 0; k < 4; ++k) expect_same_bits(out(actual, k), out(expected, k));
  }
}

TEST(KxspectralRange, OneByOneAndEmpty) {
  Array one = kxhost::scalar(-2.5);
  const kxhost::CallResult r = select(one.get(), 0, 0, kVectors, kAll);
  // A 1-by-1 matrix gives Z = 1 and W = -2.5, with m = 1.
  expect_same_bits(out(r, 0), {1.0});
  expect_same_bits(out(r, 1), {-2.5});
  EXPECT_SAME_BITS(scalar_out(r, 2), 1.0);

  // An empty matrix selects nothing, whatever the selection asks for.
  Array empty = kxhost::dense(0, 0, {});
  for (double range : {1.0, 2.0, 3.0}) {
    SCOPED_TRACE(range);
    // Index span 1 to 1 exceeds N = 0, yet INFO stays 0 and m = 0, with Z 0-by-0 and W 0-by-1.
    const kxhost::CallResult e = select(empty.get(), 1, 1, kVectors, range);
    expect_shape(e, 0, 0, 0);
    expect_shape(e, 1, 0, 1);
    EXPECT_SAME_BITS(scalar_out(e, 2), 0.0);
    EXPECT_SAME_BITS(scalar_out(e, 3), 0.0);
  }
}

TEST(KxspectralRange, DocumentedMessages) {
  Array a = kxhost::dense(2, 2, {1, 0, 0, 1});
  Array s = kxhost::scalar(1), o = options(0, 1, 1);
  const std::string name = "kxspectral_range";
  // The input count is checked before the output count, and every message is prefixed
  // kxspectral_select though the module is called as kxspectral_range.
  EXPECT_EQ(error_of(name, 4, {a.get(), s.get(), s.get(), o.get(), s.get()}),
            "kxspectral_select: requires at most 4 input arguments.");
  EXPECT_EQ(error_of(name, 5, {a.get(), s.get(), s.get(), o.get()}),
            "kxspectral_select: requires at most 4 output argument.");
  EXPECT_EQ(error_of(name, 5, {a.get(), s.get(), s.get(), o.get(), s.get()}),
            "kxspectral_select: requires at most 4 input arguments.");
  // The matrix is refused before opts is looked at.
  Array wide = kxhost::dense(1, 2, {1, 2}), sparse = kxhost::sparse_from_dense(2, 2, {1, 0, 0, 1});
  // Here opts is a plain scalar, yet the shape or sparsity error comes first.
  EXPECT_EQ(error_of(name, 4, {wide.get(), s.get(), s.get(), s.get()}),
            "kxspectral_select: matrix must be square.");
  EXPECT_EQ(error_of(name, 4, {sparse.get(), s.get(), s.get(), s.get()}),
            "kxspectral_select: sparse matrix not allowed.");
  // A single wide matrix draws the shape message, not the input-count one. Zero or three inputs
  // with a valid matrix draw "requires 4".
  EXPECT_EQ(error_of(name, 4, {wide.get()}), "kxspectral_select: matrix must be square.");
}

TEST(KxspectralRange, MessagesForWhatTheDocumentedChecksLeaveOpen) {
  Array a = kxhost::dense(2, 2, {1, 0, 0, 1});
  Array s = kxhost::scalar(1), o = options(0, 1, kIndices);
  const std::string name = "kxspectral_range";
  EXPECT_EQ(error_of(name, 4, {}), "kxspectral_select: requires 4 input arguments.");
  EXPECT_EQ(error_of(name, 4, {a.get(), s.get(), s.get()}), "kxspectral_select: requires 4 input arguments.");

  Array complex = kxhost::complex_dense(1, 1, {1}, {1}), ints = kxhost::of_class(mxINT32_CLASS, 2, 2);
  for (const mxArray *bad : {complex.get(), ints.get()})
    EXPECT_EQ(error_of(name, 4, {bad, s.get(), s.get(), o.get()}),
              "kxspectral_select: A must be a real double array.");

  Array number = kxhost::scalar(1), cell = kxhost::cell(0, 0, {});
  // A 0-by-1 structure with no fields counts as empty and is refused like a number or a cell.
  Array no_element(mxCreateStructMatrix(0, 1, 0, nullptr));
  for (const mxArray *not_options : {number.get(), cell.get(), no_element.get()})
    EXPECT_EQ(error_of(name, 4, {a.get(), s.get(), s.get(), not_options}),
              "kxspectral_select: opts must be a non-empty structure.");

  // Each field is left out in turn, with the other two set to scalar 1, and the message names the
  // missing one.
  for (const char *missing : {"abstol", "jobz", "range"}) {
    std::vector<std::pair<std::string, Array>> fields;
    for (const char *f : {"abstol", "jobz", "range"})
      if (std::string(f) != missing) fields.emplace_back(f, kxhost::scalar(1));
    Array partial = kxhost::structure(std::move(fields));
    EXPECT_EQ(error_of(name, 4, {a.get(), s.get(), s.get(), partial.get()}),
              std::string("kxspectral_select: opts.") + missing + " is missing.");
  }

  for (const char *field : {"abstol", "jobz", "range"}) {
    for (int bad = 0; bad < 3; ++bad) {
      std::vector<std::pair<std::string, Array>> fields;
      for (const char *f : {"abstol", "jobz", "range"}) {
        Array value = kxhost::scalar(1);
        // Each field in turn becomes a char scalar, an empty double or a complex scalar. Any of
        // the three draws the same message naming that field.
        if (std::string(f) == field)
          value = bad == 0   ? kxhost::of_class(mxCHAR_CLASS, 1, 1)
                  : bad == 1 ? kxhost::dense(0, 0, {})
                             : kxhost::complex_dense(1, 1, {2}, {1});
        fields.emplace_back(f, std::move(value));
      }
      Array opts = kxhost::structure(std::move(fields));
      EXPECT_EQ(error_of(name, 4, {a.get(), s.get(), s.get(), opts.get()}),
                std::string("kxspectral_select: opts.") + field + " must be a non-empty real double array.");
    }
  }

  Array text = kxhost::of_class(mxCHAR_CLASS, 1, 1), values = options(0, 1, kValues);
  // lo and hi are type-checked under both the index and the value range code, unlike range "all",
  // where they go unread.
  for (const mxArray *range_opts : {o.get(), values.get()}) {
    EXPECT_EQ(error_of(name, 4, {a.get(), text.get(), s.get(), range_opts}),
              "kxspectral_select: lo must be a non-empty real double array.");
    EXPECT_EQ(error_of(name, 4, {a.get(), s.get(), text.get(), range_opts}),
              "kxspectral_select: hi must be a non-empty real double array.");
  }
}

}  // namespace
