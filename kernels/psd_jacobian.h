// What the two modules on the generalized Jacobian J of the projection onto
// the psd cone share (kxpsd_jacobian, kxpsd_jacobian_gram). From the
// eigendecomposition V = Q diag(d) Q' of the projected matrix, J keeps its
// near side: the eigenvectors Q1 of one side of 0, the others Q2, and the
// weights W(i, j) = d1(i) / (d1(i) - d2(j)) between them, so that
//   J[H] = Q1 (Q1'H Q1) Q1' + Q1 (W .* (Q1'H Q2)) Q2' + its transpose.
// Header-only, compiled into each of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "blas_arguments.h"
#include "kx_mex.h"

namespace kx {

// The near side's eigenvectors Q1 (n-by-r), the far side's Q2 (n-by-s) and
// the weights W (r-by-s), column-major.
struct JacobianSides {
  const double *q1, *q2, *w;
  int64_t n, r, s;
};

// Q1, Q2 and W, checked in that order against the order n, the rows of the
// input named `order`: Q1 and Q2 dense with n rows, W dense with a row per
// column of Q1 and a column per column of Q2.
inline JacobianSides jacobian_sides(const mxArray *q1, const mxArray *q2, const mxArray *w, size_t n,
                                    const char *order, const char *label) {
  char text[160];
  const mxArray *eigenvectors[] = {q1, q2};
  const char *names[] = {"Q1", "Q2"};
  for (int k = 0; k < 2; ++k) {
    require_dense(eigenvectors[k], label, names[k]);
    if (mxGetM(eigenvectors[k]) == n) continue;
    std::snprintf(text, sizeof text, "%s must have as many rows as %s.", names[k], order);
    fail(label, text);
  }
  require_dense(w, label, "W");
  if (mxGetM(w) != mxGetN(q1) || mxGetN(w) != mxGetN(q2))
    fail(label, "W must have a row per column of Q1 and a column per column of Q2.");
  return {mxGetPr(q1),
          mxGetPr(q2),
          mxGetPr(w),
          static_cast<int64_t>(n),
          static_cast<int64_t>(mxGetN(q1)),
          static_cast<int64_t>(mxGetN(q2))};
}

}  // namespace kx
