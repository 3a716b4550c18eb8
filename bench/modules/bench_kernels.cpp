// The cone projection and the triangular substitution called through the
// standalone host, beside the bare loop that touches the same memory: read
// every input value once and write a freshly allocated y once. kxlorentz
// runs twice: as built, and with its portable path forced, as on every
// processor without two-lane registers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "harness.h"

namespace {

constexpr size_t kConeEntries = 1000000;
constexpr size_t kTriangleOrder = 100000;
constexpr size_t kEntriesPerColumn = 10;  // about 10^6 stored values in all

const kxhost::Plugin &plugin(const std::string &module) {
  static const kxhost::Plugin lorentz(std::string(KX_PLUGIN_DIR) + "/kxlorentz.mex");
  static const kxhost::Plugin lorentz_portable(std::string(KX_BENCH_PLUGIN_DIR) + "/kxlorentz_portable.mex");
  static const kxhost::Plugin trisubst(std::string(KX_PLUGIN_DIR) + "/kxtrisubst.mex");
  if (module == "kxlorentz") return lorentz;
  if (module == "kxlorentz_portable") return lorentz_portable;
  return trisubst;
}

std::vector<double> normal_values(size_t n, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::normal_distribution<double> normal;
  std::vector<double> v(n);
  for (double &x : v) x = normal(gen);
  return v;
}

struct Cones {
  kxhost::Array dims, v;
  size_t n;
};

Cones cones_of_size(size_t size) {
  const size_t count = kConeEntries / size;
  return {kxhost::row(std::vector<double>(count, static_cast<double>(size))),
          kxhost::column(normal_values(count * size, 1)), count * size};
}

// An upper-triangular R: each column holds up to kEntriesPerColumn - 1 random
// rows above the diagonal and a diagonal that keeps the solve well scaled.
kxhost::Array upper_triangular(size_t n) {
  std::mt19937_64 gen(2);
  std::vector<mwIndex> jc{0}, ir;
  std::vector<double> pr;
  std::vector<char> taken(n, 0);
  for (size_t j = 0; j < n; ++j) {
    std::vector<mwIndex> rows;
    for (size_t k = 0; j > 0 && k + 1 < kEntriesPerColumn; ++k) {
      const mwIndex row = gen() % j;
      if (!taken[row]) rows.push_back(row);
      taken[row] = 1;
    }
    std::sort(rows.begin(), rows.end());
    for (mwIndex row : rows) {
      taken[row] = 0;
      ir.push_back(row);
      pr.push_back(std::ldexp(static_cast<double>(gen() >> 11), -53) - 0.5);
    }
    ir.push_back(j);
    pr.push_back(static_cast<double>(kEntriesPerColumn));
    jc.push_back(ir.size());
  }
  return kxhost::sparse(n, n, jc, ir, pr);
}

void call(benchmark::State &state, const std::string &module, const std::vector<const mxArray *> &inputs) {
  for (auto _ : state) {
    kxhost::CallResult r = plugin(module).call(1, inputs);
    benchmark::DoNotOptimize(r.outputs.data());
    if (!r.ok()) state.SkipWithError(r.error.c_str());
  }
}

void lorentz_call(benchmark::State &state, const std::string &module) {
  const Cones c = cones_of_size(static_cast<size_t>(state.range(0)));
  call(state, module, {c.dims.get(), c.v.get()});
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(c.n));
}

void BM_lorentz_call(benchmark::State &state) { lorentz_call(state, "kxlorentz"); }

void BM_lorentz_portable_call(benchmark::State &state) { lorentz_call(state, "kxlorentz_portable"); }

// A floor of kxlorentz over the same memory: every cone's entries copied, the
// head first passed through head_of (the cone's head and first tail entry).
template <typename HeadOf>
void lorentz_floor(benchmark::State &state, HeadOf head_of) {
  const Cones c = cones_of_size(static_cast<size_t>(state.range(0)));
  const double *dims = mxGetPr(c.dims.get());
  const double *u = mxGetPr(c.v.get());
  const size_t count = mxGetN(c.dims.get());
  for (auto _ : state) {
    // Uninitialised, as the host hands the module its y.
    double *y = static_cast<double *>(std::malloc(c.n * sizeof(double)));
    size_t s = 0;
    for (size_t k = 0; k < count; ++k) {
      const size_t e = s + static_cast<size_t>(dims[k]);
      y[s] = head_of(u[s], u[s + 1]);
      for (size_t i = s + 1; i < e; ++i) y[i] = u[i];
      s = e;
    }
    benchmark::DoNotOptimize(y);
    benchmark::ClobberMemory();
    std::free(y);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(c.n));
}

// The bare copy loop.
void BM_lorentz_limit(benchmark::State &state) {
  lorentz_floor(state, [](double head, double) { return head; });
}

// The arithmetic no projection can skip: one square root and one division
// per cone.
void BM_lorentz_limit_sqrt_and_division(benchmark::State &state) {
  lorentz_floor(state, [](double head, double tail) { return head / std::sqrt(std::fabs(tail)); });
}

struct Triangle {
  kxhost::Array R, b, sparse_b;
};

const Triangle &triangle() {
  static const Triangle t{upper_triangular(kTriangleOrder), kxhost::column(normal_values(kTriangleOrder, 3)),
                          kxhost::sparse_from_dense(kTriangleOrder, 1, normal_values(kTriangleOrder, 3))};
  return t;
}

int64_t stored_values() { return static_cast<int64_t>(mxGetJc(triangle().R.get())[kTriangleOrder]); }

void BM_trisubst_call(benchmark::State &state) {
  const kxhost::Array &b = state.range(0) ? triangle().sparse_b : triangle().b;
  call(state, "kxtrisubst", {triangle().R.get(), b.get()});
  state.SetItemsProcessed(state.iterations() * stored_values());
}

void BM_trisubst_limit(benchmark::State &state) {
  const mwIndex *jc = mxGetJc(triangle().R.get());
  const mwIndex *ir = mxGetIr(triangle().R.get());
  const double *pr = mxGetPr(triangle().R.get());
  const double *b = mxGetPr(triangle().b.get());
  for (auto _ : state) {
    double *y = static_cast<double *>(std::calloc(kTriangleOrder, sizeof(double)));
    for (size_t i = 0; i < kTriangleOrder; ++i) {
      double sum = 0.0;
      for (mwIndex p = jc[i]; p < jc[i + 1]; ++p) sum += pr[p] + static_cast<double>(ir[p]);
      y[i] = b[i] - sum;
    }
    benchmark::DoNotOptimize(y);
    benchmark::ClobberMemory();
    std::free(y);
  }
  state.SetItemsProcessed(state.iterations() * stored_values());
}

}  // namespace

// Every size up to a few past the longest short cone of either path, and two long ones.
void cone_sizes(benchmark::internal::Benchmark *b) {
  b->ArgName("cone_size")->DenseRange(2, 20)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_lorentz_call)->Apply(cone_sizes);
BENCHMARK(BM_lorentz_portable_call)->Apply(cone_sizes);
BENCHMARK(BM_lorentz_limit)->Apply(cone_sizes);
BENCHMARK(BM_lorentz_limit_sqrt_and_division)->Apply(cone_sizes);
BENCHMARK(BM_trisubst_call)->ArgName("sparse_b")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_trisubst_limit)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) {
  // The inputs are the benchmark's own; snapshotting them would dwarf the
  // modules. Outputs come as a real host hands them out.
  kxhost::set_input_checks(false);
  kxhost::set_uninitialised_fill(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
