// kxschur_block: V(i, j) = <A_i, P A_j Q> of a semidefinite block's
// constraints, each way of summing a pair forced and as the module
// chooses, against trace(A_i P A_j Q) written out here, to a relative
// tolerance (BLAS sums in its own order); V's symmetry, the empty shapes
// and the messages exactly.
#include <cmath>
#include <random>

#include "kx_test.h"

using kxhost::Array;
using kxtest::call;
using kxtest::out;

namespace {

// Relative tolerance: each case scales it by the largest |trace| among its pairs. If every
// reference value were 0, the checks would demand exact zeros.
constexpr double kTolerance = 1e-13;

using Matrix = std::vector<double>;  // n-by-n, column-major

// A symmetric n-by-n matrix with about `density` of its entries nonzero.
Matrix symmetric(size_t n, double density, std::mt19937_64 &gen) {
  // coin lies in [0, 1), so a density of 1 keeps every entry and a density of 0 leaves the matrix
  // all zero.
  std::uniform_real_distribution<double> uniform(-1, 1), coin(0, 1);
  Matrix a(n * n, 0.0);
  // Only entries with i <= j are drawn, and each draw is written to both (i, j) and (j, i), so
  // symmetry is exact rather than rounded.
  for (size_t j = 0; j < n; ++j)
    for (size_t i = 0; i <= j; ++i)
      if (coin(gen) < density) a[i + j * n] = a[j + i * n] = uniform(gen);
  return a;
}

Matrix positive_definite(size_t n, std::mt19937_64 &gen) {
  const Matrix b = symmetric(n, 1, gen);
  Matrix p(n * n, 0.0);
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j) {
      // Accumulates row i of B dotted with row j of B, that is (B B^T)(i, j), in column-major
      // indexing.
      for (size_t k = 0; k < n; ++k) p[i + j * n] += b[i + k * n] * b[j + k * n];
      if (i == j) p[i + j * n] += static_cast<double>(n);
    }
  return p;
}

// trace(A_i P A_j Q), summed over every index.
double naive(const Matrix &ai, const Matrix &p, const Matrix &aj, const Matrix &q, size_t n) {
  double sum = 0;
  for (size_t a = 0; a < n; ++a)
    for (size_t b = 0; b < n; ++b)
      for (size_t c = 0; c < n; ++c)
        for (size_t d = 0; d < n; ++d) sum += ai[a + b * n] * p[b + c * n] * aj[c + d * n] * q[d + a * n];
  return sum;
}

struct SchurCase {
  const char *name;
  size_t n;
  // The vector's size is t, the constraint count. A density of 0 yields an all-zero constraint,
  // which the module must still fill a row and column of V for.
  std::vector<double> densities;  // one constraint each
  // When set, P is passed twice in the reference: q is a copy of p, and Q is given to the module
  // only as an empty placeholder.
  bool same;                      // Q omitted: Q = P
};

// The cases cover P differing from Q, Q = P, an order-1 block with a zero constraint in the
// middle, and a single constraint.
const SchurCase kCases[] = {
    {"dense and sparse, P ~= Q", 7, {1, 1, 0.3, 0.3, 0.1, 0.05, 0.05, 0}, false},
    {"dense and sparse, Q = P", 7, {1, 0.3, 0.1, 0.05, 0.05, 0}, true},
    {"all sparse", 10, {0.02, 0.02, 0.03, 0.02, 0.05}, false},
    {"order 1", 1, {1, 0, 1}, false},
    {"one constraint", 5, {0.5}, true},
};

TEST(KxschurBlock, AgreesWithTheTraceEveryWayAndSymmetric) {
  // A fixed seed makes every matrix and hence every tolerance reproducible from run to run.
  std::mt19937_64 gen(31);
  for (const SchurCase &c : kCases) {
    const size_t n = c.n, t = c.densities.size();
    std::vector<Matrix> constraints;
    std::vector<double> stacked;
    for (double density : c.densities) {
      constraints.push_back(symmetric(n, density, gen));
      // Appending each constraint's n*n column-major entries makes constraint i column i of the
      // n^2-by-t A.
      stacked.insert(stacked.end(), constraints.back().begin(), constraints.back().end());
    }
    const Matrix p = positive_definite(n, gen), q = c.same ? p : positive_definite(n, gen);
    Array A = kxhost::sparse_from_dense(n * n, t, stacked), P = kxhost::dense(n, n, p),
          Q = c.same ? kxhost::dense(0, 0, {}) : kxhost::dense(n, n, q);
    std::vector<double> alternate(t);
    // Flags 0, 1, 0, 1, …, so sums of entry-wise and formed constraints are mixed within one V.
    for (size_t i = 0; i < t; ++i) alternate[i] = static_cast<double>(i % 2);
    // An empty flag vector leaves the choice to the module. All zeros forces entry-wise summing,
    // and all ones forces forming.
    const std::vector<std::pair<const char *, std::vector<double>>> ways = {
        {"as chosen", {}},
        {"entry-wise", std::vector<double>(t, 0.0)},
        {"formed", std::vector<double>(t, 1.0)},
        {"alternating", alternate}};
    for (const auto &[way, flags] : ways) {
      SCOPED_TRACE(std::string(c.name) + ", " + way);
      // The flags go in as a t-by-1 column, or as 0-by-0 when the module chooses.
      Array formed = kxhost::dense(flags.empty() ? 0 : t, flags.empty() ? 0 : 1, flags);
      // Q = P by omitting Q, or by an empty Q before the flags.
      std::vector<const mxArray *> inputs = {A.get(), P.get()};
      // For Q = P with no flags, only A and P are passed, which exercises the two-input form.
      if (!c.same || !flags.empty()) inputs.push_back(Q.get());
      if (!flags.empty()) inputs.push_back(formed.get());
      const kxhost::CallResult r = call("kxschur_block", 1, inputs);
      ASSERT_TRUE(r.ok()) << r.error;
      const std::vector<double> v = out(r, 0);
      ASSERT_EQ(v.size(), t * t);
      // The tolerance scale is taken over all t*t pairs, not per entry, so small V(i, j) beside
      // large ones are held only to the case's overall scale.
      double largest = 0;
      for (size_t i = 0; i < t; ++i)
        for (size_t j = 0; j < t; ++j)
          largest = std::max(largest, std::fabs(naive(constraints[i], p, constraints[j], q, n)));
      for (size_t i = 0; i < t; ++i)
        for (size_t j = 0; j < t; ++j) {
          EXPECT_NEAR(v[i + j * t], naive(constraints[i], p, constraints[j], q, n), kTolerance * largest)
              << "V(" << i << ", " << j << ")";
          // Symmetry is checked bit for bit: V(j, i) must be the very same double as V(i, j), not
          // merely close to it.
          EXPECT_SAME_BITS(v[i + j * t], v[j + i * t]);
        }
    }
  }
}

// Covers three shapes: A with no columns (t = 0), A with no rows beside a 0-by-0 P (n = 0, t = 3),
// and a 4-by-2 A with no stored entries.
TEST(KxschurBlock, NoConstraintOrEmptyBlockGivesZeros) {
  Array P2 = kxhost::dense(2, 2, {2, 1, 1, 2}), P0 = kxhost::dense(0, 0, {});
  // The column-pointer arrays are all zero, so none of these A hold any stored entry.
  Array none = kxhost::sparse(4, 0, {0}, {}, {}), empty_block = kxhost::sparse(0, 3, {0, 0, 0, 0}, {}, {});
  Array unreached = kxhost::sparse(4, 2, {0, 0, 0}, {}, {});
  for (const auto &[A, P, t] :
       {std::tuple{none.get(), P2.get(), 0u}, std::tuple{empty_block.get(), P0.get(), 3u},
        std::tuple{unreached.get(), P2.get(), 2u}}) {
    const kxhost::CallResult r = call("kxschur_block", 1, {A, P});
    ASSERT_TRUE(r.ok()) << r.error;
    // The output must still be t-by-t, including 0-by-0 when there is no constraint.
    EXPECT_EQ(mxGetM(r.outputs[0].get()), t);
    EXPECT_EQ(mxGetN(r.outputs[0].get()), t);
    // Comparing bits with 0.0 also rejects a -0.0 in the result.
    for (double x : out(r, 0)) EXPECT_SAME_BITS(x, 0.0);
  }
}

// An empty Q of class cell and an empty 0-by-3 single formed must both act as if omitted.
// Emptiness decides, not class, so the result matches the two-input call bit for bit.
TEST(KxschurBlock, EmptyQOrFormedOfAnyClassIsOmitted) {
  Array A = kxhost::sparse_from_dense(4, 2, {1, 0, 0, 1, 0, 1, 1, 0}), P = kxhost::dense(2, 2, {2, 1, 1, 3});
  Array empty_cell = kxhost::cell(0, 0, {}), empty_single = kxhost::of_class(mxSINGLE_CLASS, 0, 3);
  const kxhost::CallResult expected = call("kxschur_block", 1, {A.get(), P.get()});
  ASSERT_TRUE(expected.ok()) << expected.error;
  const kxhost::CallResult r =
      call("kxschur_block", 1, {A.get(), P.get(), empty_cell.get(), empty_single.get()});
  ASSERT_TRUE(r.ok()) << r.error;
  const std::vector<double> v = out(r, 0), w = out(expected, 0);
  ASSERT_EQ(v.size(), w.size());
  for (size_t k = 0; k < v.size(); ++k) EXPECT_SAME_BITS(v[k], w[k]);
}

TEST(KxschurBlock, MessagesInOrder) {
  Array A = kxhost::sparse_from_dense(4, 1, {1, 0, 0, 1}), dense_a = kxhost::dense(4, 1, {1, 0, 0, 1});
  Array P = kxhost::dense(2, 2, {2, 1, 1, 2}), wide = kxhost::dense(2, 3, {1, 0, 1, 1, 1, 1});
  Array P3 = kxhost::dense(3, 3, std::vector<double>(9, 1.0)),
        sparse_p = kxhost::sparse_from_dense(2, 2, {2, 1, 1, 2});
  // Only one imaginary entry is nonzero, so the matrix is genuinely complex.
  Array complex = kxhost::complex_dense(2, 2, {2, 1, 1, 2}, {0, 1, 0, 0}), two = kxhost::row({1, 0});
  // A 0-by-0 cell passed as P is refused, unlike an empty Q or formed.
  Array cell = kxhost::cell(0, 0, {}), single = kxhost::of_class(mxSINGLE_CLASS, 4, 1);
  std::vector<Array> held;
  held.push_back(kxhost::scalar(1));
  // A 1-by-1 cell holding a scalar is non-empty, so it is not skipped as an omitted formed and
  // reaches the class check.
  Array one_cell = kxhost::cell(1, 1, std::move(held));
  const std::string l = "kxschur_block: ";
  const std::vector<kxtest::MessageCase> cases = {
      {"one input", 1, {A.get()}, l + "requires 2 to 4 input arguments."},
      {"five inputs",
       1,
       {A.get(), P.get(), P.get(), two.get(), two.get()},
       l + "requires 2 to 4 input arguments."},
      {"two outputs", 2, {A.get(), P.get()}, l + "requires at most 1 output argument."},
      {"dense A", 1, {dense_a.get(), P.get()}, l + "A must be a sparse real double matrix."},
      {"single A", 1, {single.get(), P.get()}, l + "A must be a sparse real double matrix."},
      {"sparse P", 1, {A.get(), sparse_p.get()}, l + "P must be a dense real double matrix."},
      {"cell P", 1, {A.get(), cell.get()}, l + "P must be a dense real double matrix."},
      {"wide P", 1, {A.get(), wide.get()}, l + "P must be square."},
      {"P of order 3",
       1,
       {A.get(), P3.get()},
       l + "A must have a row per entry of P: n^2 rows for P of order n."},
      {"complex Q", 1, {A.get(), P.get(), complex.get()}, l + "Q must be a dense real double matrix."},
      {"Q of order 3", 1, {A.get(), P.get(), P3.get()}, l + "Q must be empty or of P's size."},
      {"cell formed",
       1,
       {A.get(), P.get(), P.get(), one_cell.get()},
       l + "formed must be a dense real double matrix."},
      {"two flags",
       1,
       {A.get(), P.get(), P.get(), two.get()},
       l + "formed must be empty or have an element per column of A."},
  };
  // Each case breaks exactly one rule. "P of order 3" gives A 4 rows where 9 are needed, and "two
  // flags" gives formed 2 elements for A's single column.
  kxtest::expect_messages("kxschur_block", cases);
}

}  // namespace
