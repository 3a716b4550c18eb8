// seconds = kx_bare_dsyevd(A, vectors): the time of one dsyevd call on A and
// nothing else, for bench_spectral.m to set beside kxspectral. It takes the
// buffers and lengths kxspectral takes, but starts the clock only once they
// are filled and stops it when LAPACK returns. Benchmark code only.
#include <chrono>
#include <cstring>

#include "kx_lapack.h"
#include "kx_mex.h"
#include "symmetric_eigen.h"

namespace {

constexpr const char *kLabel = "kx_bare_dsyevd";
enum { IN_A = 0, IN_VECTORS };

}  // namespace

void mexFunction(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs != 2) kx::fail(kLabel, "requires 2 input arguments.");
  const size_t n = kx::symmetric_order(prhs[IN_A], kLabel);
  if (n == 0) kx::fail(kLabel, "matrix must not be empty.");
  const bool vectors = kx::scalar_arg(prhs[IN_VECTORS], kLabel, "vectors") != 0.0;

  const int64_t order = static_cast<int64_t>(n);
  const int64_t lwork = 2 * order * (order + 3) + 1;
  const int64_t liwork = 5 * order + 3;
  double *copy = kx::lapack_scratch<double>(uint64_t{n} * n);
  double *w = kx::lapack_scratch<double>(n);
  double *work = kx::lapack_scratch<double>(static_cast<uint64_t>(lwork));
  auto *iwork = kx::lapack_scratch<kx::lapack_int>(static_cast<uint64_t>(liwork));
  std::memcpy(copy, mxGetPr(prhs[IN_A]), n * n * sizeof(double));

  int64_t info = 0;
  const auto start = std::chrono::steady_clock::now();
  KX_DSYEVD(vectors ? kx::kJobVectors : kx::kJobValues, kx::kUpperTriangle, &order, copy, &order, w, work,
            &lwork, iwork, &liwork, &info);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (info != 0) kx::fail(kLabel, "LAPACK did not succeed.");
  plhs[0] = kx::scalar_out(elapsed.count());
}
