// [Z, w, m, info] = kxspectral_range(A, lo, hi, opts): the eigenvalues of a
// dense real symmetric matrix in the interval (lo, hi], or the lo-th to hi-th
// of them, or all, with or without eigenvectors, by LAPACK's expert driver.
// Only the upper triangle of A is read.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "kx_lapack.h"
#include "kx_mex.h"
#include "symmetric_eigen.h"

namespace {

constexpr const char *kLabel = "kxspectral_select";  // verbatim (kx_mex.h), not the module's name
enum { IN_A = 0, IN_LO, IN_HI, IN_OPTS, IN_COUNT };
enum { OUT_Z = 0, OUT_W, OUT_M, OUT_INFO };

// Codes of opts.jobz and opts.range; every other value selects eigenvectors
// and the whole spectrum.
constexpr int64_t kJobzValuesOnly = 2;
constexpr int64_t kRangeValueInterval = 2;
constexpr int64_t kRangeIndexInterval = 3;
constexpr char kRangeAll[] = "A";
constexpr char kRangeValues[] = "V";
constexpr char kRangeIndices[] = "I";

// dsyevx's INFO for an empty value interval: VU, its 8th argument, not above VL.
constexpr int64_t kInfoEmptyValueInterval = -8;

// LAPACK's minimum workspace lengths of dsyevx_.
int64_t work_length(int64_t n) { return 8 * n; }
int64_t iwork_length(int64_t n) { return 5 * n; }

// The first double of the field `name` of opts' first element; a missing
// field, or one without a real double to read, ends the call.
double option(const mxArray *opts, const char *name) {
  char what[64];
  std::snprintf(what, sizeof what, "opts.%s", name);
  const mxArray *field = mxGetField(opts, 0, name);
  if (field == nullptr) {
    char text[96];
    std::snprintf(text, sizeof text, "%s is missing.", what);
    kx::fail(kLabel, text);
  }
  return kx::scalar_arg(field, kLabel, what);
}

// Whether the upper triangle of the n-by-n matrix a, diagonal included, holds
// only finite values. Given NaN or Inf there, dsyevx of the reference LAPACK
// runs its QR iteration to the limit when all eigenpairs are asked for, many
// times as long as for a finite matrix and growing with the cube of the
// order: a wait no caller can interrupt. With a value interval, an infinite
// entry sends an argument error of an inner routine to the host's error
// handler. So such a matrix never reaches LAPACK.
bool upper_triangle_is_finite(const double *a, size_t n) {
  for (size_t j = 0; j < n; ++j)
    for (size_t i = 0; i <= j; ++i)
      if (!std::isfinite(a[j * n + i])) return false;
  return true;
}

// The selected eigenpairs of the n-by-n matrix a (n >= 1), computed on a copy
// taken after the workspaces: eigenvalues ascending into w, with jobz "V"
// their eigenvectors into the columns of z. The bounds not used by `range`
// are not read by LAPACK. Returns LAPACK's INFO; M goes to *m.
int64_t select_eigenpairs(const char *jobz, const char *range, const double *a, int64_t n, double vl,
                          double vu, int64_t il, int64_t iu, double abstol, double *w, double *z,
                          int64_t *m) {
  const int64_t lwork = work_length(n);
  double *work = kx::lapack_scratch<double>(static_cast<uint64_t>(lwork));
  auto *iwork = kx::lapack_scratch<kx::lapack_int>(static_cast<uint64_t>(iwork_length(n)));
  auto *ifail = kx::lapack_scratch<kx::lapack_int>(static_cast<uint64_t>(n));
  double *copy = kx::lapack_scratch<double>(static_cast<uint64_t>(n) * static_cast<uint64_t>(n));
  std::memcpy(copy, a, static_cast<size_t>(n) * static_cast<size_t>(n) * sizeof(double));
  int64_t info = 0;
  KX_DSYEVX(jobz, range, kx::kUpperTriangle, &n, copy, &n, &vl, &vu, &il, &iu, &abstol, m, w, z, &n, work,
            &lwork, iwork, ifail, &info);
  return info;
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  // Verbatim (kx_mex.h): "output argument." in the singular.
  if (nrhs > 4) mexErrMsgTxt("kxspectral_select: requires at most 4 input arguments.");
  if (nlhs > 4) mexErrMsgTxt("kxspectral_select: requires at most 4 output argument.");
  if (nrhs < 1) kx::fail(kLabel, "requires 4 input arguments.");
  const size_t n = kx::symmetric_order(prhs[IN_A], kLabel);
  if (nrhs < IN_COUNT) kx::fail(kLabel, "requires 4 input arguments.");
  const mxArray *opts = prhs[IN_OPTS];
  if (!mxIsStruct(opts) || mxGetNumberOfElements(opts) == 0)
    kx::fail(kLabel, "opts must be a non-empty structure.");

  const double abstol = option(opts, "abstol");
  const char *jobz =
      kx::truncate_i64(option(opts, "jobz")) == kJobzValuesOnly ? kx::kJobValues : kx::kJobVectors;
  const int64_t range_code = kx::truncate_i64(option(opts, "range"));
  const char *range = kRangeAll;
  double vl = 0.0, vu = 0.0;
  int64_t il = 0, iu = 0;
  if (range_code == kRangeValueInterval) {
    range = kRangeValues;
    vl = kx::scalar_arg(prhs[IN_LO], kLabel, "lo");
    vu = kx::scalar_arg(prhs[IN_HI], kLabel, "hi");
  } else if (range_code == kRangeIndexInterval) {
    range = kRangeIndices;
    il = kx::truncate_i64(kx::scalar_arg(prhs[IN_LO], kLabel, "lo"));
    iu = kx::truncate_i64(kx::scalar_arg(prhs[IN_HI], kLabel, "hi"));
  }
  if (!upper_triangle_is_finite(mxGetPr(prhs[IN_A]), n)) kx::fail(kLabel, "A must not contain NaN or Inf.");

  kx::require_lapack_int(work_length(static_cast<int64_t>(n)), kLabel);

  // Output 1 always exists; the others only where the caller has room.
  plhs[OUT_Z] = kx::square_output_to_fill(n);
  if (nlhs > OUT_W) plhs[OUT_W] = mxCreateDoubleMatrix(n, 1, mxREAL);
  if (nlhs > OUT_M) plhs[OUT_M] = kx::scalar_out(0.0);
  if (nlhs > OUT_INFO) plhs[OUT_INFO] = kx::scalar_out(0.0);
  // An empty matrix selects nothing and has no leading dimension LAPACK accepts.
  if (n == 0) return;
  // Z is zeroed here, on its huge pages, rather than by the host, whose fill
  // of fresh 4 KB pages costs a good part of a call that asks for a few
  // eigenpairs. LAPACK writes the columns of the eigenvectors it finds.
  std::memset(mxGetPr(plhs[OUT_Z]), 0, n * n * sizeof(double));

  int64_t m = 0;
  int64_t info = 0;
  if (range_code == kRangeValueInterval && (std::isnan(vl) || std::isnan(vu))) {
    // A NaN bound leaves the interval empty, as hi <= lo does, but LAPACK's
    // check (VU <= VL) cannot see it: its inner routines then return a
    // negative M, or NaN eigenvalues with INFO = 0, or call the host's error
    // handler. So it is answered here as LAPACK answers hi <= lo.
    info = kInfoEmptyValueInterval;
  } else {
    // Eigenvalues nobody asked for still need somewhere to go.
    double *w = nlhs > OUT_W ? mxGetPr(plhs[OUT_W]) : kx::lapack_scratch<double>(n);
    info = select_eigenpairs(jobz, range, mxGetPr(prhs[IN_A]), static_cast<int64_t>(n), vl, vu, il, iu,
                             abstol, w, mxGetPr(plhs[OUT_Z]), &m);
  }
  if (nlhs > OUT_M) *mxGetPr(plhs[OUT_M]) = static_cast<double>(m);
  if (nlhs > OUT_INFO) *mxGetPr(plhs[OUT_INFO]) = static_cast<double>(info);
}
