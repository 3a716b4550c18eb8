/* MEX entry and error exit of the standalone host. */
#ifndef KX_STANDALONE_MEX_H
#define KX_STANDALONE_MEX_H

#include "matrix.h"

#ifdef __cplusplus
extern "C" {
#endif

__attribute__((visibility("default"))) void mexFunction(int nlhs, mxArray *plhs[], int nrhs,
                                                        const mxArray *prhs[]);

/* Ends the current call with the message as its error; never returns. */
__attribute__((noreturn)) void mexErrMsgTxt(const char *message);

#ifdef __cplusplus
}
#endif

#endif
