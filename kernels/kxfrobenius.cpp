// nrm = kxfrobenius(A): the Frobenius norm of a real double matrix, dense or sparse.
#include "frobenius_norm.h"
#include "kx_mex.h"

namespace {

constexpr const char *kLabel = "kxfrobenius";
enum { IN_A = 0 };
enum { OUT_NRM = 0 };

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs >= 2) mexErrMsgTxt("kxfrobenius: requires at most 1 input arguments.");
  if (nlhs >= 2) mexErrMsgTxt("kxfrobenius: requires at most 1 output argument.");
  if (nrhs < 1) kx::fail(kLabel, "requires 1 input argument.");
  kx::require_real_double(prhs[IN_A], kLabel, "A");

  // Slot 0 is filled even when no output was requested: it becomes ans.
  plhs[OUT_NRM] = kx::scalar_out(kx::Fnorm(prhs[IN_A]));
}
