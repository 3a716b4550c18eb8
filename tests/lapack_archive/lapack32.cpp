// Stand-ins for an archive the LAPACK bridge must refuse. As they are, these
// are dsyevd_ and dsyevx_ of a LAPACK with 32-bit integers, which report an
// order below zero and an index range running backwards through a 32-bit
// INFO as LAPACK would, beside products and solves that compute nothing,
// as a 32-bit BLAS given the check's leading dimension would. Built with
// KX_SUFFIXED they carry the suffix _64_ instead, as 64-bit-integer builds
// of LAPACK often do.
#include <cstddef>
#include <cstdint>

#if defined(KX_SUFFIXED)
#define DSYEVD dsyevd_64_
#define DSYEVX dsyevx_64_
#define DGEMM dgemm_64_
#define DSYMM dsymm_64_
#define DSYRK dsyrk_64_
#define DSYR2K dsyr2k_64_
#define DTRSV dtrsv_64_
#define DTRSM dtrsm_64_
#else
#define DSYEVD dsyevd_
#define DSYEVX dsyevx_
#define DGEMM dgemm_
#define DSYMM dsymm_
#define DSYRK dsyrk_
#define DSYR2K dsyr2k_
#define DTRSV dtrsv_
#define DTRSM dtrsm_
#endif

extern "C" {

void DSYEVD(const char *, const char *, const int32_t *n, double *, const int32_t *, double *, double *,
            const int32_t *, int32_t *, const int32_t *, int32_t *info, size_t, size_t) {
  *info = *n < 0 ? -3 : 0;
}

void DSYEVX(const char *, const char *, const char *, const int32_t *, double *, const int32_t *,
            const double *, const double *, const int32_t *il, const int32_t *iu, const double *, int32_t *m,
            double *, double *, const int32_t *, double *, const int32_t *, int32_t *, int32_t *,
            int32_t *info, size_t, size_t, size_t) {
  *m = 0;
  *info = *il > *iu ? -10 : 0;
}

void DGEMM(const char *, const char *, const int32_t *, const int32_t *, const int32_t *, const double *,
           const double *, const int32_t *, const double *, const int32_t *, const double *, double *,
           const int32_t *, size_t, size_t) {}

void DSYMM(const char *, const char *, const int32_t *, const int32_t *, const double *, const double *,
           const int32_t *, const double *, const int32_t *, const double *, double *, const int32_t *,
           size_t, size_t) {}

void DSYRK(const char *, const char *, const int32_t *, const int32_t *, const double *, const double *,
           const int32_t *, const double *, double *, const int32_t *, size_t, size_t) {}

void DSYR2K(const char *, const char *, const int32_t *, const int32_t *, const double *, const double *,
            const int32_t *, const double *, const int32_t *, const double *, double *, const int32_t *,
            size_t, size_t) {}

void DTRSV(const char *, const char *, const char *, const int32_t *, const double *, const int32_t *,
           double *, const int32_t *, size_t, size_t, size_t) {}

void DTRSM(const char *, const char *, const char *, const char *, const int32_t *, const int32_t *,
           const double *, const double *, const int32_t *, double *, const int32_t *, size_t, size_t, size_t,
           size_t) {}

}  // extern "C"
