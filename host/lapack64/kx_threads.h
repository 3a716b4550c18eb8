// How many threads the bridge's OpenBLAS runs for one call.
#pragma once

#include <cstdint>

namespace kx {

// The orders from which threads beat one, as measured on an otherwise idle
// machine: below them, waking and synchronising the workers costs more than
// they save, and the call runs on the caller's thread alone.
constexpr int64_t kThreadedOrderAll = 500;       // dsyevd, values alone or with vectors
constexpr int64_t kThreadedOrderSelected = 600;  // dsyevx, by index or by value
// The level-3 products (dgemm, dsymm, dsyrk, dsyr2k), and the triangular
// solves (dtrsv, dtrsm) likewise, by their multiply-adds: from about a
// 270-cubed product on, where one thread takes 3 ms, the threads' gain
// outweighs waking them and the choice's own reading of the load.
constexpr double kThreadedProductWork = 2e7;

// Sets the thread count of the next OpenBLAS call on a matrix of order n and
// returns it: one below threaded_order, otherwise the count in force
// (kx::threads_in_force of kx_free_cpus.h: KX_NUM_THREADS when it holds a
// positive integer, else the CPUs this process may use that other work is
// not keeping busy at this moment).
int set_threads_for_order(int64_t n, int64_t threaded_order);

// As set_threads_for_order, for a product of so many multiply-adds.
int set_threads_for_work(double multiply_adds, double threaded_work);

}  // namespace kx
