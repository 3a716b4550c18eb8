// Frobenius norms: one matrix (Fnorm) and all matrices of a cell array taken
// together (Fnormcell). kxfrobenius and the two balancing rules compile them in.
//
// Squares are summed in storage order into one double, each square rounded
// before it is added, with no scaling: the same bits on every platform.
// Positions and counts are 64-bit, so a matrix of any size is summed soundly.
#pragma once

#include <cmath>
#include <cstdint>

#include "kx_mex.h"

namespace kx {

// s plus the squares of the real double matrix a, dense or sparse.
inline double add_squares(const mxArray *a, double s) {
  const double *pr = mxGetPr(a);
  const int64_t n = static_cast<int64_t>(mxGetN(a));
  if (mxIsSparse(a)) {
    const mwIndex *jc = mxGetJc(a);
    for (int64_t j = 0; j < n; ++j) {
      const int64_t end = static_cast<int64_t>(jc[j + 1]);
      for (int64_t p = static_cast<int64_t>(jc[j]); p < end; ++p) s = s + pr[p] * pr[p];
    }
    return s;
  }
  const int64_t count = static_cast<int64_t>(mxGetM(a)) * n;
  for (int64_t p = 0; p < count; ++p) s = s + pr[p] * pr[p];
  return s;
}

inline double Fnorm(const mxArray *a) { return std::sqrt(add_squares(a, 0.0)); }

inline double Fnormcell(const mxArray *c) {
  const int64_t count = static_cast<int64_t>(mxGetNumberOfElements(c));
  double s = 0.0;
  for (int64_t k = 0; k < count; ++k) {
    const mxArray *e = mxGetCell(c, static_cast<mwIndex>(k));
    if (e != nullptr) s = add_squares(e, s);
  }
  return std::sqrt(s);
}

// True when Fnormcell can read every element of c as real doubles (null
// elements are skipped; a nested cell is not a matrix).
inline bool is_cell_of_real_doubles(const mxArray *c) {
  const int64_t count = static_cast<int64_t>(mxGetNumberOfElements(c));
  for (int64_t k = 0; k < count; ++k) {
    const mxArray *e = mxGetCell(c, static_cast<mwIndex>(k));
    if (e != nullptr && !is_real_double(e)) return false;
  }
  return true;
}

}  // namespace kx
