// One thread choice of the LAPACK bridge (host/lapack64/kx_threads.cpp,
// linked alone) with idle threads in the process, as a host's thread pool
// or a JVM holds them. The choice reads the states of a bounded number of
// them, so its time must not grow with their count.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kx_threads.h"

namespace {

// Threads that wait, asleep, until the object goes.
class IdleThreads {
 public:
  explicit IdleThreads(size_t count) {
    if (pipe(release_) != 0) return;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, kStackBytes);
    threads_.resize(count);
    for (size_t k = 0; k < count; ++k) {
      if (pthread_create(&threads_[k], &attr, wait_for_release, &release_[0]) != 0) {
        threads_.resize(k);
        break;
      }
    }
    pthread_attr_destroy(&attr);
  }
  ~IdleThreads() {
    close(release_[1]);  // every read then returns
    for (pthread_t t : threads_) pthread_join(t, nullptr);
    close(release_[0]);
  }
  IdleThreads(const IdleThreads &) = delete;
  IdleThreads &operator=(const IdleThreads &) = delete;
  size_t count() const { return threads_.size(); }

 private:
  static constexpr size_t kStackBytes = 64 * 1024;
  static void *wait_for_release(void *fd) {
    char byte;
    while (read(*static_cast<int *>(fd), &byte, 1) < 0) {
    }
    return nullptr;
  }
  int release_[2] = {-1, -1};
  std::vector<pthread_t> threads_;
};

void BM_thread_choice(benchmark::State &state) {
  const IdleThreads idle(static_cast<size_t>(state.range(0)));
  if (idle.count() != static_cast<size_t>(state.range(0))) {
    state.SkipWithError("could not start the idle threads");
    return;
  }
  // The choice in force, not the user's.
  const char *requested = std::getenv("KX_NUM_THREADS");
  const bool was_set = requested != nullptr;
  const std::string saved = was_set ? requested : "";
  unsetenv("KX_NUM_THREADS");
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        kx::set_threads_for_order(kx::kThreadedOrderSelected, kx::kThreadedOrderSelected));
  }
  if (was_set) setenv("KX_NUM_THREADS", saved.c_str(), 1);
}

}  // namespace

BENCHMARK(BM_thread_choice)
    ->ArgName("idle_threads")
    ->Arg(1)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(8000)
    ->Unit(benchmark::kMicrosecond);
