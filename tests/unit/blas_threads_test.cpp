// The kxblas_threads module in the standalone host, which has no OpenBLAS
// loaded: the count reads 0 and a count to set is checked, then dropped.
// (Setting a real OpenBLAS's count is checked in Octave, by the self-test.)
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <string>

#include "kx_test.h"

using kxhost::Array;

namespace {

const char *const kModule = "kxblas_threads";

// Sets KX_NUM_THREADS for the object's life (unset when value is null),
// then puts back what the environment held.
class ScopedThreadsVariable {
 public:
  explicit ScopedThreadsVariable(const char *value) {
    const char *was = getenv(kName);
    if (was != nullptr) saved_ = was;
    had_ = was != nullptr;
    if (value != nullptr) {
      setenv(kName, value, 1);
    } else {
      unsetenv(kName);
    }
  }
  ~ScopedThreadsVariable() {
    if (had_) {
      setenv(kName, saved_.c_str(), 1);
    } else {
      unsetenv(kName);
    }
  }
  ScopedThreadsVariable(const ScopedThreadsVariable &) = delete;
  ScopedThreadsVariable &operator=(const ScopedThreadsVariable &) = delete;

 private:
  static constexpr const char *kName = "KX_NUM_THREADS";
  bool had_ = false;
  std::string saved_;
};

TEST(Kxblas_threads, WithoutOpenBlasReadsZeroAndSetsNothing) {
  Array three = kxhost::scalar(3);
  Array largest = kxhost::scalar(2147483647);
  for (int nlhs : {0, 1, 2}) {
    SCOPED_TRACE(nlhs);
    EXPECT_EQ(kxtest::scalar_out(kxtest::call(kModule, nlhs, {}), 0), 0);
    EXPECT_EQ(kxtest::scalar_out(kxtest::call(kModule, nlhs, {three.get()}), 0), 0);
    EXPECT_EQ(kxtest::scalar_out(kxtest::call(kModule, nlhs, {largest.get()}), 0), 0);
  }
}

TEST(Kxblas_threads, AvailableIsKxNumThreadsElseTheFreeCpus) {
  const int cpus = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
  struct Case {
    const char *variable;
    int least, most;
  };
  const Case cases[] = {
      {"5", 5, 5},    {"1", 1, 1},     {nullptr, 1, cpus}, {"", 1, cpus},
      {"0", 1, cpus}, {"-2", 1, cpus}, {"3x", 1, cpus},    {"99999999999", 1, cpus},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.variable == nullptr ? "unset" : c.variable);
    const ScopedThreadsVariable variable(c.variable);
    const double available = kxtest::scalar_out(kxtest::call(kModule, 2, {}), 1);
    EXPECT_GE(available, c.least);
    EXPECT_LE(available, c.most);
  }
}

TEST(Kxblas_threads, DocumentedMessages) {
  const char *const kRange = "kxblas_threads: input 1 must be a whole number from 1 to 2147483647.";
  const double kInf = std::numeric_limits<double>::infinity();
  Array one = kxhost::scalar(1);
  EXPECT_EQ(kxtest::error_of(kModule, 1, {one.get(), one.get()}),
            "kxblas_threads: requires at most 1 input argument.");
  EXPECT_EQ(kxtest::error_of(kModule, 3, {}), "kxblas_threads: requires at most 2 output arguments.");
  EXPECT_EQ(kxtest::error_of(kModule, 3, {one.get()}),
            "kxblas_threads: requires at most 2 output arguments.");
  for (double bad : {0.0, -0.0, -1.0, 2.5, 0.5, 2147483648.0, 1e300, kInf, -kInf, std::nan("")}) {
    SCOPED_TRACE(bad);
    Array count = kxhost::scalar(bad);
    EXPECT_EQ(kxtest::error_of(kModule, 1, {count.get()}), kRange);
  }
  // The first element is the count, as of every scalar input of the modules.
  Array first_bad = kxhost::row({0, 4});
  EXPECT_EQ(kxtest::error_of(kModule, 1, {first_bad.get()}), kRange);
  Array first_good = kxhost::row({4, 0});
  EXPECT_EQ(kxtest::error_of(kModule, 1, {first_good.get()}), "");
  kxtest::expect_scalars_refused(kModule, 1, {one.get()}, "kxblas_threads", {0});
}

}  // namespace
