// LAPACK's symmetric eigensolvers, the level-3 BLAS products and the
// triangular solves as the modules call them: every integer argument, INFO and M is an int64_t passed
// by address, the integer workspace (IWORK, IFAIL) holds kx::lapack_int, the
// integer of the LAPACK the plug-in reaches, and one-letter strings are
// passed by address with no hidden length arguments. This header is the one
// place that chooses a linkage:
//   KX_HOST_MATLAB  MATLAB's libmwlapack and libmwblas: the plain names,
//                   64-bit integers;
//   KX_LAPACK_HOST  the LAPACK Octave links, through the adapter of
//                   kx_lapack_host.h (its integer width given by the build);
//   neither         the private 64-bit bridge beside the plug-ins (lapack64/).
#pragma once

#include <cstdint>

#if defined(KX_LAPACK_HOST)
#include "kx_lapack_host.h"
#define KX_DSYEVD kx::host_dsyevd
#define KX_DSYEVX kx::host_dsyevx
#define KX_DGEMM kx::host_dgemm
#define KX_DSYRK kx::host_dsyrk
#define KX_DSYR2K kx::host_dsyr2k
#define KX_DTRSV kx::host_dtrsv
#define KX_DTRSM kx::host_dtrsm
#define KX_DSYMM kx::host_dsymm
#else

namespace kx {
using lapack_int = int64_t;
}  // namespace kx

#if defined(KX_HOST_MATLAB) && defined(_WIN32)
// MATLAB's libmwlapack and libmwblas export the plain names with 64-bit
// integers, on Windows without the trailing underscore.
#define KX_DSYEVD dsyevd
#define KX_DSYEVX dsyevx
#define KX_DGEMM dgemm
#define KX_DSYRK dsyrk
#define KX_DSYR2K dsyr2k
#define KX_DTRSV dtrsv
#define KX_DTRSM dtrsm
#define KX_DSYMM dsymm
#elif defined(KX_HOST_MATLAB)
#define KX_DSYEVD dsyevd_
#define KX_DSYEVX dsyevx_
#define KX_DGEMM dgemm_
#define KX_DSYRK dsyrk_
#define KX_DSYR2K dsyr2k_
#define KX_DTRSV dtrsv_
#define KX_DTRSM dtrsm_
#define KX_DSYMM dsymm_
#else
// Octave has its own 32-bit LAPACK and BLAS loaded under the same plain
// names, so the Octave and standalone plug-ins call the private 64-bit
// bridge beside them (host/lapack64), which exports only these uniquely
// named entries.
#define KX_DSYEVD kx_dsyevd64
#define KX_DSYEVX kx_dsyevx64
#define KX_DGEMM kx_dgemm64
#define KX_DSYRK kx_dsyrk64
#define KX_DSYR2K kx_dsyr2k64
#define KX_DTRSV kx_dtrsv64
#define KX_DTRSM kx_dtrsm64
#define KX_DSYMM kx_dsymm64
#endif

// Declared with default visibility: the bridge defines and exports them.
#if defined(__GNUC__)
#pragma GCC visibility push(default)
#endif
extern "C" {

void KX_DSYEVD(const char *jobz, const char *uplo, const int64_t *n, double *a, const int64_t *lda, double *w,
               double *work, const int64_t *lwork, int64_t *iwork, const int64_t *liwork, int64_t *info);

void KX_DSYEVX(const char *jobz, const char *range, const char *uplo, const int64_t *n, double *a,
               const int64_t *lda, const double *vl, const double *vu, const int64_t *il, const int64_t *iu,
               const double *abstol, int64_t *m, double *w, double *z, const int64_t *ldz, double *work,
               const int64_t *lwork, int64_t *iwork, int64_t *ifail, int64_t *info);

// C = alpha op(A) op(B) + beta C, op(X) = X or X' as transa/transb say.
void KX_DGEMM(const char *transa, const char *transb, const int64_t *m, const int64_t *n, const int64_t *k,
              const double *alpha, const double *a, const int64_t *lda, const double *b, const int64_t *ldb,
              const double *beta, double *c, const int64_t *ldc);

// C = alpha A B + beta C (side "L") or alpha B A + beta C (side "R") for the
// symmetric A whose uplo triangle is read.
void KX_DSYMM(const char *side, const char *uplo, const int64_t *m, const int64_t *n, const double *alpha,
              const double *a, const int64_t *lda, const double *b, const int64_t *ldb, const double *beta,
              double *c, const int64_t *ldc);

// The uplo triangle of the symmetric C = alpha A A' + beta C (trans "N") or
// alpha A' A + beta C (trans "T").
void KX_DSYRK(const char *uplo, const char *trans, const int64_t *n, const int64_t *k, const double *alpha,
              const double *a, const int64_t *lda, const double *beta, double *c, const int64_t *ldc);

// The uplo triangle of C = alpha (A B' + B A') + beta C (trans "N") or
// alpha (A' B + B' A) + beta C (trans "T").
void KX_DSYR2K(const char *uplo, const char *trans, const int64_t *n, const int64_t *k, const double *alpha,
               const double *a, const int64_t *lda, const double *b, const int64_t *ldb, const double *beta,
               double *c, const int64_t *ldc);

// x = op(A) \ x for the triangular n-by-n A (uplo "U" or "L"), op(A) = A or
// A' as trans says, diag "N" (its diagonal) or "U" (ones).
void KX_DTRSV(const char *uplo, const char *trans, const char *diag, const int64_t *n, const double *a,
              const int64_t *lda, double *x, const int64_t *incx);

// B = alpha op(A) \ B (side "L") or alpha B / op(A) (side "R") for the
// triangular A.
void KX_DTRSM(const char *side, const char *uplo, const char *transa, const char *diag, const int64_t *m,
              const int64_t *n, const double *alpha, const double *a, const int64_t *lda, double *b,
              const int64_t *ldb);

}  // extern "C"
#if defined(__GNUC__)
#pragma GCC visibility pop
#endif

#endif  // KX_LAPACK_HOST

namespace kx {

// The largest order N whose divide-and-conquer workspace 2N² + 6N + 1 is still
// a 64-bit integer. Every other size the eigen modules form (N², 8N, 5N + 3)
// is smaller, so one bound keeps them all from wrapping in the modules' own
// arithmetic; a narrower LAPACK integer is checked against each module's
// largest size (kx::require_lapack_int).
constexpr uint64_t kMaxLapackOrder = (uint64_t{1} << 31) - 2;
static_assert(2 * kMaxLapackOrder * kMaxLapackOrder + 6 * kMaxLapackOrder + 1 <= uint64_t{INT64_MAX});
static_assert(2 * (kMaxLapackOrder + 1) * (kMaxLapackOrder + 1) + 6 * (kMaxLapackOrder + 1) + 1 >
              uint64_t{INT64_MAX});

}  // namespace kx
