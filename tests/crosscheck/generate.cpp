#include "generate.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "corpus.h"

namespace kxcross {

namespace {

using kxhost::Array;
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// splitmix64: a small generator whose sequence is fixed by its definition.
// Values are built from its bits with exact operations only (no library
// function that might round differently elsewhere).
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  size_t below(size_t n) { return n == 0 ? 0 : next() % n; }
  bool chance(unsigned percent) { return below(100) < percent; }
  double pick(std::initializer_list<double> values) { return values.begin()[below(values.size())]; }
  // A value and its two neighbours, so each threshold is hit on both sides.
  double near(double x) {
    switch (below(4)) {
      case 0:
        return std::nextafter(x, kInf);
      case 1:
        return std::nextafter(x, -kInf);
      default:
        return x;
    }
  }
  // A double of random mantissa with binary exponent in [lo, hi].
  double magnitude(int lo, int hi) {
    const double mantissa = 1.0 + static_cast<double>(next() >> 12) * 0x1p-52;
    return std::ldexp(mantissa, lo + static_cast<int>(below(static_cast<size_t>(hi - lo + 1))));
  }
  double signed_magnitude(int lo, int hi) { return chance(50) ? magnitude(lo, hi) : -magnitude(lo, hi); }
  double special() { return pick({0.0, -0.0, kNaN, kInf, -kInf, 1e308, 5e-324}); }
  // A data value: mostly moderate, sometimes extreme or special.
  double datum() {
    if (chance(5)) return special();
    if (chance(10)) return signed_magnitude(-600, 600);
    if (chance(15)) return pick({0.0, 1.0, -1.0, 0.5, 2.0, 3.0, 4.0});
    return signed_magnitude(-20, 20);
  }

 private:
  uint64_t state_;
};

std::vector<double> data(Rng &r, size_t count) {
  std::vector<double> v(count);
  for (double &x : v) x = r.datum();
  return v;
}

// A matrix of the given values, dense or sparse.
Array matrix(Rng &r, size_t m, size_t n, const std::vector<double> &values) {
  return r.chance(50) ? kxhost::dense(m, n, values) : kxhost::sparse_from_dense(m, n, values);
}

Array random_matrix(Rng &r, size_t max_dim) {
  const size_t m = r.below(max_dim + 1), n = r.below(max_dim + 1);
  std::vector<double> v = data(r, m * n);
  // Sparse storage needs zeros to leave out.
  for (double &x : v)
    if (r.chance(30)) x = 0.0;
  return matrix(r, m, n, v);
}

Call call_of(const std::string &module, int nlhs) { return Call{module, nlhs, {}}; }

void scalars(Call &c, std::initializer_list<double> values) {
  for (double v : values) c.inputs.push_back(kxhost::scalar(v));
}

// Calls with the wrong counts, so the error paths are compared too.
bool wrong_counts(Rng &r, Call &c, int nrhs, int nlhs) {
  if (!r.chance(3)) return false;
  c.nlhs = r.chance(50) ? nlhs : static_cast<int>(r.below(5));
  const size_t count = r.chance(50) ? static_cast<size_t>(nrhs) + 1 : r.below(static_cast<size_t>(nrhs));
  for (size_t k = 0; k < count; ++k) c.inputs.push_back(kxhost::scalar(r.datum()));
  return true;
}

Call frobenius(Rng &r) {
  Call c = call_of("kxfrobenius", static_cast<int>(r.below(2)));
  if (wrong_counts(r, c, 1, 1)) return c;
  // Magnitudes around the square root of the overflow and underflow limits.
  const size_t m = r.below(7), n = r.below(7);
  std::vector<double> v(m * n);
  const int scale = static_cast<int>(r.pick({0, 500, -500, 511, -537}));
  for (double &x : v)
    x = r.chance(20) ? 0.0 : r.chance(85) ? r.signed_magnitude(scale - 30, scale + 30) : r.datum();
  c.inputs.push_back(matrix(r, m, n, v));
  return c;
}

// A cone of len >= 2 entries on an edge case of the projection: all zero
// (r = |t| = 0), or its head exactly on the boundary |t| = r of the cone or
// of the polar cone, or just off it, with a tail of 4k (and 3k) whose norm
// r is exact. Zeros of both signs fill the rest.
void edge_cone(Rng &r, std::vector<double> &v, size_t len) {
  if (r.chance(30)) {
    for (size_t i = 0; i < len; ++i) v.push_back(r.pick({0.0, -0.0}));
    return;
  }
  const double k = r.pick({1.0, 0.5, 3.0, 1e-3});
  const double norm = (len == 2 ? 4.0 : 5.0) * k;
  v.push_back(r.near(r.pick({norm, -norm})));
  v.push_back(4.0 * k);
  if (len > 2) v.push_back(3.0 * k);
  for (size_t i = 3; i < len; ++i) v.push_back(r.pick({0.0, -0.0}));
}

// A cone block on an edge case now and then, else anywhere.
void cone_block(Rng &r, std::vector<double> &v, size_t size) {
  if (size >= 2 && r.chance(40)) return edge_cone(r, v, size);
  for (size_t i = 0; i < size; ++i) v.push_back(r.datum());
}

Call lorentz(Rng &r) {
  Call c = call_of("kxlorentz", static_cast<int>(r.below(2)));
  if (wrong_counts(r, c, 2, 1)) return c;
  const size_t blocks = r.below(5);
  std::vector<double> dims, v;
  for (size_t k = 0; k < blocks; ++k) {
    const size_t size = static_cast<size_t>(r.pick({0, 1, 2, 3, 3, 4, 6}));
    dims.push_back(static_cast<double>(size) + (r.chance(20) ? 0.75 : 0.0));
    cone_block(r, v, size);
  }
  // Now and then a run of one size long enough to be projected in pairs or
  // in batches, with cones on edge cases among the others; in half of them
  // the heads are made small, so that whole batches lie outside both cones.
  if (r.chance(15)) {
    const size_t size = 2 + r.below(16), count = 8 + r.below(17);
    const bool small_heads = r.chance(50);
    for (size_t k = 0; k < count; ++k) {
      dims.push_back(static_cast<double>(size));
      if (r.chance(10)) {
        edge_cone(r, v, size);
        continue;
      }
      for (size_t i = 0; i < size; ++i)
        v.push_back(i == 0 && small_heads ? std::ldexp(r.datum(), -40) : r.datum());
    }
  }
  c.inputs.push_back(kxhost::row(dims));
  // The blocks fill the first column; a few calls get a row too many.
  const size_t rows = v.size() + (r.chance(5) ? 1 : 0), columns = 1 + r.below(2);
  while (v.size() < rows * columns) v.push_back(r.datum());
  c.inputs.push_back(matrix(r, rows, columns, v));
  return c;
}

Call trisubst(Rng &r) {
  Call c = call_of("kxtrisubst", static_cast<int>(r.below(2)));
  if (wrong_counts(r, c, 2, 1)) return c;
  const size_t n = 1 + r.below(7);
  std::vector<double> R(n * n, 0.0);
  for (size_t j = 0; j < n; ++j) {
    for (size_t i = 0; i < j; ++i)
      if (r.chance(50)) R[j * n + i] = r.datum();
    R[j * n + j] = r.chance(3) ? 0.0 : r.datum();
    // Entries below the diagonal after the first column are allowed and read.
    if (j > 0 && j + 1 < n && r.chance(5)) R[j * n + j + 1] = r.datum();
  }
  if (r.chance(3) && n > 1) R[1] = 1.0;  // not upper triangular
  c.inputs.push_back(kxhost::sparse_from_dense(n, n, R));
  const size_t rows = r.chance(3) ? n + 1 : n, columns = 1 + r.below(2);
  c.inputs.push_back(matrix(r, rows, columns, data(r, rows * columns)));
  return c;
}

// A data argument of a balancing rule whose norm is about `scale`.
Array data_argument(Rng &r, double scale, bool may_be_cell) {
  if (may_be_cell && r.chance(25)) {
    const size_t count = r.below(4);
    std::vector<Array> elements(count);
    for (auto &e : elements)
      if (!r.chance(20)) e = matrix(r, 1, 1, {scale});
    return kxhost::cell(1, count, std::move(elements));
  }
  if (r.chance(60)) return matrix(r, 1, 1, {scale});
  return random_matrix(r, 4);
}

Call balance(Rng &r, const std::string &module) {
  Call c = call_of(module, 3);
  if (wrong_counts(r, c, 10, 3)) return c;
  const double nbal = r.pick({0, 1, 1, 2, 2, 3, 4, 5, 1.7, 2.9, -4, 2147483647.0, kNaN});
  const double iter = r.chance(60)
                          ? 203.0 * static_cast<double>(r.below(110)) - (r.chance(5) ? 406 : 0)
                          : r.pick({20, 21, 60, 61, 20.9, 9947, 9999, 10150, 1, 204, 400, 20097, 3e9, kNaN});
  const double acc1 = r.chance(70) ? r.near(r.pick({0.05, 0.01, 0.5, 0.1, -1.0})) : r.datum();
  const double acc2 = r.chance(70) ? r.near(r.pick({0.2, -0.2, 0.05, -0.05, 0.5, 0.19})) : r.datum();
  scalars(c, {nbal, iter, acc1, acc2});
  // Group norms whose ratio lies at the thresholds 4 and 1.2, or anywhere.
  const double g2 = r.chance(80) ? r.magnitude(-10, 10) : r.special();
  const double ratio = r.pick({4.0, 1.2, 6.0 / 5.0, 1.3, 5.0, 0.25, 1.0 / 1.2, 0.0, 1.0});
  const double g1 = r.near(g2 * ratio);
  const bool swap = r.chance(50);
  const double x5 = swap ? g2 : g1, x6 = swap ? g1 : g2;
  c.inputs.push_back(data_argument(r, x5, true));
  c.inputs.push_back(data_argument(r, x6, true));
  for (int k = 0; k < 3; ++k) c.inputs.push_back(data_argument(r, x6 * r.pick({0.5, 1.0, 0.0}), true));
  c.inputs.push_back(data_argument(r, x5 * r.pick({0.5, 1.0, 0.0}), false));
  return c;
}

double sigma(Rng &r) {
  if (r.chance(30))
    return r.near(r.pick({9000, 20000, 0.0005, 1e-3, 1e-4, 1e4, 1e6, 9e5, 800, 1000, 500, 2500}));
  if (r.chance(5)) return r.special();
  return r.magnitude(-14, 20);
}

std::vector<double> samples(Rng &r) {
  const size_t count = r.pick({0, 1, 11, 12, 20, 23, 24, 30, 5});
  const double center =
      r.near(r.pick({0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 1.0, 2.0, 2.5, 10.0 / 3.0, 5.0, 10.0, 20.0}));
  std::vector<double> v(count);
  for (double &x : v) x = r.chance(70) ? center : r.chance(90) ? r.near(r.pick({1.0, 4.0, 0.5})) : r.datum();
  return v;
}

Call penalty_adapt(Rng &r, const std::string &module, bool phase) {
  Call c = call_of(module, 3);
  const int nrhs = phase ? 8 : 7;
  if (wrong_counts(r, c, nrhs, 3)) return c;
  const double iter = r.chance(70)
                          ? r.pick({0,   1,   1.5, 3,   6,   25,  27,   30,   36,   50,   108, 120, 125,
                                    250, 275, 300, 500, 550, 600, 2500, 2550, 2600, 3000, -3,  -25})
                          : static_cast<double>(r.below(3200));
  scalars(c,
          {sigma(r), static_cast<double>(r.below(9)), static_cast<double>(r.below(9)), iter,
           r.near(r.pick({1.0, 0.9, 0.5, 2.0, kNaN})), r.near(r.pick({0.05, 10, 5, 2, 0.5, 12, 1, kNaN}))});
  const std::vector<double> x = samples(r);
  c.inputs.push_back(r.chance(50) ? kxhost::row(x) : kxhost::column(x));
  if (phase) scalars(c, {r.pick({0, 1, 1.9, 2, 3, kNaN})});
  return c;
}

Call inner_adapt(Rng &r) {
  Call c = call_of("kxnewton_inner_penalty_adapt", 3);
  if (wrong_counts(r, c, 7, 3)) return c;
  const double a = r.chance(80) ? r.magnitude(-8, 8) : r.special();
  const double b = r.near(a * r.pick({2.0, 1.3, 0.5, 0.25, 2.6, 1.0, 3.0}));
  const double iter =
      r.chance(60) ? 5.0 * static_cast<double>(r.below(40)) - 20 : r.pick({7, 9.9, 1, 3e10, kNaN});
  scalars(c, {sigma(r), static_cast<double>(r.below(9)), static_cast<double>(r.below(9)), iter,
              r.chance(50) ? a : b, r.chance(50) ? b : a});
  const double reference = r.chance(70) ? r.near(a / 0.7) : r.datum();
  c.inputs.push_back(kxhost::row({reference, r.datum()}));
  return c;
}

double restart_ratio(Rng &r) {
  return r.chance(80) ? r.near(r.pick({5.0, 2.0, 0.2, 0.5, 1.0, 10.0, 0.1})) : r.datum();
}

Call split_restart(Rng &r) {
  Call c = call_of("kxnewton_split_penalty_restart", 1);
  if (wrong_counts(r, c, 2, 1)) return c;
  scalars(c, {sigma(r), restart_ratio(r)});
  return c;
}

Call inner_restart(Rng &r) {
  Call c = call_of("kxnewton_inner_penalty_restart", 1);
  if (wrong_counts(r, c, 4, 1)) return c;
  const double regime = r.near(r.pick({-1.0, 1.0, 2.0, 0.0, 1.5, -5.0, 3.0, kNaN}));
  const double level = r.near(r.pick({10.0, 5.0, 2.0, 12.0, 0.0, kNaN}));
  scalars(c, {sigma(r), restart_ratio(r), regime});
  c.inputs.push_back(kxhost::row({level, r.datum()}));
  return c;
}

Call one_call(Rng &r, const std::string &module) {
  if (module == "kxfrobenius") return frobenius(r);
  if (module == "kxlorentz") return lorentz(r);
  if (module == "kxtrisubst") return trisubst(r);
  if (module == "kxnewton_balance" || module == "kxsplit_balance") return balance(r, module);
  if (module == "kxnewton_split_penalty_adapt") return penalty_adapt(r, module, true);
  if (module == "kxsplit_penalty_adapt") return penalty_adapt(r, module, false);
  if (module == "kxnewton_inner_penalty_adapt") return inner_adapt(r);
  if (module == "kxnewton_split_penalty_restart") return split_restart(r);
  if (module == "kxnewton_inner_penalty_restart") return inner_restart(r);
  throw std::invalid_argument("no calls of " + module + " are generated (tests/crosscheck/generate.cpp)");
}

}  // namespace

void generate(std::ostream &out, uint64_t seed, size_t per_module, const std::vector<std::string> &modules) {
  Rng r(seed);
  for (const std::string &module : modules)
    for (size_t k = 0; k < per_module; ++k) out << write_call(one_call(r, module)) << '\n';
}

}  // namespace kxcross
