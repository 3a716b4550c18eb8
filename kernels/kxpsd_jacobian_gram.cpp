// V = kxpsd_jacobian_gram(M, Q1, Q2, W): the Gram matrix V(i, j) =
// <A_i, J[A_j]> of t symmetric n-by-n matrices A_j in the inner product of
// the near side of the Jacobian J of the projection onto the psd cone
// (psd_jacobian.h), from the products M = [A_1 Q1; ...; A_t Q1]. With
// Y_j = Q1' A_j [Q1, Q2],
//   <A_i, J[A_j]> = sum over c, k of Omega(c, k) Y_i(c, k) Y_j(c, k),
// Omega = [ones(r), 2 W], all of it nonnegative: V = S'S for the rows
// sqrt(Omega(c, k)) Y_.(c, k) of S, one symmetric rank-k update.
#include <algorithm>
#include <cmath>

#include "kx_lapack.h"
#include "kx_mex.h"
#include "lapack_scratch.h"
#include "psd_jacobian.h"

namespace {

constexpr const char *kLabel = "kxpsd_jacobian_gram";
enum { IN_M = 0, IN_Q1, IN_Q2, IN_W, IN_COUNT };
enum { OUT_V = 0 };
constexpr int64_t kMaxEntries = INT64_MAX / sizeof(double);

// Whether every weight is finite and nonnegative: the update takes their
// square roots.
bool weights_are_nonnegative(const double *w, size_t count) {
  for (size_t k = 0; k < count; ++k)
    if (!(w[k] >= 0 && std::isfinite(w[k]))) return false;
  return true;
}

// The upper triangle of V (t-by-t, t >= 1) for the near side with r >= 1
// eigenpairs. Viewed with n rows, M is the n-by-(t r) matrix of the columns
// A_j q_c, c-major; its products with Q1 and Q2 give Y_j(c, k) at entry
// (c t + j, k) of the (t r)-by-(r + s) scratch: as a t-by-(r (r + s))
// matrix, column c + r k holds Y_.(c, k) over the t matrices, and each is
// scaled in place by sqrt(Omega(c, k)).
void gram(const double *m, const kx::JacobianSides &j, int64_t t, double *v) {
  const int64_t n = j.n, r = j.r, s = j.s, tr = t * r, columns = r * (r + s);
  const double one = 1, zero = 0;
  double *y = kx::lapack_scratch<double>(static_cast<uint64_t>(kx::size_product(tr, r + s)));
  KX_DGEMM(kx::kTranspose, kx::kNoTranspose, &tr, &r, &n, &one, m, &n, j.q1, &n, &zero, y, &tr);
  if (s > 0)
    KX_DGEMM(kx::kTranspose, kx::kNoTranspose, &tr, &s, &n, &one, m, &n, j.q2, &n, &zero, y + tr * r, &tr);
  for (int64_t k = r; k < r + s; ++k)
    for (int64_t c = 0; c < r; ++c) {
      const double scale = std::sqrt(2 * j.w[(k - r) * r + c]);
      double *column = y + (c + r * k) * t;
      for (int64_t i = 0; i < t; ++i) column[i] *= scale;
    }
  KX_DSYRK(kx::kUpper, kx::kNoTranspose, &t, &columns, &one, y, &t, &zero, v, &t);
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs != IN_COUNT) kx::fail(kLabel, "requires 4 input arguments.");
  if (nlhs > 1) kx::fail(kLabel, "requires at most 1 output argument.");
  const mxArray *m = prhs[IN_M];
  const mxArray *q1 = prhs[IN_Q1];
  kx::require_dense(m, kLabel, "M");
  kx::require_dense(q1, kLabel, "Q1");
  const size_t n = mxGetM(q1);
  if (n == 0) kx::fail(kLabel, "Q1 must have at least one row.");
  if (mxGetM(m) % n != 0 || mxGetN(m) != mxGetN(q1))
    kx::fail(kLabel, "M must have a whole multiple of Q1's rows and as many columns as Q1.");
  const kx::JacobianSides sides = kx::jacobian_sides(q1, prhs[IN_Q2], prhs[IN_W], n, "Q1", kLabel);
  if (!weights_are_nonnegative(sides.w, mxGetNumberOfElements(prhs[IN_W])))
    kx::fail(kLabel, "W must hold finite nonnegative weights.");
  const int64_t t = static_cast<int64_t>(mxGetM(m) / n);
  // M without columns holds nothing, whatever its rows; V's bytes must still
  // be countable.
  if (kx::size_product(t, t) > kMaxEntries) kx::fail(kLabel, "V would be too large: M has too many rows.");
  kx::require_lapack_int(
      std::max({sides.n, sides.s, t * sides.r, kx::size_product(sides.r, sides.r + sides.s)}), kLabel);

  if (t == 0 || sides.r == 0) {
    // No matrix, or no near eigenpair: J is 0.
    plhs[OUT_V] = mxCreateDoubleMatrix(static_cast<size_t>(t), static_cast<size_t>(t), mxREAL);
    return;
  }
  plhs[OUT_V] = kx::square_output_to_fill(static_cast<size_t>(t));
  double *v = mxGetPr(plhs[OUT_V]);
  gram(mxGetPr(m), sides, t, v);
  kx::mirror_upper(v, static_cast<size_t>(t));
}
