// How many threads the bridge's OpenBLAS runs for one call.
#pragma once

#include <cstdint>
#include <string>

namespace kx {

// The orders from which threads beat one, as measured on an otherwise idle
// machine: below them, waking and synchronising the workers costs more than
// they save, and the call runs on the caller's thread alone.
constexpr int64_t kThreadedOrderAll = 500;       // dsyevd, values alone or with vectors
constexpr int64_t kThreadedOrderSelected = 600;  // dsyevx, by index or by value

// Sets the thread count of the next OpenBLAS call on a matrix of order n and
// returns it: one below threaded_order, otherwise the count in force
// (KX_NUM_THREADS when it holds a positive integer, else the CPUs this
// process may use that other work is not keeping busy at this moment).
int set_threads_for_order(int64_t n, int64_t threaded_order);

// The readers behind the count in force, declared for the tests. Each takes
// the folder its files lie under: "" for this system's /proc and /sys, in
// the tests a folder laid out like them.

// The CPU quota of the process's control group in whole CPUs (rounded up),
// the smallest of its own and those of the groups above it, or 0 when none
// has one. The group's path in /proc/self/cgroup is taken relative to its
// hierarchy's mount (/proc/self/mountinfo).
int cgroup_cpu_quota(const std::string &root);

// How many threads of other processes are running or runnable now: the
// system's count (/proc/loadavg) less this process's own running threads,
// of which the caller and at most tasks_to_read others are looked at.
int others_running(const std::string &root, int tasks_to_read);

}  // namespace kx
