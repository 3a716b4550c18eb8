// y = kxlorentz(dims, v): the projection of the first column of v onto the
// product of second-order cones whose sizes dims gives, block after block.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "kx_mex.h"

namespace {

constexpr const char *kLabel = "kxlorentz";
enum { IN_DIMS = 0, IN_V };
enum { OUT_Y = 0 };

// off[0] = 0 and off[k+1] = off[k] + size of block k, each size truncated
// toward zero. Returns false when a running sum leaves the 64-bit range: no
// vector has that length, and a wrapped sum could pass for a valid one.
bool build_offsets(const double *dims, int64_t count, int64_t *off) {
  for (int64_t k = 0; k < count; ++k) {
    const int64_t size = kx::truncate_i64(dims[k]);
    const bool overflows = size >= 0 ? off[k] > INT64_MAX - size : off[k] < INT64_MIN - size;
    if (overflows) return false;
    off[k + 1] = off[k] + size;
  }
  return true;
}

// True when no block ends before it starts, that is no size is negative:
// with off[0] = 0 and off[count] = n, every block then lies inside 0 … n-1.
bool offsets_ascend(const int64_t *off, int64_t count) {
  for (int64_t k = 0; k < count; ++k)
    if (off[k + 1] < off[k]) return false;
  return true;
}

// Column 0 of a sparse matrix written densely into the zero-filled full.
void expand_first_column(const mwIndex *jc, const mwIndex *ir, const double *pr, double *full) {
  for (mwIndex p = jc[0]; p < jc[1]; ++p) full[ir[p]] = pr[p];
}

// Projects one non-empty block (head u[0], tail u[1 … len-1]) onto the cone
// ‖tail‖ ≤ head, into a y that holds zeros.
void project_block(const double *u, double *y, int64_t len) {
  double ss = 0.0;
  for (int64_t i = 1; i < len; ++i) ss = ss + u[i] * u[i];
  const double r = std::sqrt(ss);
  const double t = u[0];
  if (r > std::fabs(t)) {
    // Outside both the cone and its polar: onto the cone's boundary. The tail
    // is multiplied by the one rounded factor a / r (r > 0 here).
    const double a = (t + r) * 0.5;
    const double f = a / r;
    y[0] = a;
    for (int64_t i = 1; i < len; ++i) y[i] = u[i] * f;
  } else if (t >= 0) {
    // Inside the cone (a -0 head included): unchanged, bit for bit.
    std::memcpy(y, u, static_cast<size_t>(len) * sizeof(double));
  }
  // Otherwise the block lies in the polar cone, or its head is NaN: it
  // projects to the origin, the zeros y was created with.
}

void project(const int64_t *off, int64_t count, const double *u, double *y) {
  for (int64_t k = 0; k < count; ++k)
    if (off[k + 1] > off[k]) project_block(u + off[k], y + off[k], off[k + 1] - off[k]);
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs != 2) mexErrMsgTxt("kxlorentz: requires 2 input arguments.");
  if (nlhs > 1) mexErrMsgTxt("kxlorentz: requires 1 output argument.");

  // The sizes are the first K values of dims, K its column count.
  const mxArray *dims = prhs[IN_DIMS];
  kx::require_real_double(dims, kLabel, "dims");
  if (mxIsSparse(dims)) kx::fail(kLabel, "dims must not be sparse.");
  const int64_t count = static_cast<int64_t>(mxGetN(dims));
  if (mxGetN(dims) > 0 && mxGetM(dims) == 0) kx::fail(kLabel, "dims must hold one size per column.");

  int64_t *off = static_cast<int64_t *>(mxCalloc(static_cast<size_t>(count) + 1, sizeof(int64_t)));
  const bool summed = build_offsets(mxGetPr(dims), count, off);
  const int64_t n = off[count];
  const mxArray *v = prhs[IN_V];
  if (!summed || n < 0 || static_cast<uint64_t>(n) != mxGetM(v))
    mexErrMsgTxt("kxlorentz: dim not compatible.");
  if (!offsets_ascend(off, count)) kx::fail(kLabel, "block sizes must not be negative.");
  kx::require_real_double(v, kLabel, "v");
  if (n > 0 && mxGetN(v) == 0) kx::fail(kLabel, "v has no column.");

  const double *u = mxGetPr(v);
  if (mxIsSparse(v) && n > 0) {
    double *full = static_cast<double *>(mxCalloc(static_cast<size_t>(n), sizeof(double)));
    expand_first_column(mxGetJc(v), mxGetIr(v), mxGetPr(v), full);
    u = full;
  }

  // Slot 0 is filled even when no output was requested: it becomes ans.
  plhs[OUT_Y] = mxCreateDoubleMatrix(static_cast<size_t>(n), 1, mxREAL);
  project(off, count, u, mxGetPr(plhs[OUT_Y]));
}
