// kxlorentz's runs of cones in SSE2's two-lane registers, which every x86-64
// processor has: cones of up to kLargestPaired entries two at a time, one
// per lane, longer short cones kChains at a time, and the sums of squares of
// long cones kChains at a time. Each lane does the operations of
// kxlorentz.cpp's portable path in the same order, each correctly rounded,
// and picks its results through comparison masks that are false for NaN as
// the portable comparisons are: the results are the same bits (the
// cross-build check compares the two paths). KX_LORENTZ_LANES tells
// kxlorentz.cpp whether this layer exists; KX_PORTABLE builds without it.
#pragma once

#if (defined(__SSE2__) || defined(_M_X64)) && !defined(KX_PORTABLE)
#define KX_LORENTZ_LANES 1

#include <emmintrin.h>

#include <cstdint>
#include <limits>

namespace kxlanes {

// Cones of up to kLargestShort entries are projected here without a branch
// on where each lies, those of up to kLargestPaired entries two at a time,
// the others kChains at a time. Longer ones branch on their case: where the
// cases mix, that costs less than picking every entry. What a run leaves
// over goes the portable way.
constexpr int64_t kLargestShort = 16;
constexpr int64_t kLargestPaired = 6;
// Batches are summed this many side by side, two chains per register: their
// chains of additions are independent, so the processor overlaps them.
constexpr int kChains = 8;

// The portable path's projection of count cones of len entries one by one,
// where a pair's sum of squares overflowed.
using ConesOneByOne = void (*)(const double *u, double *y, int64_t len, int64_t count);
// The portable path's projection of one long cone from its sum of squares.
using LongCone = void (*)(const double *x, double *y, int64_t len, double ss);

// The values at p and q as lanes 0 and 1, and back.
inline __m128d load_lanes(const double *p, const double *q) { return _mm_loadh_pd(_mm_load_sd(p), q); }

inline void store_lanes(double *p, double *q, __m128d v) {
  _mm_storel_pd(p, v);
  _mm_storeh_pd(q, v);
}

// scaled where the lanes of scale are set, kept where those of copy are,
// +0 where neither is.
inline __m128d pick_lanes(__m128d scaled, __m128d kept, __m128d scale, __m128d copy) {
  return _mm_or_pd(_mm_and_pd(scale, scaled), _mm_and_pd(copy, kept));
}

// The head a = (t + r)·0.5 of a cone outside both cones, lane by lane.
inline __m128d head_lanes(__m128d t, __m128d r) { return _mm_mul_pd(_mm_add_pd(t, r), _mm_set1_pd(0.5)); }

// Lane by lane, all ones where the cone lies outside both cones: r > |t|
// (false for NaN, as the scalar comparison).
inline __m128d outside_lanes(__m128d t, __m128d r) {
  return _mm_cmpgt_pd(r, _mm_andnot_pd(_mm_set1_pd(-0.0), t));
}

// Whether either lane's sum of squares overflowed to Inf.
inline bool any_overflowed(__m128d ss) {
  return _mm_movemask_pd(_mm_cmpeq_pd(ss, _mm_set1_pd(std::numeric_limits<double>::infinity()))) != 0;
}

// A cone's factor and masks, one cone per lane: scaled outside both cones,
// copied in the cone (t ≥ 0, a -0 head included), cleared in the polar
// cone and for a NaN head.
struct LanePicks {
  __m128d f, scale, copy;
};

// The two cones at u and u + len with tail norms r: their heads picked into
// y and y + len, their factors and masks returned for their tails.
inline LanePicks pick_heads(const double *u, double *y, int64_t len, __m128d r) {
  const __m128d t = load_lanes(u, u + len);
  const __m128d a = head_lanes(t, r), f = _mm_div_pd(a, r);
  const __m128d scale = outside_lanes(t, r);
  const __m128d copy = _mm_andnot_pd(scale, _mm_cmpge_pd(t, _mm_setzero_pd()));
  store_lanes(y, y + len, pick_lanes(a, t, scale, copy));
  return {f, scale, copy};
}

// The sums of squares of kChains tails (cones of len entries back to back
// at u), each in storage order, the chains interleaved and held in named
// variables, which the compiler keeps in registers.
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
void scale_tail(const double *x, double *y, int64_t len, __m128d f) {
  if (Len > 0) len = Len;
  int64_t i = 1;
  for (; i + 2 <= len; i += 2) _mm_storeu_pd(y + i, _mm_mul_pd(_mm_loadu_pd(x + i), f));
  if (i < len) _mm_store_sd(y + i, _mm_mul_pd(_mm_load_sd(x + i), f));
}

// The two cones at u and u + len, one per lane of their sums of squares ss
// and tail norms r; each cone's factor and masks are then spread over both
// lanes for its tail. A pair with an overflowed sum goes one by one.
template <int64_t Len, ConesOneByOne one_by_one>
void project_pair(const double *u, double *y, int64_t len, __m128d ss, __m128d r) {
  if (Len > 0) len = Len;
  if (any_overflowed(ss)) return one_by_one(u, y, len, 2);
  const LanePicks p = pick_heads(u, y, len, r);
  pick_tail<Len>(u, y, len, _mm_unpacklo_pd(p.f, p.f), _mm_unpacklo_pd(p.scale, p.scale),
                 _mm_unpacklo_pd(p.copy, p.copy));
  pick_tail<Len>(u + len, y + len, len, _mm_unpackhi_pd(p.f, p.f), _mm_unpackhi_pd(p.scale, p.scale),
                 _mm_unpackhi_pd(p.copy, p.copy));
}

// The two cones at u and u + len when both lie outside both cones, with
// tail norms r: project_pair with nothing to pick.
template <int64_t Len>
void scale_pair(const double *u, double *y, int64_t len, __m128d r) {
  if (Len > 0) len = Len;
  const __m128d a = head_lanes(load_lanes(u, u + len), r), f = _mm_div_pd(a, r);
  store_lanes(y, y + len, a);
  scale_tail<Len>(u, y, len, _mm_unpacklo_pd(f, f));
  scale_tail<Len>(u + len, y + len, len, _mm_unpackhi_pd(f, f));
}

// The tail norms r of kChains cones (len entries each, back to back at u)
// from their sums of squares ss; true when every one lies outside both
// cones (r > |t|) with a finite sum.
inline bool all_outside(const double *u, int64_t len, const double *ss, double *r) {
  const __m128d inf = _mm_set1_pd(std::numeric_limits<double>::infinity());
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
template <int64_t Len, ConesOneByOne one_by_one>
int64_t project_batches(const double *u, double *y, int64_t len, int64_t count) {
  if (Len > 0) len = Len;
  const int64_t batches = count / kChains;
  for (int64_t b = 0; b < batches; ++b, u += kChains * len, y += kChains * len) {
    double ss[kChains], r[kChains];
    sum_chains<Len>(u, len, ss);
    if (all_outside(u, len, ss, r)) {
      for (int k = 0; k < kChains; k += 2)
        scale_pair<Len>(u + k * len, y + k * len, len, _mm_loadu_pd(r + k));
    } else {
      for (int k = 0; k < kChains; k += 2)
        project_pair<Len, one_by_one>(u + k * len, y + k * len, len, _mm_loadu_pd(ss + k),
                                      _mm_loadu_pd(r + k));
    }
  }
  return batches * kChains;
}

// The shortest cones two at a time, one per lane, each entry picked as it
// is loaded: the same operations in the same order as project_pair. Their
// batches seldom lie wholly outside both cones, and spreading each cone's
// factor and masks over both lanes costs more than it saves on tails this
// short. Returns the number of cones projected (count rounded down to even).
template <int64_t Len, ConesOneByOne one_by_one>
int64_t project_pairs(const double *u, double *y, int64_t len, int64_t count) {
  if (Len > 0) len = Len;
  const int64_t pairs = count / 2;
  for (int64_t p = 0; p < pairs; ++p, u += 2 * len, y += 2 * len) {
    __m128d ss = _mm_setzero_pd();
    for (int64_t i = 1; i < len; ++i) {
      const __m128d x = load_lanes(u + i, u + len + i);
      ss = _mm_add_pd(ss, _mm_mul_pd(x, x));
    }
    if (any_overflowed(ss)) {
      one_by_one(u, y, len, 2);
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

// Long cones kChains at a time: their sums of squares side by side, then
// each cone by the portable path. Returns the number of cones projected
// (count rounded down to a multiple of kChains).
template <LongCone long_cone>
int64_t project_long_batches(const double *u, double *y, int64_t len, int64_t count) {
  const int64_t batches = count / kChains;
  for (int64_t b = 0; b < batches; ++b, u += kChains * len, y += kChains * len) {
    double ss[kChains];
    sum_chains<0>(u, len, ss);
    for (int k = 0; k < kChains; ++k) long_cone(u + k * len, y + k * len, len, ss[k]);
  }
  return batches * kChains;
}

// The entry: a run of count cones of len ≥ 2 entries (Len > 0: len == Len),
// as many as the lanes take. Returns the number of cones projected, from the
// first on.
template <int64_t Len, ConesOneByOne one_by_one, LongCone long_cone>
int64_t project_cones(const double *u, double *y, int64_t len, int64_t count) {
  if (Len > 0) len = Len;
  if (len <= kLargestPaired) return project_pairs<Len, one_by_one>(u, y, len, count);
  if (len <= kLargestShort) return project_batches<Len, one_by_one>(u, y, len, count);
  return project_long_batches<long_cone>(u, y, len, count);
}

}  // namespace kxlanes

#else
#define KX_LORENTZ_LANES 0
#endif
