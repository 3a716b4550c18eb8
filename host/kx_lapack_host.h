// The host-LAPACK linkage: the modules call the LAPACK and BLAS that Octave
// itself links (Windows, macOS, Fedora, conda: wherever the private 64-bit
// bridge cannot be built). Its integer width is Octave's Fortran integer, which the
// build reads from Octave's configuration and passes as KX_LAPACK_INT_BYTES;
// the self-test's binding check proves it at run time. This thin adapter
// takes the modules' 64-bit arguments, narrows each to that width and widens
// M and INFO back. The modules have checked beforehand that every size fits
// (kx::require_lapack_int), so nothing narrowed here can wrap.
#pragma once

#include <cstddef>
#include <cstdint>

#if !defined(KX_LAPACK_INT_BYTES)
#error "KX_LAPACK_INT_BYTES (4 or 8) must give the integer width of the host's LAPACK"
#endif

namespace kx {

#if KX_LAPACK_INT_BYTES == 4
using lapack_int = int32_t;
#elif KX_LAPACK_INT_BYTES == 8
using lapack_int = int64_t;
#else
#error "KX_LAPACK_INT_BYTES must be 4 or 8"
#endif

}  // namespace kx

extern "C" {

// The Fortran routines with their hidden string lengths, one per character
// argument, after the others.
void dsyevd_(const char *jobz, const char *uplo, const kx::lapack_int *n, double *a,
             const kx::lapack_int *lda, double *w, double *work, const kx::lapack_int *lwork,
             kx::lapack_int *iwork, const kx::lapack_int *liwork, kx::lapack_int *info, size_t jobz_len,
             size_t uplo_len);

void dsyevx_(const char *jobz, const char *range, const char *uplo, const kx::lapack_int *n, double *a,
             const kx::lapack_int *lda, const double *vl, const double *vu, const kx::lapack_int *il,
             const kx::lapack_int *iu, const double *abstol, kx::lapack_int *m, double *w, double *z,
             const kx::lapack_int *ldz, double *work, const kx::lapack_int *lwork, kx::lapack_int *iwork,
             kx::lapack_int *ifail, kx::lapack_int *info, size_t jobz_len, size_t range_len, size_t uplo_len);

void dgemm_(const char *transa, const char *transb, const kx::lapack_int *m, const kx::lapack_int *n,
            const kx::lapack_int *k, const double *alpha, const double *a, const kx::lapack_int *lda,
            const double *b, const kx::lapack_int *ldb, const double *beta, double *c,
            const kx::lapack_int *ldc, size_t transa_len, size_t transb_len);

void dsymm_(const char *side, const char *uplo, const kx::lapack_int *m, const kx::lapack_int *n,
            const double *alpha, const double *a, const kx::lapack_int *lda, const double *b,
            const kx::lapack_int *ldb, const double *beta, double *c, const kx::lapack_int *ldc,
            size_t side_len, size_t uplo_len);

void dsyrk_(const char *uplo, const char *trans, const kx::lapack_int *n, const kx::lapack_int *k,
            const double *alpha, const double *a, const kx::lapack_int *lda, const double *beta, double *c,
            const kx::lapack_int *ldc, size_t uplo_len, size_t trans_len);

void dsyr2k_(const char *uplo, const char *trans, const kx::lapack_int *n, const kx::lapack_int *k,
             const double *alpha, const double *a, const kx::lapack_int *lda, const double *b,
             const kx::lapack_int *ldb, const double *beta, double *c, const kx::lapack_int *ldc,
             size_t uplo_len, size_t trans_len);

void dtrsv_(const char *uplo, const char *trans, const char *diag, const kx::lapack_int *n, const double *a,
            const kx::lapack_int *lda, double *x, const kx::lapack_int *incx, size_t uplo_len,
            size_t trans_len, size_t diag_len);

void dtrsm_(const char *side, const char *uplo, const char *transa, const char *diag, const kx::lapack_int *m,
            const kx::lapack_int *n, const double *alpha, const double *a, const kx::lapack_int *lda,
            double *b, const kx::lapack_int *ldb, size_t side_len, size_t uplo_len, size_t transa_len,
            size_t diag_len);

}  // extern "C"

namespace kx {

namespace host_lapack {

constexpr size_t kOneLetter = 1;
// M and INFO start with every bit set: a library that writes a narrower
// integer than the build assumed leaves the upper bits set, and the values
// read back are visibly wrong instead of happening to look right.
constexpr lapack_int kUnwritten = -1;

// A size the module has checked to fit.
inline lapack_int narrow(int64_t v) { return static_cast<lapack_int>(v); }

// The INFO with which dsyevx rejects a value interval (-8) or an index
// interval (-9, -10), else 0: the only illegal arguments a caller can hand the
// modules. They are answered here, as LAPACK defines them, because the host's
// own XERBLA decides what happens once LAPACK has seen them: Octave's ends the
// call with an error, reference LAPACK's stops the process. Past this check
// IL and IU lie in 0..N (the modules pass 0 when no index range is asked
// for), so they fit wherever N does. A value interval with a NaN end, which
// VU <= VL does not catch, never comes here: kxspectral_range answers it.
inline int64_t interval_info(char range, int64_t n, double vl, double vu, int64_t il, int64_t iu) {
  if (range == 'V' && n > 0 && vu <= vl) return -8;
  if (range != 'I') return 0;
  if (il < 1 || il > (n > 1 ? n : 1)) return -9;
  if (iu < (n < il ? n : il) || iu > n) return -10;
  return 0;
}

}  // namespace host_lapack

inline void host_dsyevd(const char *jobz, const char *uplo, const int64_t *n, double *a, const int64_t *lda,
                        double *w, double *work, const int64_t *lwork, lapack_int *iwork,
                        const int64_t *liwork, int64_t *info) {
  using namespace host_lapack;
  const lapack_int n_ = narrow(*n), lda_ = narrow(*lda), lwork_ = narrow(*lwork), liwork_ = narrow(*liwork);
  lapack_int info_ = kUnwritten;
  dsyevd_(jobz, uplo, &n_, a, &lda_, w, work, &lwork_, iwork, &liwork_, &info_, kOneLetter, kOneLetter);
  *info = info_;
}

inline void host_dsyevx(const char *jobz, const char *range, const char *uplo, const int64_t *n, double *a,
                        const int64_t *lda, const double *vl, const double *vu, const int64_t *il,
                        const int64_t *iu, const double *abstol, int64_t *m, double *w, double *z,
                        const int64_t *ldz, double *work, const int64_t *lwork, lapack_int *iwork,
                        lapack_int *ifail, int64_t *info) {
  using namespace host_lapack;
  *m = 0;
  *info = interval_info(*range, *n, *vl, *vu, *il, *iu);
  if (*info != 0) return;
  const lapack_int n_ = narrow(*n), lda_ = narrow(*lda), il_ = narrow(*il), iu_ = narrow(*iu),
                   ldz_ = narrow(*ldz), lwork_ = narrow(*lwork);
  lapack_int m_ = kUnwritten, info_ = kUnwritten;
  dsyevx_(jobz, range, uplo, &n_, a, &lda_, vl, vu, &il_, &iu_, abstol, &m_, w, z, &ldz_, work, &lwork_,
          iwork, ifail, &info_, kOneLetter, kOneLetter, kOneLetter);
  *m = m_;
  *info = info_;
}

// The products and the triangular solves take no argument a module could
// get wrong beyond its sizes, which it has checked to fit.
inline void host_dgemm(const char *transa, const char *transb, const int64_t *m, const int64_t *n,
                       const int64_t *k, const double *alpha, const double *a, const int64_t *lda,
                       const double *b, const int64_t *ldb, const double *beta, double *c,
                       const int64_t *ldc) {
  using host_lapack::narrow;
  const lapack_int m_ = narrow(*m), n_ = narrow(*n), k_ = narrow(*k), lda_ = narrow(*lda),
                   ldb_ = narrow(*ldb), ldc_ = narrow(*ldc);
  dgemm_(transa, transb, &m_, &n_, &k_, alpha, a, &lda_, b, &ldb_, beta, c, &ldc_, host_lapack::kOneLetter,
         host_lapack::kOneLetter);
}

inline void host_dsymm(const char *side, const char *uplo, const int64_t *m, const int64_t *n,
                       const double *alpha, const double *a, const int64_t *lda, const double *b,
                       const int64_t *ldb, const double *beta, double *c, const int64_t *ldc) {
  using host_lapack::narrow;
  const lapack_int m_ = narrow(*m), n_ = narrow(*n), lda_ = narrow(*lda), ldb_ = narrow(*ldb),
                   ldc_ = narrow(*ldc);
  dsymm_(side, uplo, &m_, &n_, alpha, a, &lda_, b, &ldb_, beta, c, &ldc_, host_lapack::kOneLetter,
         host_lapack::kOneLetter);
}

inline void host_dsyrk(const char *uplo, const char *trans, const int64_t *n, const int64_t *k,
                       const double *alpha, const double *a, const int64_t *lda, const double *beta,
                       double *c, const int64_t *ldc) {
  using host_lapack::narrow;
  const lapack_int n_ = narrow(*n), k_ = narrow(*k), lda_ = narrow(*lda), ldc_ = narrow(*ldc);
  dsyrk_(uplo, trans, &n_, &k_, alpha, a, &lda_, beta, c, &ldc_, host_lapack::kOneLetter,
         host_lapack::kOneLetter);
}

inline void host_dsyr2k(const char *uplo, const char *trans, const int64_t *n, const int64_t *k,
                        const double *alpha, const double *a, const int64_t *lda, const double *b,
                        const int64_t *ldb, const double *beta, double *c, const int64_t *ldc) {
  using host_lapack::narrow;
  const lapack_int n_ = narrow(*n), k_ = narrow(*k), lda_ = narrow(*lda), ldb_ = narrow(*ldb),
                   ldc_ = narrow(*ldc);
  dsyr2k_(uplo, trans, &n_, &k_, alpha, a, &lda_, b, &ldb_, beta, c, &ldc_, host_lapack::kOneLetter,
          host_lapack::kOneLetter);
}

inline void host_dtrsv(const char *uplo, const char *trans, const char *diag, const int64_t *n,
                       const double *a, const int64_t *lda, double *x, const int64_t *incx) {
  using host_lapack::kOneLetter;
  using host_lapack::narrow;
  const lapack_int n_ = narrow(*n), lda_ = narrow(*lda), incx_ = narrow(*incx);
  dtrsv_(uplo, trans, diag, &n_, a, &lda_, x, &incx_, kOneLetter, kOneLetter, kOneLetter);
}

inline void host_dtrsm(const char *side, const char *uplo, const char *transa, const char *diag,
                       const int64_t *m, const int64_t *n, const double *alpha, const double *a,
                       const int64_t *lda, double *b, const int64_t *ldb) {
  using host_lapack::kOneLetter;
  using host_lapack::narrow;
  const lapack_int m_ = narrow(*m), n_ = narrow(*n), lda_ = narrow(*lda), ldb_ = narrow(*ldb);
  dtrsm_(side, uplo, transa, diag, &m_, &n_, alpha, a, &lda_, b, &ldb_, kOneLetter, kOneLetter, kOneLetter,
         kOneLetter);
}

}  // namespace kx
