// What the modules that call BLAS share: the one-letter settings they pass,
// the check of a dense matrix argument, their arithmetic on sizes, and the
// mirroring of a symmetric result BLAS wrote one triangle of.
// Header-only, compiled into each of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "kx_mex.h"

namespace kx {

// One-letter BLAS settings, passed by address.
constexpr char kNoTranspose[] = "N";
constexpr char kTranspose[] = "T";
constexpr char kUpper[] = "U";
constexpr char kLeft[] = "L";

// Ends the call unless the argument is a dense real double matrix.
inline void require_dense(const mxArray *a, const char *label, const char *what) {
  if (!mxIsSparse(a) && is_real_double(a)) return;
  char text[160];
  std::snprintf(text, sizeof text, "%s must be a dense real double matrix.", what);
  fail(label, text);
}

// a * b, or INT64_MAX where that overflows: a size no LAPACK integer holds.
inline int64_t size_product(int64_t a, int64_t b) { return b != 0 && a > INT64_MAX / b ? INT64_MAX : a * b; }

// A leading dimension BLAS accepts for a matrix of `rows` rows: at least 1,
// also when the matrix is empty.
inline int64_t leading(int64_t rows) { return rows > 0 ? rows : 1; }

// Copies the strict upper triangle of the n-by-n matrix c onto its lower
// triangle: BLAS's symmetric updates write one triangle. Tile by tile, so
// that the rows read stay in cache while the columns are written.
inline void mirror_upper(double *c, size_t n) {
  constexpr size_t kTile = 32;
  for (size_t j0 = 0; j0 < n; j0 += kTile)
    for (size_t i0 = j0; i0 < n; i0 += kTile)
      for (size_t j = j0; j < j0 + kTile && j < n; ++j)
        for (size_t i = i0 > j ? i0 : j + 1; i < i0 + kTile && i < n; ++i) c[j * n + i] = c[i * n + j];
}

}  // namespace kx
