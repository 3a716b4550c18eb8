// JH = kxpsd_jacobian(H, Q1, Q2, W, far): the generalized Jacobian J of the
// projection onto the psd cone (psd_jacobian.h) applied to the symmetric
// matrix H, of which only the upper triangle is read; with far nonzero, the
// far side's form H - J[H]. With U = H Q1 (dsymm),
//   J[H] = Q1 Mt' + Mt Q1',  Mt = Q1 (Q1'U) / 2 + Q2 (W' .* (Q2'U)),
// in about 8 n^2 r flops for r near eigenpairs: four products and one
// symmetric rank-2r update into the output's upper triangle (onto H's for
// the far side), which is then mirrored.
#include <algorithm>
#include <cstring>

#include "kx_lapack.h"
#include "kx_mex.h"
#include "lapack_scratch.h"
#include "psd_jacobian.h"

namespace {

constexpr const char *kLabel = "kxpsd_jacobian";
enum { IN_H = 0, IN_Q1, IN_Q2, IN_W, IN_FAR, IN_COUNT };
enum { OUT_JH = 0 };

// The upper triangle of the n-by-n h, diagonal included, into out's.
void copy_upper(const double *h, size_t n, double *out) {
  for (size_t j = 0; j < n; ++j) std::memcpy(out + j * n, h + j * n, (j + 1) * sizeof(double));
}

// The upper triangle of J[H], or of H - J[H] when far (out then holding H's
// upper triangle), into out (n >= 1, r >= 1). Scratch: U and Mt (n-by-r),
// Q1'U (r-by-r), Q2'U (s-by-r).
void apply(const double *h, const kx::JacobianSides &j, bool far, double *out) {
  const int64_t n = j.n, r = j.r, s = j.s, ls = kx::leading(s);
  const double one = 1, half = 0.5, zero = 0;
  double *u = kx::lapack_scratch<double>(static_cast<uint64_t>(n * r));
  double *mt = kx::lapack_scratch<double>(static_cast<uint64_t>(n * r));
  double *near = kx::lapack_scratch<double>(static_cast<uint64_t>(kx::size_product(r, r)));
  double *cross = kx::lapack_scratch<double>(static_cast<uint64_t>(s * r));
  KX_DSYMM(kx::kLeft, kx::kUpper, &n, &r, &one, h, &n, j.q1, &n, &zero, u, &n);
  KX_DGEMM(kx::kTranspose, kx::kNoTranspose, &r, &r, &n, &one, j.q1, &n, u, &n, &zero, near, &r);
  KX_DGEMM(kx::kNoTranspose, kx::kNoTranspose, &n, &r, &r, &half, j.q1, &n, near, &r, &zero, mt, &n);
  if (s > 0) {
    KX_DGEMM(kx::kTranspose, kx::kNoTranspose, &s, &r, &n, &one, j.q2, &n, u, &n, &zero, cross, &ls);
    // cross(k, i) is entry (i, k) of Q1'H Q2, weighted by W(i, k).
    for (int64_t i = 0; i < r; ++i)
      for (int64_t k = 0; k < s; ++k) cross[i * s + k] *= j.w[k * r + i];
    KX_DGEMM(kx::kNoTranspose, kx::kNoTranspose, &n, &r, &s, &one, j.q2, &n, cross, &ls, &one, mt, &n);
  }
  const double sign = far ? -1.0 : 1.0;
  const double keep = far ? 1.0 : 0.0;
  KX_DSYR2K(kx::kUpper, kx::kNoTranspose, &n, &r, &sign, j.q1, &n, mt, &n, &keep, out, &n);
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs != IN_COUNT) kx::fail(kLabel, "requires 5 input arguments.");
  if (nlhs > 1) kx::fail(kLabel, "requires at most 1 output argument.");
  const mxArray *h = prhs[IN_H];
  kx::require_dense(h, kLabel, "H");
  if (mxGetM(h) != mxGetN(h)) kx::fail(kLabel, "H must be square.");
  const size_t n = mxGetN(h);
  const kx::JacobianSides sides = kx::jacobian_sides(prhs[IN_Q1], prhs[IN_Q2], prhs[IN_W], n, "H", kLabel);
  const bool far = kx::scalar_arg(prhs[IN_FAR], kLabel, "far") != 0;
  kx::require_lapack_int(std::max({sides.n, sides.r, sides.s}), kLabel);

  plhs[OUT_JH] = kx::square_output_to_fill(n);
  double *out = mxGetPr(plhs[OUT_JH]);
  if (far) copy_upper(mxGetPr(h), n, out);
  if (n > 0 && sides.r > 0) {
    apply(mxGetPr(h), sides, far, out);
  } else if (!far) {
    // No near eigenpair: J is 0 (and the far side's form H itself).
    std::fill(out, out + n * n, 0.0);
    return;
  }
  kx::mirror_upper(out, n);
}
