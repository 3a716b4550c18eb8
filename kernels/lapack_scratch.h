// What every module that calls LAPACK or BLAS shares: the check that its
// sizes fit the LAPACK it reaches, the scratch it hands LAPACK and BLAS, and
// the outputs they fill.
// Header-only, compiled into each of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "kx_lapack.h"
#include "kx_mex.h"

namespace kx {

// Ends the call when `largest`, the largest integer a module hands LAPACK or
// BLAS for its sizes, does not fit the integer of the LAPACK the plug-in
// reaches; only a 32-bit LAPACK (the host-LAPACK linkage) can refuse sizes
// that the module's own checks let through.
inline void require_lapack_int(int64_t largest, const char *label) {
  if (largest <= std::numeric_limits<lapack_int>::max()) return;
  fail(
      label,
      "matrix too large for the 32-bit integers of the host's LAPACK; build kx with the 64-bit LAPACK bridge "
      "(kx_make('lapack', 'bridge')).");
}

// Asks the kernel to back the whole 2 MB pages inside [p, p + bytes) with
// huge pages as they are first touched. The eigen buffers of a large order
// are fresh memory at every call, and each 4 KB page of it costs a fault when
// LAPACK first writes it: in a virtual machine a sizeable share of the whole
// decomposition. A hint only; where it is not available or refused, pages
// stay small.
inline void prefer_huge_pages(void *p, size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr uintptr_t kHugePage = uintptr_t{1} << 21;
  const uintptr_t start = reinterpret_cast<uintptr_t>(p);
  const uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = (start + bytes) & ~(kHugePage - 1);
  if (p != nullptr && end > first) madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
#else
  (void)p;
  (void)bytes;
#endif
}

// Scratch of `count` elements of T for LAPACK to fill. LAPACK writes every
// element of its workspace and copy before it reads it, so the host's zero
// fill would be a pass over as much memory as the matrix, twice over for
// dsyevd's workspace, and in fresh pages at large orders, where it can take
// longer than the value-only decomposition itself. A count no allocation
// can hold ends the call as the host's out-of-memory error.
template <typename T>
T *lapack_scratch(uint64_t count) {
  const size_t bytes = count <= SIZE_MAX / sizeof(T) ? static_cast<size_t>(count) * sizeof(T) : SIZE_MAX;
  void *scratch = mxMalloc(bytes);
  prefer_huge_pages(scratch, bytes);
  return static_cast<T *>(scratch);
}

// An n-by-n real double output that the module writes in full itself:
// uninitialised, and on huge pages where the kernel grants them, since at
// large orders it is fresh memory whose 4 KB pages' first touch would cost
// as much as a good part of the decomposition.
inline mxArray *square_output_to_fill(size_t n) {
  mxArray *a = mxCreateUninitNumericMatrix(n, n, mxDOUBLE_CLASS, mxREAL);
  prefer_huge_pages(mxGetPr(a), n * n * sizeof(double));
  return a;
}

}  // namespace kx
