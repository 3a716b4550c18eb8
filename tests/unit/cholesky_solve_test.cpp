// kxcholesky_solve: X = (R'R) \ B by two triangular solves in BLAS, checked
// against the substitutions written out here to a relative tolerance; the
// shapes, the empty cases and the messages exactly.
#include <cmath>
#include <limits>

#include "kx_test.h"

using kxhost::Array;
using kxtest::call;
using kxtest::out;

namespace {

// The tolerance is relative to each expected element, so an element that is exactly 0 must come
// out exactly 0.
constexpr double kTolerance = 1e-13;

// An m-by-m upper triangle with a diagonal that keeps the solves well
// conditioned, column-major; below it `below` (never read).
std::vector<double> upper(size_t m, double below) {
  // Column-major: r[j * m + i] holds row i, column j. The diagonal 2 + i keeps the pivots at least
  // 2, and the entries above it shrink as 1/(1 + i + 2j); for example R(0,1) = 1/3.
  std::vector<double> r(m * m);
  for (size_t j = 0; j < m; ++j)
    for (size_t i = 0; i < m; ++i) r[j * m + i] = i > j ? below : i == j ? 2.0 + i : 1.0 / (1.0 + i + 2 * j);
  return r;
}

// (R'R) \ b for one column: R'z = b forward, then R x = z backward.
std::vector<double> substituted(const std::vector<double> &r, size_t m, std::vector<double> x) {
  for (size_t i = 0; i < m; ++i) {
    // Forward solve with R'. Row i of R' is column i of R, and R(k, i) = r[i * m + k] for k < i,
    // so only entries above the diagonal are read.
    for (size_t k = 0; k < i; ++k) x[i] -= r[i * m + k] * x[k];
    x[i] /= r[i * m + i];
  }
  for (size_t i = m; i-- > 0;) {
    // Backward solve with R, reading R(i, k) = r[k * m + i] for k > i. The test i-- > 0 runs i
    // from m - 1 down to 0 without taking the unsigned index below zero.
    for (size_t k = i + 1; k < m; ++k) x[i] -= r[k * m + i] * x[k];
    x[i] /= r[i * m + i];
  }
  return x;
}

struct SolveCase {
  const char *name;
  size_t m, k;
};

const SolveCase kCases[] = {
    {"order 1", 1, 1}, {"one column", 7, 1}, {"three columns", 7, 3}, {"order 40", 40, 5}};

TEST(KxcholeskySolve, AgreesWithTheSubstitutionsReadingTheUpperTriangleOnly) {
  for (const SolveCase &c : kCases) {
    SCOPED_TRACE(c.name);
    // NaN below the diagonal means any read of the lower triangle turns the solution into NaN,
    // which fails every EXPECT_NEAR.
    const std::vector<double> r = upper(c.m, std::numeric_limits<double>::quiet_NaN());
    std::vector<double> b(c.m * c.k);
    // sin(1 + i) fills B column-major, so column j is b[j * m] up to b[(j + 1) * m], the slice
    // passed to substituted.
    for (size_t i = 0; i < b.size(); ++i) b[i] = std::sin(1.0 + i);
    Array R = kxhost::dense(c.m, c.m, r), B = kxhost::dense(c.m, c.k, b);
    const kxhost::CallResult result = call("kxcholesky_solve", 1, {R.get(), B.get()});
    ASSERT_TRUE(result.ok()) << result.error;
    const std::vector<double> x = out(result, 0);
    ASSERT_EQ(x.size(), b.size());
    for (size_t j = 0; j < c.k; ++j) {
      const std::vector<double> expected =
          substituted(r, c.m, std::vector<double>(b.begin() + j * c.m, b.begin() + (j + 1) * c.m));
      for (size_t i = 0; i < c.m; ++i)
        EXPECT_NEAR(x[j * c.m + i], expected[i], kTolerance * std::fabs(expected[i]));
    }
  }
}

TEST(KxcholeskySolve, EmptyOrderOrNoColumnGivesBsShape) {
  Array R0 = kxhost::dense(0, 0, {}), B02 = kxhost::dense(0, 2, {});
  Array R3 = kxhost::dense(3, 3, upper(3, 0)), B30 = kxhost::dense(3, 0, {});
  // Even with nlhs 0 the module fills outputs[0]. A 0-by-0 R with a 0-by-2 B, and a 3-by-3 R with
  // a 3-by-0 B, both return an array shaped like B.
  for (const auto &[R, B, rows, columns] :
       {std::tuple{R0.get(), B02.get(), 0u, 2u}, std::tuple{R3.get(), B30.get(), 3u, 0u}}) {
    const kxhost::CallResult r = call("kxcholesky_solve", 0, {R, B});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(mxGetM(r.outputs[0].get()), rows);
    EXPECT_EQ(mxGetN(r.outputs[0].get()), columns);
  }
}

TEST(KxcholeskySolve, MessagesInOrder) {
  Array R = kxhost::dense(2, 2, upper(2, 0)), B = kxhost::column({1, 2}),
        wide = kxhost::dense(2, 3, {1, 0, 1, 1, 1, 1});
  Array sparse = kxhost::sparse_from_dense(2, 2, upper(2, 0)),
        complex = kxhost::complex_dense(2, 1, {1, 2}, {0, 1});
  Array B3 = kxhost::column({1, 2, 3}), cell = kxhost::cell(0, 0, {});
  const std::string l = "kxcholesky_solve: ";
  // Each case breaks one rule and keeps the other inputs valid, so each message is tied to a
  // single check.
  const std::vector<kxtest::MessageCase> cases = {
      {"one input", 1, {R.get()}, l + "requires 2 input arguments."},
      {"two outputs", 2, {R.get(), B.get()}, l + "requires at most 1 output argument."},
      {"sparse R", 1, {sparse.get(), B.get()}, l + "R must be a dense real double matrix."},
      {"cell R", 1, {cell.get(), B.get()}, l + "R must be a dense real double matrix."},
      {"wide R", 1, {wide.get(), B.get()}, l + "R must be square."},
      {"complex B", 1, {R.get(), complex.get()}, l + "B must be a dense real double matrix."},
      {"B of 3 rows", 1, {R.get(), B3.get()}, l + "B must have as many rows as R."},
  };
  kxtest::expect_messages("kxcholesky_solve", cases);
}

}  // namespace
