// [current, available] = kxblas_threads, [previous, available] =
// kxblas_threads(threads): the thread count of the BLAS the host process
// runs on, read and set through that BLAS's own functions where the process
// has them (OpenBLAS's, which Octave on Debian loads), and the count the
// machine's load leaves for it (kx_free_cpus.h, the policy the LAPACK bridge
// follows). In a process without them (MATLAB's MKL, a reference BLAS, the
// standalone host) the count reads 0 and nothing is set.
#if !defined(_WIN32)
#include <dlfcn.h>
#endif

#include <cmath>
#include <cstdint>

#include "kx_free_cpus.h"
#include "kx_mex.h"

namespace {

constexpr const char *kLabel = "kxblas_threads";
enum { IN_THREADS = 0 };
enum { OUT_THREADS = 0, OUT_AVAILABLE };

// OpenBLAS's getter and setter of its thread count, both or neither.
struct HostBlas {
  int (*get)() = nullptr;
  void (*set)(int) = nullptr;
  bool found() const { return get != nullptr && set != nullptr; }
};

// The functions as the process has them loaded, looked up in its global
// scope, where the host's own libraries lie (the LAPACK bridge keeps its
// OpenBLAS hidden, so it is never the one found). Looked up at each call:
// a BLAS loaded after this plug-in is found too.
HostBlas host_blas() {
  HostBlas blas;
#if !defined(_WIN32)
  blas.get = reinterpret_cast<int (*)()>(dlsym(RTLD_DEFAULT, "openblas_get_num_threads"));
  blas.set = reinterpret_cast<void (*)(int)>(dlsym(RTLD_DEFAULT, "openblas_set_num_threads"));
#endif
  return blas;
}

// A thread count to set: a whole number from 1 to INT32_MAX.
bool is_thread_count(double x) { return x >= 1 && x <= INT32_MAX && std::floor(x) == x; }

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs > 1) kx::fail(kLabel, "requires at most 1 input argument.");
  if (nlhs > 2) kx::fail(kLabel, "requires at most 2 output arguments.");
  double requested = 0;
  if (nrhs == 1) {
    requested = kx::scalar_arg(prhs[IN_THREADS], kLabel, "input 1");
    if (!is_thread_count(requested)) kx::fail(kLabel, "input 1 must be a whole number from 1 to 2147483647.");
  }

  const HostBlas blas = host_blas();
  const int before = blas.found() ? blas.get() : 0;
  if (blas.found() && nrhs == 1) blas.set(static_cast<int>(requested));

  // Slot 0 is filled even when no output was requested: it becomes ans.
  plhs[OUT_THREADS] = kx::scalar_out(before);
  if (nlhs > 1) plhs[OUT_AVAILABLE] = kx::scalar_out(kx::threads_in_force());
}
