// The floor of the rules benchmark: a plug-in that reads nothing and only
// answers, with a 1-by-1 zero in each requested output as every rule creates
// its outputs. A rule's time above this one is the rule's own work.
#include "kx_mex.h"

void mexFunction(int nlhs, mxArray *plhs[], int, const mxArray *[]) {
  for (int k = 0; k < nlhs; ++k) plhs[k] = mxCreateDoubleMatrix(1, 1, mxREAL);
}
