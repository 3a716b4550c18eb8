// What the two eigen modules share: the checks of the symmetric matrix they
// decompose and the LAPACK settings they pass.
// Header-only, compiled into each of them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kx_lapack.h"
#include "kx_mex.h"
#include "lapack_scratch.h"

namespace kx {

// One-letter LAPACK settings, passed by address.
constexpr char kJobVectors[] = "V";
constexpr char kJobValues[] = "N";
constexpr char kUpperTriangle[] = "U";

// The order N of the matrix A, which must be square and dense (the two
// documented checks, in their order), then a real double array that LAPACK's
// work sizes can describe; anything else ends the call.
inline size_t symmetric_order(const mxArray *a, const char *label) {
  if (mxGetM(a) != mxGetN(a)) fail(label, "matrix must be square.");
  if (mxIsSparse(a)) fail(label, "sparse matrix not allowed.");
  require_real_double(a, label, "A");
  if (mxGetN(a) > kMaxLapackOrder) fail(label, "matrix too large for the LAPACK work sizes.");
  return mxGetN(a);
}

}  // namespace kx
