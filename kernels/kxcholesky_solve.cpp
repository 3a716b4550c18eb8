// X = kxcholesky_solve(R, B): X = (R'R) \ B for the dense upper-triangular
// Cholesky factor R, by two triangular solves in place, R'Z = B then
// R X = Z: BLAS's dtrsv for one column, dtrsm for more. Only R's upper
// triangle is read. A host's own backslash would estimate R's condition
// before each solve, several times the solve's own passes over R.
#include <algorithm>

#include "blas_arguments.h"
#include "kx_lapack.h"
#include "kx_mex.h"
#include "lapack_scratch.h"

namespace {

constexpr const char *kLabel = "kxcholesky_solve";
enum { IN_R = 0, IN_B, IN_COUNT };
enum { OUT_X = 0 };
constexpr char kNonUnit[] = "N";

// X (m-by-k, holding B) overwritten with (R'R) \ B, m >= 1.
void solve(const double *r, int64_t m, int64_t k, double *x) {
  const int64_t one = 1;
  if (k == 1) {
    KX_DTRSV(kx::kUpper, kx::kTranspose, kNonUnit, &m, r, &m, x, &one);
    KX_DTRSV(kx::kUpper, kx::kNoTranspose, kNonUnit, &m, r, &m, x, &one);
    return;
  }
  const double alpha = 1;
  KX_DTRSM(kx::kLeft, kx::kUpper, kx::kTranspose, kNonUnit, &m, &k, &alpha, r, &m, x, &m);
  KX_DTRSM(kx::kLeft, kx::kUpper, kx::kNoTranspose, kNonUnit, &m, &k, &alpha, r, &m, x, &m);
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs != IN_COUNT) kx::fail(kLabel, "requires 2 input arguments.");
  if (nlhs > 1) kx::fail(kLabel, "requires at most 1 output argument.");
  const mxArray *r = prhs[IN_R];
  const mxArray *b = prhs[IN_B];
  kx::require_dense(r, kLabel, "R");
  if (mxGetM(r) != mxGetN(r)) kx::fail(kLabel, "R must be square.");
  kx::require_dense(b, kLabel, "B");
  if (mxGetM(b) != mxGetM(r)) kx::fail(kLabel, "B must have as many rows as R.");
  const size_t m = mxGetM(r), k = mxGetN(b);
  kx::require_lapack_int(static_cast<int64_t>(std::max(m, k)), kLabel);

  plhs[OUT_X] = mxCreateUninitNumericMatrix(m, k, mxDOUBLE_CLASS, mxREAL);
  double *x = mxGetPr(plhs[OUT_X]);
  std::copy(mxGetPr(b), mxGetPr(b) + m * k, x);
  if (m == 0 || k == 0) return;
  solve(mxGetPr(r), static_cast<int64_t>(m), static_cast<int64_t>(k), x);
}
