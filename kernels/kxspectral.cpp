// [V, D, info] = kxspectral(A) or [w, info] = kxspectral(A): all eigenvalues of
// a dense real symmetric matrix and, with three outputs, all eigenvectors, by
// LAPACK's divide-and-conquer driver. Only the upper triangle of A is read.
#include <cstring>

#include "kx_lapack.h"
#include "kx_mex.h"
#include "symmetric_eigen.h"

namespace {

constexpr const char *kLabel = "kxspectral";
enum { IN_A = 0 };
// Exactly this many outputs select the eigenvectors.
constexpr int kVectorOutputs = 3;
enum { OUT_V = 0, OUT_D, OUT_VECTORS_INFO };
enum { OUT_W = 0, OUT_VALUES_INFO };

// LAPACK's minimum workspace lengths of dsyevd_ with eigenvectors; the
// value-only form passes the same lengths.
int64_t work_length(int64_t n) { return 2 * n * (n + 3) + 1; }
int64_t iwork_length(int64_t n) { return 5 * n + 3; }

// Decomposes the n-by-n matrix a (n >= 1). It is copied into `copy`, where
// with jobz "V" LAPACK leaves the eigenvectors; the eigenvalues go to w in
// ascending order. Returns LAPACK's INFO.
int64_t decompose(const char *jobz, const double *a, int64_t n, double *copy, double *w) {
  const int64_t lwork = work_length(n);
  const int64_t liwork = iwork_length(n);
  double *work = kx::lapack_scratch<double>(static_cast<uint64_t>(lwork));
  auto *iwork = kx::lapack_scratch<kx::lapack_int>(static_cast<uint64_t>(liwork));
  std::memcpy(copy, a, static_cast<size_t>(n) * static_cast<size_t>(n) * sizeof(double));
  int64_t info = 0;
  KX_DSYEVD(jobz, kx::kUpperTriangle, &n, copy, &n, w, work, &lwork, iwork, &liwork, &info);
  return info;
}

// The pattern of the diagonal sparse matrix D: column j holds one stored
// entry, in row j, whatever its value (an exact zero too).
void diagonal_pattern(size_t n, mwIndex *ir, mwIndex *jc) {
  for (size_t j = 0; j < n; ++j) {
    ir[j] = static_cast<mwIndex>(j);
    jc[j] = static_cast<mwIndex>(j);
  }
  jc[n] = static_cast<mwIndex>(n);
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  // Verbatim (kx_mex.h): "3 output argument." in the singular.
  if (nrhs > 1) mexErrMsgTxt("kxspectral: requires at most 1 input argument.");
  if (nlhs > 3) mexErrMsgTxt("kxspectral: requires at most 3 output argument.");
  if (nrhs < 1) kx::fail(kLabel, "requires 1 input argument.");
  const size_t n = kx::symmetric_order(prhs[IN_A], kLabel);
  const double *a = mxGetPr(prhs[IN_A]);
  const int64_t order = static_cast<int64_t>(n);
  kx::require_lapack_int(work_length(order), kLabel);

  if (nlhs == kVectorOutputs) {
    // Every entry of V is written: first the copy of A, then the eigenvectors.
    plhs[OUT_V] = kx::square_output_to_fill(n);
    plhs[OUT_D] = mxCreateSparse(n, n, n, mxREAL);
    plhs[OUT_VECTORS_INFO] = kx::scalar_out(0.0);
    // An empty matrix has nothing to decompose and no leading dimension LAPACK accepts.
    if (n == 0) return;
    const int64_t info = decompose(kx::kJobVectors, a, order, mxGetPr(plhs[OUT_V]), mxGetPr(plhs[OUT_D]));
    *mxGetPr(plhs[OUT_VECTORS_INFO]) = static_cast<double>(info);
    diagonal_pattern(n, mxGetIr(plhs[OUT_D]), mxGetJc(plhs[OUT_D]));
    return;
  }

  plhs[OUT_W] = mxCreateDoubleMatrix(n, 1, mxREAL);
  if (nlhs > OUT_VALUES_INFO) plhs[OUT_VALUES_INFO] = kx::scalar_out(0.0);
  if (n == 0) return;
  double *copy = kx::lapack_scratch<double>(uint64_t{n} * n);
  const int64_t info = decompose(kx::kJobValues, a, order, copy, mxGetPr(plhs[OUT_W]));
  if (nlhs > OUT_VALUES_INFO) *mxGetPr(plhs[OUT_VALUES_INFO]) = static_cast<double>(info);
}
