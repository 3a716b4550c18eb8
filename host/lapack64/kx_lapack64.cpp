// The private 64-bit LAPACK bridge of the Octave and standalone hosts. It is
// linked against the static ILP64 OpenBLAS with every symbol of the archive
// hidden, so the plug-ins reach the 64-bit routines through these entries
// (two eigensolvers, four level-3 products, two triangular solves) even in
// a process that has a 32-bit LAPACK and BLAS loaded globally under the
// plain names. The entries take the modules' argument lists and add the
// Fortran hidden string lengths, 1 for each one-letter argument. Each call
// first sets how many threads OpenBLAS may use for it (kx_threads.h).
//
// A threaded dsyevx call also gets the workspace LAPACK asks for. The modules
// pass dsyevx its minimum, 8N, with which its tridiagonal reduction goes five
// columns at a time instead of its own block of 32; on threaded BLAS that
// makes a large call markedly slower. A threaded BLAS already sums in another
// order than one thread, so the larger blocks change the results only in the
// same last bits. A call on one thread keeps the caller's workspace and so
// LAPACK's minimum-workspace results.
#include <cstddef>
#include <cstdlib>
#include <memory>

#include "kx_lapack.h"
#include "kx_threads.h"

namespace {

constexpr size_t kOneLetter = 1;

struct FreeDeleter {
  void operator()(double *p) const { std::free(p); }
};

}  // namespace

extern "C" {

void dsyevd_(const char *jobz, const char *uplo, const int64_t *n, double *a, const int64_t *lda, double *w,
             double *work, const int64_t *lwork, int64_t *iwork, const int64_t *liwork, int64_t *info,
             size_t jobz_len, size_t uplo_len);

void dsyevx_(const char *jobz, const char *range, const char *uplo, const int64_t *n, double *a,
             const int64_t *lda, const double *vl, const double *vu, const int64_t *il, const int64_t *iu,
             const double *abstol, int64_t *m, double *w, double *z, const int64_t *ldz, double *work,
             const int64_t *lwork, int64_t *iwork, int64_t *ifail, int64_t *info, size_t jobz_len,
             size_t range_len, size_t uplo_len);

void dgemm_(const char *transa, const char *transb, const int64_t *m, const int64_t *n, const int64_t *k,
            const double *alpha, const double *a, const int64_t *lda, const double *b, const int64_t *ldb,
            const double *beta, double *c, const int64_t *ldc, size_t transa_len, size_t transb_len);

void dsymm_(const char *side, const char *uplo, const int64_t *m, const int64_t *n, const double *alpha,
            const double *a, const int64_t *lda, const double *b, const int64_t *ldb, const double *beta,
            double *c, const int64_t *ldc, size_t side_len, size_t uplo_len);

void dsyrk_(const char *uplo, const char *trans, const int64_t *n, const int64_t *k, const double *alpha,
            const double *a, const int64_t *lda, const double *beta, double *c, const int64_t *ldc,
            size_t uplo_len, size_t trans_len);

void dsyr2k_(const char *uplo, const char *trans, const int64_t *n, const int64_t *k, const double *alpha,
             const double *a, const int64_t *lda, const double *b, const int64_t *ldb, const double *beta,
             double *c, const int64_t *ldc, size_t uplo_len, size_t trans_len);

void dtrsv_(const char *uplo, const char *trans, const char *diag, const int64_t *n, const double *a,
            const int64_t *lda, double *x, const int64_t *incx, size_t uplo_len, size_t trans_len,
            size_t diag_len);

void dtrsm_(const char *side, const char *uplo, const char *transa, const char *diag, const int64_t *m,
            const int64_t *n, const double *alpha, const double *a, const int64_t *lda, double *b,
            const int64_t *ldb, size_t side_len, size_t uplo_len, size_t transa_len, size_t diag_len);

// LAPACK reports an illegal argument through INFO; the library's own handler
// would print a line as well. The modules report nothing but their results,
// so this silent handler replaces the archive's (which is weak for the purpose).
void xerbla_(const char *, const int64_t *, size_t) {}

void kx_dsyevd64(const char *jobz, const char *uplo, const int64_t *n, double *a, const int64_t *lda,
                 double *w, double *work, const int64_t *lwork, int64_t *iwork, const int64_t *liwork,
                 int64_t *info) {
  kx::set_threads_for_order(*n, kx::kThreadedOrderAll);
  dsyevd_(jobz, uplo, n, a, lda, w, work, lwork, iwork, liwork, info, kOneLetter, kOneLetter);
}

void kx_dsyevx64(const char *jobz, const char *range, const char *uplo, const int64_t *n, double *a,
                 const int64_t *lda, const double *vl, const double *vu, const int64_t *il, const int64_t *iu,
                 const double *abstol, int64_t *m, double *w, double *z, const int64_t *ldz, double *work,
                 const int64_t *lwork, int64_t *iwork, int64_t *ifail, int64_t *info) {
  double *call_work = work;
  const int64_t *call_lwork = lwork;
  int64_t optimal_length = 0;
  std::unique_ptr<double, FreeDeleter> optimal_work;
  if (kx::set_threads_for_order(*n, kx::kThreadedOrderSelected) > 1) {
    double optimal = 0;
    const int64_t query = -1;
    int64_t query_info = 0;
    dsyevx_(jobz, range, uplo, n, a, lda, vl, vu, il, iu, abstol, m, w, z, ldz, &optimal, &query, iwork,
            ifail, &query_info, kOneLetter, kOneLetter, kOneLetter);
    optimal_length = static_cast<int64_t>(optimal);
    // Without the memory, or with nothing to gain, the caller's workspace.
    if (query_info == 0 && optimal_length > *lwork) {
      optimal_work.reset(static_cast<double *>(std::malloc(sizeof(double) * optimal_length)));
    }
    if (optimal_work) {
      call_work = optimal_work.get();
      call_lwork = &optimal_length;
    }
  }
  dsyevx_(jobz, range, uplo, n, a, lda, vl, vu, il, iu, abstol, m, w, z, ldz, call_work, call_lwork, iwork,
          ifail, info, kOneLetter, kOneLetter, kOneLetter);
}

// The products' thread counts go by their multiply-adds, counted in double:
// a product of sizes near 2^31 has more than an int64_t holds.
void kx_dgemm64(const char *transa, const char *transb, const int64_t *m, const int64_t *n, const int64_t *k,
                const double *alpha, const double *a, const int64_t *lda, const double *b, const int64_t *ldb,
                const double *beta, double *c, const int64_t *ldc) {
  kx::set_threads_for_work(double(*m) * double(*n) * double(*k), kx::kThreadedProductWork);
  dgemm_(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc, kOneLetter, kOneLetter);
}

void kx_dsymm64(const char *side, const char *uplo, const int64_t *m, const int64_t *n, const double *alpha,
                const double *a, const int64_t *lda, const double *b, const int64_t *ldb, const double *beta,
                double *c, const int64_t *ldc) {
  const double order = *side == 'L' ? double(*m) : double(*n);
  kx::set_threads_for_work(order * order * double(*side == 'L' ? *n : *m), kx::kThreadedProductWork);
  dsymm_(side, uplo, m, n, alpha, a, lda, b, ldb, beta, c, ldc, kOneLetter, kOneLetter);
}

void kx_dsyrk64(const char *uplo, const char *trans, const int64_t *n, const int64_t *k, const double *alpha,
                const double *a, const int64_t *lda, const double *beta, double *c, const int64_t *ldc) {
  kx::set_threads_for_work(double(*n) * double(*n) * double(*k) / 2, kx::kThreadedProductWork);
  dsyrk_(uplo, trans, n, k, alpha, a, lda, beta, c, ldc, kOneLetter, kOneLetter);
}

void kx_dsyr2k64(const char *uplo, const char *trans, const int64_t *n, const int64_t *k, const double *alpha,
                 const double *a, const int64_t *lda, const double *b, const int64_t *ldb, const double *beta,
                 double *c, const int64_t *ldc) {
  kx::set_threads_for_work(double(*n) * double(*n) * double(*k), kx::kThreadedProductWork);
  dsyr2k_(uplo, trans, n, k, alpha, a, lda, b, ldb, beta, c, ldc, kOneLetter, kOneLetter);
}

// A triangular solve counts its multiply-adds like the products.
void kx_dtrsv64(const char *uplo, const char *trans, const char *diag, const int64_t *n, const double *a,
                const int64_t *lda, double *x, const int64_t *incx) {
  kx::set_threads_for_work(double(*n) * double(*n) / 2, kx::kThreadedProductWork);
  dtrsv_(uplo, trans, diag, n, a, lda, x, incx, kOneLetter, kOneLetter, kOneLetter);
}

void kx_dtrsm64(const char *side, const char *uplo, const char *transa, const char *diag, const int64_t *m,
                const int64_t *n, const double *alpha, const double *a, const int64_t *lda, double *b,
                const int64_t *ldb) {
  const double order = *side == 'L' ? double(*m) : double(*n);
  kx::set_threads_for_work(order * order / 2 * double(*side == 'L' ? *n : *m), kx::kThreadedProductWork);
  dtrsm_(side, uplo, transa, diag, m, n, alpha, a, lda, b, ldb, kOneLetter, kOneLetter, kOneLetter,
         kOneLetter);
}

}  // extern "C"
