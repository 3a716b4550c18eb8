// y = kxlorentz(dims, v): the projection of the first column of v onto the
// product of second-order cones whose sizes dims gives, block after block.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "kx_mex.h"

// Every x86-64 processor has SSE2: there pairs of short cones share its
// two-lane registers. Elsewhere the portable loop alone runs; the cross-build
// check compares the two bit for bit.
#if defined(__SSE2__) || defined(_M_X64)
#define KX_LORENTZ_PAIRS 1
#include <emmintrin.h>
#endif

namespace {

constexpr const char *kLabel = "kxlorentz";
enum { IN_DIMS = 0, IN_V };
enum { OUT_Y = 0 };

// Cones of up to kLargestShort entries are projected without a branch on
// where each lies, those of up to kLargestUnrolled by code made for their
// size. Each larger cone pays one branch on its case, then a plain loop
// scales, copies or clears its tail. With two-lane registers, runs of cones
// of up to kLargestPaired entries go two at a time, longer short cones in
// batches of kChains.
constexpr int64_t kLargestUnrolled = 8;
constexpr int64_t kLargestShort = 16;
constexpr int64_t kLargestPaired = 6;
// Batches of short cones and long cones are summed this many side by side:
// their chains of additions are independent, so the processor overlaps them
// (two per register where it has two lanes).
#ifdef KX_LORENTZ_PAIRS
constexpr int kChains = 8;
#else
constexpr int kChains = 4;
#endif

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

#ifdef KX_LORENTZ_PAIRS
// The values at p and q as lanes 0 and 1, and back.
__m128d load_lanes(const double *p, const double *q) { return _mm_loadh_pd(_mm_load_sd(p), q); }

void store_lanes(double *p, double *q, __m128d v) {
  _mm_storel_pd(p, v);
  _mm_storeh_pd(q, v);
}

// scaled where the lanes of scale are set, kept where those of copy are,
// +0 where neither is.
__m128d pick_lanes(__m128d scaled, __m128d kept, __m128d scale, __m128d copy) {
  return _mm_or_pd(_mm_and_pd(scale, scaled), _mm_and_pd(copy, kept));
}

#endif

// The sums of squares of kChains tails (cones of len entries back to back
// at u), each in storage order, the chains interleaved and held in named
// variables, which the compiler keeps in registers.
#ifdef KX_LORENTZ_PAIRS
template <int64_t Len>
void sum_chains(const double *u, int64_t len, double *ss) {
  if (Len > 0) len = Len;
  static_assert(kChains == 8, "four registers of two chains");
  const double *u1 = u + len, *u2 = u1 + len, *u3 = u2 + len, *u4 = u3 + len, *u5 = u4 + len, *u6 = u5 + len,
               *u7 = u6 + len;
  __m128d s01 = _mm_setzero_pd(), s23 = s01, s45 = s01, s67 = s01;
  for (int64_t i = 1; i < len; ++i) {
    const __m128d x01 = load_lanes(u + i, u1 + i), x23 = load_lanes(u2 + i, u3 + i);
    const __m128d x45 = load_lanes(u4 + i, u5 + i), x67 = load_lanes(u6 + i, u7 + i);
    s01 = _mm_add_pd(s01, _mm_mul_pd(x01, x01));
    s23 = _mm_add_pd(s23, _mm_mul_pd(x23, x23));
    s45 = _mm_add_pd(s45, _mm_mul_pd(x45, x45));
    s67 = _mm_add_pd(s67, _mm_mul_pd(x67, x67));
  }
  _mm_storeu_pd(ss, s01);
  _mm_storeu_pd(ss + 2, s23);
  _mm_storeu_pd(ss + 4, s45);
  _mm_storeu_pd(ss + 6, s67);
}
#else
template <int64_t Len>
void sum_chains(const double *u, int64_t len, double *ss) {
  if (Len > 0) len = Len;
  static_assert(kChains == 4, "four named chains");
  const double *u1 = u + len, *u2 = u1 + len, *u3 = u2 + len;
  double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
  for (int64_t i = 1; i < len; ++i) {
    s0 = s0 + u[i] * u[i];
    s1 = s1 + u1[i] * u1[i];
    s2 = s2 + u2[i] * u2[i];
    s3 = s3 + u3[i] * u3[i];
  }
  ss[0] = s0;
  ss[1] = s1;
  ss[2] = s2;
  ss[3] = s3;
}
#endif

#ifdef KX_LORENTZ_PAIRS
// The tail x[1 … len-1] of one cone picked into y, f, scale and copy the
// same in both lanes: two entries a step, then the odd one.
template <int64_t Len>
void pick_tail(const double *x, double *y, int64_t len, __m128d f, __m128d scale, __m128d copy) {
  if (Len > 0) len = Len;
  int64_t i = 1;
  for (; i + 2 <= len; i += 2) {
    const __m128d v = _mm_loadu_pd(x + i);
    _mm_storeu_pd(y + i, pick_lanes(_mm_mul_pd(v, f), v, scale, copy));
  }
  if (i < len) {
    const __m128d v = _mm_load_sd(x + i);
    _mm_store_sd(y + i, pick_lanes(_mm_mul_pd(v, f), v, scale, copy));
  }
}

// The tail x[1 … len-1] of one cone scaled by f (the same in both lanes)
// into y: two entries a step, then the odd one.
template <int64_t Len>
void scale_lane_tail(const double *x, double *y, int64_t len, __m128d f) {
  if (Len > 0) len = Len;
  int64_t i = 1;
  for (; i + 2 <= len; i += 2) _mm_storeu_pd(y + i, _mm_mul_pd(_mm_loadu_pd(x + i), f));
  if (i < len) _mm_store_sd(y + i, _mm_mul_pd(_mm_load_sd(x + i), f));
}

// The head a = (t + r)·0.5 of a cone outside both cones, lane by lane.
__m128d head_lanes(__m128d t, __m128d r) { return _mm_mul_pd(_mm_add_pd(t, r), _mm_set1_pd(0.5)); }

// Lane by lane, all ones where the cone lies outside both cones: r > |t|
// (false for NaN, as the scalar comparison).
__m128d outside_lanes(__m128d t, __m128d r) { return _mm_cmpgt_pd(r, _mm_andnot_pd(_mm_set1_pd(-0.0), t)); }

// Whether either lane's sum of squares overflowed to Inf.
bool any_overflowed(__m128d ss) { return _mm_movemask_pd(_mm_cmpeq_pd(ss, _mm_set1_pd(kInf))) != 0; }

// A cone's factor and masks (see project_short_cones), one cone per lane.
struct LanePicks {
  __m128d f, scale, copy;
};

// The two cones at u and u + len with tail norms r, lane by lane as
// outside() and project_short_cones: their heads picked into y and
// y + len, their factors and masks returned for their tails.
LanePicks pick_heads(const double *u, double *y, int64_t len, __m128d r) {
  const __m128d t = load_lanes(u, u + len);
  const __m128d a = head_lanes(t, r), f = _mm_div_pd(a, r);
  const __m128d scale = outside_lanes(t, r);
  const __m128d copy = _mm_andnot_pd(scale, _mm_cmpge_pd(t, _mm_setzero_pd()));
  store_lanes(y, y + len, pick_lanes(a, t, scale, copy));
  return {f, scale, copy};
}

// project_short_cones on the two cones at u and u + len, one per lane of
// their sums of squares ss and tail norms r: the same operations in the
// same order, each correctly rounded in either lane, and the same picks
// through the comparison masks (false for NaN, as the comparisons there).
// Each cone's factor and masks are then spread over both lanes for its
// tail. A pair with an overflowed sum goes to the portable loop.
template <int64_t Len>
void project_lane_pair(const double *u, double *y, int64_t len, __m128d ss, __m128d r) {
  if (Len > 0) len = Len;
  if (any_overflowed(ss)) return project_short_cones<Len>(u, y, len, 2);
  const LanePicks p = pick_heads(u, y, len, r);
  pick_tail<Len>(u, y, len, _mm_unpacklo_pd(p.f, p.f), _mm_unpacklo_pd(p.scale, p.scale),
                 _mm_unpacklo_pd(p.copy, p.copy));
  pick_tail<Len>(u + len, y + len, len, _mm_unpackhi_pd(p.f, p.f), _mm_unpackhi_pd(p.scale, p.scale),
                 _mm_unpackhi_pd(p.copy, p.copy));
}

// The two cones at u and u + len when both lie outside both cones, with
// tail norms r: project_lane_pair with nothing to pick.
template <int64_t Len>
void scale_lane_pair(const double *u, double *y, int64_t len, __m128d r) {
  if (Len > 0) len = Len;
  const __m128d a = head_lanes(load_lanes(u, u + len), r), f = _mm_div_pd(a, r);
  store_lanes(y, y + len, a);
  scale_lane_tail<Len>(u, y, len, _mm_unpacklo_pd(f, f));
  scale_lane_tail<Len>(u + len, y + len, len, _mm_unpackhi_pd(f, f));
}

// The tail norms r of kChains cones (len entries each, back to back at u)
// from their sums of squares ss; true when every one lies outside both
// cones (r > |t|) with a finite sum.
bool all_outside(const double *u, int64_t len, const double *ss, double *r) {
  const __m128d inf = _mm_set1_pd(kInf);
  __m128d outside = _mm_cmpeq_pd(inf, inf);  // all ones
  for (int k = 0; k < kChains; k += 2) {
    const __m128d s = _mm_loadu_pd(ss + k), rk = _mm_sqrt_pd(s);
    const __m128d t = load_lanes(u + k * len, u + (k + 1) * len);
    outside = _mm_and_pd(outside, _mm_andnot_pd(_mm_cmpeq_pd(s, inf), outside_lanes(t, rk)));
    _mm_storeu_pd(r + k, rk);
  }
  return _mm_movemask_pd(outside) == 3;
}

// kChains cones at a time: their sums of squares side by side, then two by
// two, each pair's square roots and divisions overlapping the next pair's.
// A batch lying wholly outside both cones (for cones of this size, the
// usual case when heads and tails are alike in scale) is scaled with
// nothing to pick: one branch per batch, not per cone. Returns the number
// of cones projected (count rounded down to a multiple of kChains).
template <int64_t Len>
int64_t project_short_batches(const double *u, double *y, int64_t len, int64_t count) {
  if (Len > 0) len = Len;
  const int64_t batches = count / kChains;
  for (int64_t b = 0; b < batches; ++b, u += kChains * len, y += kChains * len) {
    double ss[kChains], r[kChains];
    sum_chains<Len>(u, len, ss);
    if (all_outside(u, len, ss, r)) {
      for (int k = 0; k < kChains; k += 2)
        scale_lane_pair<Len>(u + k * len, y + k * len, len, _mm_loadu_pd(r + k));
    } else {
      for (int k = 0; k < kChains; k += 2)
        project_lane_pair<Len>(u + k * len, y + k * len, len, _mm_loadu_pd(ss + k), _mm_loadu_pd(r + k));
    }
  }
  return batches * kChains;
}

// The shortest cones two at a time, one per lane, each entry picked as it
// is loaded: the same operations in the same order as project_lane_pair.
// Their batches seldom lie wholly outside both cones, and spreading each
// cone's factor and masks over both lanes costs more than it saves on
// tails this short. Returns the number of cones projected (count rounded
// down to even).
template <int64_t Len>
int64_t project_short_pairs(const double *u, double *y, int64_t len, int64_t count) {
  if (Len > 0) len = Len;
  const int64_t pairs = count / 2;
  for (int64_t p = 0; p < pairs; ++p, u += 2 * len, y += 2 * len) {
    __m128d ss = _mm_setzero_pd();
    for (int64_t i = 1; i < len; ++i) {
      const __m128d x = load_lanes(u + i, u + len + i);
      ss = _mm_add_pd(ss, _mm_mul_pd(x, x));
    }
    if (any_overflowed(ss)) {
      project_short_cones<Len>(u, y, len, 2);
      continue;
    }
    const LanePicks picks = pick_heads(u, y, len, _mm_sqrt_pd(ss));
    for (int64_t i = 1; i < len; ++i) {
      const __m128d x = load_lanes(u + i, u + len + i);
      store_lanes(y + i, y + len + i, pick_lanes(_mm_mul_pd(x, picks.f), x, picks.scale, picks.copy));
    }
  }
  return 2 * pairs;
}
#endif

// A run of count short cones of len entries (Len > 0: len == Len): pairs or
// batches where the processor has two-lane registers, then the rest one by
// one.
template <int64_t Len>
void project_short_run(const double *u, double *y, int64_t len, int64_t count) {
  int64_t done = 0;
#ifdef KX_LORENTZ_PAIRS
  if (len <= kLargestPaired)
    done = project_short_pairs<Len>(u, y, len, count);
  else
    done = project_short_batches<Len>(u, y, len, count);
#endif
  project_short_cones<Len>(u + done * len, y + done * len, len, count - done);
}

// The tail scaled by f. With two-lane registers two entries a step;
// otherwise fixed-size steps, loaded before stored, so the compiler may use
// vector instructions whether or not x and y overlap.
void scale_tail(const double *x, double *y, int64_t len, double f) {
  int64_t i = 0;
#ifdef KX_LORENTZ_PAIRS
  const __m128d ff = _mm_set1_pd(f);
  for (; i + 2 <= len; i += 2) _mm_storeu_pd(y + i, _mm_mul_pd(_mm_loadu_pd(x + i), ff));
#else
  constexpr int kStep = 8;
  for (; i + kStep <= len; i += kStep) {
    double w[kStep];
    for (int j = 0; j < kStep; ++j) w[j] = x[i + j];
    for (int j = 0; j < kStep; ++j) y[i + j] = w[j] * f;
  }
#endif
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

// Long cones, kChains at a time, then the rest one by one.
void project_long_cones(const double *u, double *y, int64_t len, int64_t count) {
  int64_t c = 0;
  for (; c + kChains <= count; c += kChains) {
    double ss[kChains];
    sum_chains<0>(u + c * len, len, ss);
    for (int k = 0; k < kChains; ++k) project_long_cone(u + (c + k) * len, y + (c + k) * len, len, ss[k]);
  }
  for (; c < count; ++c) project_long_cone(u + c * len, y + c * len, len, sum_squares(u + c * len, len));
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
      return project_short_run<2>(u, y, len, count);
    case 3:
      return project_short_run<3>(u, y, len, count);
    case 4:
      return project_short_run<4>(u, y, len, count);
    case 5:
      return project_short_run<5>(u, y, len, count);
    case 6:
      return project_short_run<6>(u, y, len, count);
    case 7:
      return project_short_run<7>(u, y, len, count);
    case 8:
      return project_short_run<8>(u, y, len, count);
    default:
      if (len <= kLargestShort) return project_short_run<0>(u, y, len, count);
      return project_long_cones(u, y, len, count);
  }
}

// How many of the count >= 1 sizes at dims, from the first on, equal the
// first. With two-lane registers four are compared a step, with one branch.
int64_t run_length(const double *dims, int64_t count) {
  const double size = dims[0];
  int64_t run = 1;
#ifdef KX_LORENTZ_PAIRS
  const __m128d s = _mm_set1_pd(size);
  for (; run + 4 <= count; run += 4) {
    const __m128d lo = _mm_cmpeq_pd(_mm_loadu_pd(dims + run), s),
                  hi = _mm_cmpeq_pd(_mm_loadu_pd(dims + run + 2), s);
    if (_mm_movemask_pd(_mm_and_pd(lo, hi)) != 3) break;
  }
#endif
  while (run < count && dims[run] == size) ++run;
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
    mexErrMsgTxt("kxlorentz: dim not compatible.");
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
