// The build's check of the archive behind the LAPACK bridge, linked with the
// bridge's source and that archive and run once before the bridge is built.
// Linking proves the archive defines dsyevd_, dsyevx_, dgemm_, dsymm_,
// dsyrk_, dsyr2k_, dtrsv_ and dtrsm_ under these plain names; running proves their
// integers are 64-bit.
// Each eigensolver is handed an illegal argument it reports through INFO: an
// order below zero (argument 3 of dsyevd) and an index range running
// backwards (argument 10 of dsyevx). A routine with 32-bit integers writes
// only half of each INFO, which then reads back as 4294967293 and 4294967286
// instead of -3 and -10. The products and solves have no INFO: dgemm gets a leading
// dimension of 2^32, whose lower half, all a 32-bit routine reads, is the
// illegal 0, so only a 64-bit dgemm computes the product.
#include <cinttypes>
#include <cstdio>

#include "kx_lapack.h"

namespace {

constexpr int64_t kOrder = 2;

int64_t dsyevd_info_for_negative_order() {
  double a[kOrder * kOrder] = {0};
  double w[kOrder] = {0};
  double work[1] = {0};
  int64_t iwork[1] = {0};
  const int64_t n = -1, lda = kOrder, lwork = 1, liwork = 1;
  int64_t info = 0;
  kx_dsyevd64("N", "U", &n, a, &lda, w, work, &lwork, iwork, &liwork, &info);
  return info;
}

int64_t dsyevx_info_for_backwards_range() {
  double a[kOrder * kOrder] = {2, 0, 1, 2};
  double w[kOrder] = {0}, z[kOrder * kOrder] = {0}, work[8 * kOrder] = {0};
  int64_t iwork[5 * kOrder] = {0}, ifail[kOrder] = {0};
  const int64_t n = kOrder, il = 2, iu = 1, lwork = 8 * kOrder;
  const double vl = 0, vu = 0, abstol = 0;
  int64_t m = 0, info = 0;
  kx_dsyevx64("V", "I", "U", &n, a, &n, &vl, &vu, &il, &iu, &abstol, &m, w, z, &n, work, &lwork, iwork, ifail,
              &info);
  return info;
}

// 2 times 3 with A's leading dimension 2^32, or the 0 C starts with where
// dgemm reads 32-bit integers.
double dgemm_product_with_wide_leading_dimension() {
  const double a = 2, b = 3, alpha = 1, beta = 0;
  double c = 0;
  const int64_t one = 1, wide = int64_t{1} << 32;
  kx_dgemm64("N", "N", &one, &one, &one, &alpha, &a, &wide, &b, &one, &beta, &c, &one);
  return c;
}

}  // namespace

int main() {
  const int64_t info_d = dsyevd_info_for_negative_order();
  const int64_t info_x = dsyevx_info_for_backwards_range();
  const double product = dgemm_product_with_wide_leading_dimension();
  if (info_d == -3 && info_x == -10 && product == 6) return 0;
  std::printf("dsyevd_ and dsyevx_ report illegal arguments as INFO %" PRId64 " and %" PRId64
              " instead of -3 and -10, and dgemm_ computes 2 times 3 as %g: their integers are not 64-bit.\n",
              info_d, info_x, product);
  return 1;
}
