// The thread count of the bridge's OpenBLAS, chosen per call: one thread on
// small matrices, where waking and synchronising the workers costs more than
// they save, else the count in force (kx_free_cpus.h). On a busy host every
// BLAS call of a factorisation (hundreds of them) would otherwise wait for a
// time slice, which made small eigenproblems far slower than on one thread.
#include "kx_threads.h"

#include <cstring>

#include "kx_free_cpus.h"

extern "C" {
void openblas_set_num_threads(int num_threads);
char *__real_getenv(const char *name);
}

namespace {

// How long an idle worker spins before it sleeps, as OpenBLAS's
// OPENBLAS_THREAD_TIMEOUT: 2^20 clock ticks, half a millisecond at 2 GHz.
// That bridges the gaps between the BLAS calls inside one eigensolver call,
// but a worker no longer burns a CPU for a tenth of a second (the archive's
// default of 2^28) after the call has returned.
constexpr const char *kSpinExponent = "20";

// Starts OpenBLAS with no workers: the first threaded call creates them.
constexpr const char *kThreadsAtStart = "1";

}  // namespace

namespace kx {

namespace {

int set_threads(bool threaded) {
  const int threads = threaded ? threads_in_force() : 1;
  openblas_set_num_threads(threads);
  return threads;
}

}  // namespace

int set_threads_for_order(int64_t n, int64_t threaded_order) { return set_threads(n >= threaded_order); }

int set_threads_for_work(double multiply_adds, double threaded_work) {
  return set_threads(multiply_adds >= threaded_work);
}

}  // namespace kx

// The bridge links with --wrap=getenv, so every getenv of the OpenBLAS
// archive inside it comes here: it reads its start-up settings once, when
// the bridge is loaded, and these two are the bridge's own whatever the
// host's environment holds. Every other name passes through.
extern "C" char *__wrap_getenv(const char *name) {
  if (std::strcmp(name, "OPENBLAS_THREAD_TIMEOUT") == 0) {
    return const_cast<char *>(kSpinExponent);
  }
  if (std::strcmp(name, "OPENBLAS_NUM_THREADS") == 0) {
    return const_cast<char *>(kThreadsAtStart);
  }
  return __real_getenv(name);
}
