// Test-facing side of the standalone host: building arguments, loading a
// plug-in and calling it with the checks a real host would make implicitly.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "loader.h"
#include "mex.h"

namespace kxhost {

struct ArrayDeleter {
  void operator()(mxArray *a) const { mxDestroyArray(a); }
};
using Array = std::unique_ptr<mxArray, ArrayDeleter>;

// Builders. Values are column-major.
Array dense(size_t m, size_t n, const std::vector<double> &values);
Array scalar(double v);
Array column(const std::vector<double> &values);
Array row(const std::vector<double> &values);
Array sparse(size_t m, size_t n, const std::vector<mwIndex> &jc, const std::vector<mwIndex> &ir,
             const std::vector<double> &pr);
// Sparse copy of a dense matrix, storing its non-zero values.
Array sparse_from_dense(size_t m, size_t n, const std::vector<double> &values);
Array complex_dense(size_t m, size_t n, const std::vector<double> &re, const std::vector<double> &im);
// A zero-filled m-by-n array of any numeric, logical or char class.
Array of_class(mxClassID cls, size_t m, size_t n);
// Elements given as null stay unset.
Array cell(size_t m, size_t n, std::vector<Array> elements);
Array structure(std::vector<std::pair<std::string, Array>> fields);

// Dense real double contents, column-major.
std::vector<double> values(const mxArray *a);
// Everything an array holds, byte for byte, recursively.
std::string snapshot(const mxArray *a);

struct CallResult {
  std::string error;                    // the call's error message; empty on success
  bool host_error = false;              // raised by the host itself (out of memory), not by the module
  std::vector<Array> outputs;           // max(nlhs, 1) slots
  std::vector<std::string> violations;  // broken promises: inputs changed, outputs after an error, ...
  size_t scratch_left = 0;              // scratch blocks the module left for the host to release
  size_t temporaries = 0;               // arrays created but not handed back in an output slot
  bool ok() const { return error.empty(); }
};

class Plugin {
 public:
  explicit Plugin(const std::string &path);
  ~Plugin();
  Plugin(const Plugin &) = delete;
  Plugin &operator=(const Plugin &) = delete;

  CallResult call(int nlhs, const std::vector<const mxArray *> &inputs) const;

 private:
  LoadedPlugin loaded_;
};

// Upper bound of one allocation; larger requests end the call with "Out of memory.".
void set_allocation_limit(size_t bytes);

// Whether a call snapshots its inputs to find changes (on by default).
// Benchmarks turn it off to time the module rather than the snapshots.
void set_input_checks(bool on);

// Whether memory the host hands out uninitialised (mxCreateUninitNumericMatrix,
// mxMalloc) is filled with all-ones bytes, so that an entry a module fails to
// write shows in the tests (on by default). Benchmarks turn it off: a real
// host hands such memory out as it comes, and the fill would be timed as the
// module's.
void set_uninitialised_fill(bool on);

}  // namespace kxhost
