// The level-3 products the LAPACK bridge exports (dgemm, dsyrk, dsyr2k) on
// one thread and on the count in force (KX_NUM_THREADS, else the CPUs the
// load leaves), through the shared ILP64 OpenBLAS of the same Debian release
// as the bridge's static archive, whose thread setter is not hidden. The
// sizes at which the threaded rows win are the crossover of
// kThreadedProductWork (host/lapack64/kx_threads.h).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "kx_free_cpus.h"

extern "C" {
void openblas_set_num_threads(int num_threads);
void dgemm_(const char *, const char *, const int64_t *, const int64_t *, const int64_t *, const double *,
            const double *, const int64_t *, const double *, const int64_t *, const double *, double *,
            const int64_t *);
void dsyrk_(const char *, const char *, const int64_t *, const int64_t *, const double *, const double *,
            const int64_t *, const double *, double *, const int64_t *);
void dsyr2k_(const char *, const char *, const int64_t *, const int64_t *, const double *, const double *,
             const int64_t *, const double *, const int64_t *, const double *, double *, const int64_t *);
}

namespace {

enum Routine { kGemm, kSyrk, kSyr2k };

// n-by-n results of rank-k products: C = A B', its upper triangle of A A',
// of A B' + B A'. Arguments: routine, n, k, threaded (0 or 1).
void BM_product(benchmark::State &state) {
  const auto routine = static_cast<Routine>(state.range(0));
  const int64_t n = state.range(1), k = state.range(2);
  const int threads = state.range(3) ? kx::threads_in_force() : 1;
  std::mt19937_64 gen(3);
  std::uniform_real_distribution<double> uniform;
  std::vector<double> a(n * k), b(n * k), c(n * n);
  for (double &x : a) x = uniform(gen);
  for (double &x : b) x = uniform(gen);
  const double one = 1, zero = 0;
  openblas_set_num_threads(threads);
  for (auto _ : state) {
    if (routine == kGemm) dgemm_("N", "T", &n, &n, &k, &one, a.data(), &n, b.data(), &n, &zero, c.data(), &n);
    if (routine == kSyrk) dsyrk_("U", "N", &n, &k, &one, a.data(), &n, &zero, c.data(), &n);
    if (routine == kSyr2k) dsyr2k_("U", "N", &n, &k, &one, a.data(), &n, b.data(), &n, &zero, c.data(), &n);
    benchmark::DoNotOptimize(c.data());
  }
  const double multiply_adds[] = {double(n) * n * k, double(n) * n * k / 2, double(n) * n * k};
  state.counters["multiply_adds"] = multiply_adds[routine];
  state.counters["threads"] = threads;
  openblas_set_num_threads(1);
}

void sizes(benchmark::internal::Benchmark *b) {
  for (int64_t routine : {kGemm, kSyrk, kSyr2k})
    for (int64_t k : {8, 32, 128})
      for (int64_t n : {128, 256, 384, 512, 768, 1024})
        for (int64_t threaded : {0, 1}) b->Args({routine, n, k, threaded});
}

}  // namespace

BENCHMARK(BM_product)
    ->ArgNames({"routine", "n", "k", "threaded"})
    ->Apply(sizes)
    ->Unit(benchmark::kMicrosecond);
