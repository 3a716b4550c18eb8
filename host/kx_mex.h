// What every module includes: the host's MEX API and the small vocabulary of
// argument helpers the modules share. Header-only: each plug-in compiles in
// its own copy, and no plug-in links against another.
//
// A module's messages are part of its interface: the help files list them
// and callers match them. They stay exactly as they are, also where one
// reads like a slip: a label that is not the module's name
// (kxspectral_select, kxbalance, kxpenalty_adapt, kxnewton_penalty_restart),
// a leading blank (" kxpenalty_adapt: must have 3 output"), no full stop,
// "3 output argument." in the singular. Do not correct them; where such a
// text stands, a comment says "verbatim".
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The host's declarations get default visibility so that mexFunction, which
// the host header declares, is exported although every target builds with
// hidden visibility; the linker's version script keeps it the only export.
#if defined(__GNUC__)
#pragma GCC visibility push(default)
#endif
#include "mex.h"
#if defined(__GNUC__)
#pragma GCC visibility pop
#endif

namespace kx {

// A double truncated toward zero to a 32-bit signed integer. The conversion
// is defined for every input and the same on every platform: NaN gives 0,
// values beyond the range saturate at its ends.
constexpr int32_t truncate_i32(double x) {
  if (x != x) return 0;
  if (x >= 2147483648.0) return INT32_MAX;
  if (x <= -2147483649.0) return INT32_MIN;
  return static_cast<int32_t>(x);
}

// As truncate_i32, for a 64-bit signed integer.
constexpr int64_t truncate_i64(double x) {
  if (x != x) return 0;
  if (x >= 9223372036854775808.0) return INT64_MAX;
  if (x < -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(x);
}

// Ends the call with "label: text" through the host's error exit.
[[noreturn]] inline void fail(const char *label, const char *text) {
  char message[256];
  std::snprintf(message, sizeof message, "%s: %s", label, text);
  mexErrMsgTxt(message);
  std::abort();  // not reached: the host's error exit does not return
}

// True when the array's mxGetPr points at real doubles: a double array
// without an imaginary part. Any other class holds fewer or no bytes per
// element, so reading it as doubles would read past its data.
inline bool is_real_double(const mxArray *a) { return mxIsDouble(a) && !mxIsComplex(a); }

// Ends the call unless the argument can be read as real doubles.
inline void require_real_double(const mxArray *a, const char *label, const char *what) {
  if (is_real_double(a)) return;
  char text[160];
  std::snprintf(text, sizeof text, "%s must be a real double array.", what);
  fail(label, text);
}

// The first element of a real double array that has one. Of a sparse array
// that is element (1,1), zero unless stored.
inline double first_element(const mxArray *a) {
  if (!mxIsSparse(a)) return mxGetPr(a)[0];
  const mwIndex *jc = mxGetJc(a);
  const bool stored = jc[1] > jc[0] && mxGetIr(a)[0] == 0;
  return stored ? mxGetPr(a)[0] : 0.0;
}

// A scalar input: the first element of a non-empty real double array.
inline double scalar_arg(const mxArray *a, const char *label, const char *what) {
  if (is_real_double(a) && mxGetNumberOfElements(a) > 0) return first_element(a);
  char text[160];
  std::snprintf(text, sizeof text, "%s must be a non-empty real double array.", what);
  fail(label, text);
}

// A new 1-by-1 real double matrix holding v.
inline mxArray *scalar_out(double v) {
  mxArray *a = mxCreateDoubleMatrix(1, 1, mxREAL);
  *mxGetPr(a) = v;
  return a;
}

}  // namespace kx
