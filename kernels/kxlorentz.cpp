// y = kxlorentz(dims, v): the projection of the first column of v onto the
// product of second-order cones whose sizes dims gives, block after block.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "kx_mex.h"
#include "lorentz_lanes.h"

namespace {

constexpr const char *kLabel = "kxlorentz";
enum { IN_DIMS = 0, IN_V };
enum { OUT_Y = 0 };

// Cones of up to kLargestShort entries are projected without a branch on
// where each lies; each larger cone pays one branch on its case, then a
// plain loop scales, copies or clears its tail. Past five entries the branch
// costs less than picking every entry, even where the cases mix. Runs of
// cones of up to kLargestUnrolled entries get code made for their size.
// Where the processor has two-lane registers, lorentz_lanes.h takes runs of
// cones first, with its own limit for short ones.
constexpr int64_t kLargestShort = 5;
constexpr int64_t kLargestUnrolled = 8;
// Long cones are summed this many side by side: their chains of additions
// are independent, so the processor overlaps them.
constexpr int kChains = 4;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Plain sizes, from +0 up to below 2^53, are whole numbers or fractions
// that truncate exactly. Their bit patterns, read as unsigned integers, are
// those below the bits of 2^53: their sign bit is clear, and finite
// non-negative doubles are ordered as their bits. One integer comparison
// then tells a plain size from every other (-0, negative, NaN, Inf, large).
constexpr uint64_t kPlainBits = 0x4340000000000000;  // the bits of 2^53
// A running sum below this cannot overflow by adding a plain size.
constexpr int64_t kPlainSum = INT64_MAX - (int64_t{1} << 53);

// The bits of a double and back. Plain sizes are told by their bits, and
// results are picked by bit masks, never by arithmetic: a copied entry
// keeps its bits (NaN payloads and -0 included) and a cleared one is +0.
uint64_t bits_of(double x) {
  uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

double double_of(uint64_t b) {
  double x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

// n = the sum of the block sizes, each truncated toward zero; *negative
// tells whether any size is below zero. Returns false when a running sum
// leaves the 64-bit range: no vector has that length, and a wrapped sum
// could pass for a valid one. Plain sizes (the usual ones) take a short
// path that needs neither check.
bool sum_sizes(const double *dims, int64_t count, int64_t *n, bool *negative) {
  int64_t sum = 0;
  bool below = false;
  for (int64_t k = 0; k < count; ++k) {
    const double d = dims[k];
    if (bits_of(d) < kPlainBits && sum < kPlainSum) {
      sum += static_cast<int64_t>(d);
      continue;
    }
    const int64_t size = kx::truncate_i64(d);
    const bool overflows = size >= 0 ? sum > INT64_MAX - size : sum < INT64_MIN - size;
    if (overflows) return false;
    sum += size;
    below = below || size < 0;
  }
  *n = sum;
  *negative = below;
  return true;
}

// Column 0 of a sparse matrix written densely into the zero-filled full.
void expand_first_column(const mwIndex *jc, const mwIndex *ir, const double *pr, double *full) {
  for (mwIndex p = jc[0]; p < jc[1]; ++p) full[ir[p]] = pr[p];
}

// All ones when c holds, all zeros otherwise.
uint64_t mask_if(bool c) { return uint64_t{0} - static_cast<uint64_t>(c); }

// A cone with head t and tail norm r lies outside both the cone and its
// polar when r > |t|; it then goes to the head a = (t + r)·0.5 (the sum
// first) and its tail is multiplied by the one rounded factor f = a / r.
// Both are computed whatever the case, and only used outside.
bool outside(double t, double r, double *a, double *f) {
  *a = (t + r) * 0.5;
  *f = *a / r;
  return r > std::fabs(t);
}

// The case of a cone whose sum of squares overflowed to Inf (a tail norm
// above about 1.3e154). With every tail entry finite the cone is taken in
// units of the largest tail magnitude m: its squares summed again over
// x / m, its head t / m, and the head found in those units multiplied back
// by m; every step stays finite. A tail holding an infinite entry keeps
// r = Inf, as summed.
bool outside_overflowed(const double *x, int64_t len, double *a, double *f) {
  double m = 0.0;
  for (int64_t i = 1; i < len; ++i) m = std::fmax(m, std::fabs(x[i]));
  if (m == kInf) return outside(x[0], kInf, a, f);
  double ss = 0.0;
  for (int64_t i = 1; i < len; ++i) {
    const double q = x[i] / m;
    ss = ss + q * q;
  }
  const bool out = outside(x[0] / m, std::sqrt(ss), a, f);
  *a = *a * m;
  return out;
}

// The sum of squares of a cone's tail x[1 … len-1], in storage order.
double sum_squares(const double *x, int64_t len) {
  double ss = 0.0;
  for (int64_t i = 1; i < len; ++i) ss = ss + x[i] * x[i];
  return ss;
}

// The case of a cone and its head and factor (see outside), from its sum of
// squares ss. An overflowed sum (rare, and a predictable branch) is taken
// again in units of the tail's largest magnitude.
inline bool decide(const double *x, int64_t len, double ss, double *a, double *f) {
  return ss == kInf ? outside_overflowed(x, len, a, f) : outside(x[0], std::sqrt(ss), a, f);
}

// scaled where the scale mask is set, kept where the copy mask is set, +0
// where neither is.
double pick(double scaled, double kept, uint64_t scale, uint64_t copy) {
  return double_of((bits_of(scaled) & scale) | (bits_of(kept) & copy));
}

// Projects count cones of len ≥ 2 entries each, back to back, without a
// branch on where each lies: every cone gets its head a, its factor f and
// two masks, and each entry is picked: scaled outside both cones, copied in
// the cone (t ≥ 0, a -0 head included), cleared in the polar cone and for
// a NaN head. Len > 0 fixes len at compile time.
template <int64_t Len>
void project_short_cones(const double *u, double *y, int64_t len, int64_t count) {
  if (Len > 0) len = Len;
  for (int64_t c = 0; c < count; ++c, u += len, y += len) {
    double a, f;
    const double t = u[0];
    const uint64_t scale = mask_if(decide(u, len, sum_squares(u, len), &a, &f));
    const uint64_t copy = ~scale & mask_if(t >= 0);  // no &&: it would branch on the case
    y[0] = pick(a, t, scale, copy);
    for (int64_t i = 1; i < len; ++i) y[i] = pick(u[i] * f, u[i], scale, copy);
  }
}

// The tail scaled by f, four entries a step, each loaded into a named
// variable before any is stored: the compiler may then use vector
// instructions whether or not x and y overlap.
void scale_tail(const double *x, double *y, int64_t len, double f) {
  int64_t i = 0;
  for (; i + 4 <= len; i += 4) {
    const double w0 = x[i], w1 = x[i + 1], w2 = x[i + 2], w3 = x[i + 3];
    y[i] = w0 * f;
    y[i + 1] = w1 * f;
    y[i + 2] = w2 * f;
    y[i + 3] = w3 * f;
  }
  for (; i < len; ++i) y[i] = x[i] * f;
}

// One long cone from its sum of squares: a branch on its case, then a plain
// loop over the tail.
void project_long_cone(const double *x, double *y, int64_t len, double ss) {
  double a, f;
  const size_t bytes = static_cast<size_t>(len) * sizeof(double);
  if (decide(x, len, ss, &a, &f)) {
    y[0] = a;
    scale_tail(x + 1, y + 1, len - 1, f);
  } else if (x[0] >= 0) {
    std::memcpy(y, x, bytes);
  } else {
    std::memset(y, 0, bytes);  // all bits zero: +0
  }
}

// Long cones, kChains at a time: the sums of squares of their tails, each
// in storage order, as interleaved chains in named variables (the compiler
// keeps them in registers). Then the rest one by one.
void project_long_cones(const double *u, double *y, int64_t len, int64_t count) {
  static_assert(kChains == 4, "four named chains");
  int64_t c = 0;
  for (; c + kChains <= count; c += kChains) {
    const double *u0 = u + c * len, *u1 = u0 + len, *u2 = u1 + len, *u3 = u2 + len;
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    for (int64_t i = 1; i < len; ++i) {
      s0 = s0 + u0[i] * u0[i];
      s1 = s1 + u1[i] * u1[i];
      s2 = s2 + u2[i] * u2[i];
      s3 = s3 + u3[i] * u3[i];
    }
    double *y0 = y + c * len;
    project_long_cone(u0, y0, len, s0);
    project_long_cone(u1, y0 + len, len, s1);
    project_long_cone(u2, y0 + 2 * len, len, s2);
    project_long_cone(u3, y0 + 3 * len, len, s3);
  }
  for (; c < count; ++c) project_long_cone(u + c * len, y + c * len, len, sum_squares(u + c * len, len));
}

// A run of count cones of len ≥ 2 entries each (Len > 0: len == Len). Where
// the processor has two-lane registers (lorentz_lanes.h), they take the
// cones they can from the start of the run; the rest go one by one.
template <int64_t Len>
void project_cones(const double *u, double *y, int64_t len, int64_t count) {
  int64_t done = 0;
#if KX_LORENTZ_LANES
  done = kxlanes::project_cones<Len, project_short_cones<Len>, project_long_cone>(u, y, len, count);
#endif
  u += done * len;
  y += done * len;
  if (len <= kLargestShort)
    project_short_cones<Len>(u, y, len, count - done);
  else
    project_long_cones(u, y, len, count - done);
}

// Cones of one entry are half-lines: the tail is empty, r = +0, so an entry
// stays when it is ≥ 0 (-0 included) and is cleared otherwise (NaN too).
void project_half_lines(const double *u, double *y, int64_t count) {
  for (int64_t i = 0; i < count; ++i) y[i] = double_of(bits_of(u[i]) & mask_if(u[i] >= 0));
}

// count cones of len entries each, back to back.
void project_run(const double *u, double *y, int64_t len, int64_t count) {
  static_assert(kLargestUnrolled == 8, "one case per unrolled size");
  switch (len) {
    case 0:
      return;
    case 1:
      return project_half_lines(u, y, count);
    case 2:
      return project_cones<2>(u, y, len, count);
    case 3:
      return project_cones<3>(u, y, len, count);
    case 4:
      return project_cones<4>(u, y, len, count);
    case 5:
      return project_cones<5>(u, y, len, count);
    case 6:
      return project_cones<6>(u, y, len, count);
    case 7:
      return project_cones<7>(u, y, len, count);
    case 8:
      return project_cones<8>(u, y, len, count);
    default:
      return project_cones<0>(u, y, len, count);
  }
}

// How many of the count ≥ 1 sizes at dims, from the first on, equal the
// first.
int64_t run_length(const double *dims, int64_t count) {
  int64_t run = 1;
  while (run < count && dims[run] == dims[0]) ++run;
  return run;
}

// Every block in order, a run of blocks of one size at a time. The sizes
// were checked: none is negative and they add up to the length of u and y.
void project(const double *dims, int64_t count, const double *u, double *y) {
  int64_t k = 0;
  while (k < count) {
    const int64_t run = run_length(dims + k, count - k);
    const int64_t len = kx::truncate_i64(dims[k]);
    project_run(u, y, len, run);
    u += len * run;
    y += len * run;
    k += run;
  }
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs != 2) mexErrMsgTxt("kxlorentz: requires 2 input arguments.");
  if (nlhs > 1) mexErrMsgTxt("kxlorentz: requires 1 output argument.");

  // The sizes are the first K values of dims, K its column count.
  const mxArray *dims = prhs[IN_DIMS];
  kx::require_real_double(dims, kLabel, "dims");
  if (mxIsSparse(dims)) kx::fail(kLabel, "dims must not be sparse.");
  const int64_t count = static_cast<int64_t>(mxGetN(dims));
  if (mxGetN(dims) > 0 && mxGetM(dims) == 0) kx::fail(kLabel, "dims must hold one size per column.");

  int64_t n = 0;
  bool negative = false;
  const bool summed = sum_sizes(mxGetPr(dims), count, &n, &negative);
  const mxArray *v = prhs[IN_V];
  if (!summed || n < 0 || static_cast<uint64_t>(n) != mxGetM(v))
    mexErrMsgTxt("kxlorentz: dim not compatible.");  // verbatim (kx_mex.h)
  // With no negative size no block ends before it starts, so every block
  // lies inside 0 … n-1.
  if (negative) kx::fail(kLabel, "block sizes must not be negative.");
  kx::require_real_double(v, kLabel, "v");
  if (n > 0 && mxGetN(v) == 0) kx::fail(kLabel, "v has no column.");

  const double *u = mxGetPr(v);
  if (mxIsSparse(v) && n > 0) {
    double *full = static_cast<double *>(mxCalloc(static_cast<size_t>(n), sizeof(double)));
    expand_first_column(mxGetJc(v), mxGetIr(v), mxGetPr(v), full);
    u = full;
  }

  // Every entry of y is written by the projection, so it is created without
  // being filled first. Slot 0 is filled even when no output was requested:
  // it becomes ans.
  plhs[OUT_Y] = mxCreateUninitNumericMatrix(static_cast<size_t>(n), 1, mxDOUBLE_CLASS, mxREAL);
  project(mxGetPr(dims), count, u, mxGetPr(plhs[OUT_Y]));
}
