// y = kxtrisubst(R, b): solves R'·y = b by forward substitution, for a sparse
// upper-triangular R and the first column of b.
#include <cstdint>

#include "kx_mex.h"

namespace {

constexpr const char *kLabel = "kxtrisubst";
enum { IN_R = 0, IN_B };
enum { OUT_Y = 0 };

// n and every position in R are 32-bit signed integers; larger counts are refused.
constexpr uint64_t kMaxCount = INT32_MAX;
// The divisor of a column with no stored entry: its diagonal is a zero, and
// the quotient is what IEEE division by zero gives.
constexpr double kAbsentDiagonal = 0.0;

// Column 0 of a sparse matrix written densely into the zero-filled full.
void expand_first_column(const mwIndex *jc, const mwIndex *ir, const double *pr, double *full) {
  for (mwIndex p = jc[0]; p < jc[1]; ++p) full[ir[p]] = pr[p];
}

// Column i of R is row i of R': its stored entries but the last, times the
// entries of y solved so far, are taken from b[i]; the last stored entry is
// the divisor. One pass over the stored entries, in storage order.
void forward_substitute(const mwIndex *jc, const mwIndex *ir, const double *pr, const double *b, int32_t n,
                        double *y) {
  for (int32_t i = 0; i < n; ++i) {
    const mwIndex first = jc[i];
    const mwIndex end = jc[i + 1];
    double sum = 0.0;
    for (mwIndex p = first; p + 1 < end; ++p) sum = sum + pr[p] * y[ir[p]];
    const double diagonal = end > first ? pr[end - 1] : kAbsentDiagonal;
    y[i] = (b[i] - sum) / diagonal;
  }
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs < 2) mexErrMsgTxt("kxtrisubst: requires 2 input arguments.");
  if (nlhs >= 2) mexErrMsgTxt("kxtrisubst: requires 1 output argument.");

  // b is read before R is looked at, so what makes reading it safe is checked first.
  const mxArray *b = prhs[IN_B];
  kx::require_real_double(b, kLabel, "b");
  if (mxGetM(b) > kMaxCount) kx::fail(kLabel, "b must have fewer than 2^31 rows.");
  const int32_t n = static_cast<int32_t>(mxGetM(b));
  if (n > 0 && mxGetN(b) == 0) kx::fail(kLabel, "b has no column.");
  const double *rhs = mxGetPr(b);
  double *expanded = nullptr;
  if (mxIsSparse(b)) {
    expanded = static_cast<double *>(mxCalloc(static_cast<size_t>(n), sizeof(double)));
    if (n > 0) expand_first_column(mxGetJc(b), mxGetIr(b), mxGetPr(b), expanded);
    rhs = expanded;
  }

  const mxArray *R = prhs[IN_R];
  if (static_cast<size_t>(n) != mxGetN(R)) mexErrMsgTxt("kxtrisubst: R and b do not match.");
  if (mxGetM(R) != mxGetN(R)) mexErrMsgTxt("kxtrisubst: R should be square.");
  if (!mxIsSparse(R)) mexErrMsgTxt("kxtrisubst: R should be sparse.");
  const mwIndex *jc = mxGetJc(R);
  const mwIndex *ir = mxGetIr(R);
  // Only the first column is inspected; an empty one has nothing below its diagonal.
  if (n > 0 && jc[1] > 0 && ir[jc[1] - 1] > 0) mexErrMsgTxt("kxtrisubst: R not upper triangular.");
  kx::require_real_double(R, kLabel, "R");
  if (static_cast<uint64_t>(jc[n]) > kMaxCount)
    kx::fail(kLabel, "R must have fewer than 2^31 stored values.");

  // Slot 0 is filled even when no output was requested: it becomes ans.
  plhs[OUT_Y] = mxCreateDoubleMatrix(static_cast<size_t>(n), 1, mxREAL);
  forward_substitute(jc, ir, mxGetPr(R), rhs, n, mxGetPr(plhs[OUT_Y]));
  if (expanded != nullptr) mxFree(expanded);
}
