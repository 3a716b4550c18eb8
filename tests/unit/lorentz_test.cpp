// The kxlorentz module: projection onto a product of second-order cones.
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "kx_test.h"

using kxhost::Array;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

kxhost::CallResult project(const mxArray *dims, const mxArray *v, int nlhs = 1) {
  return kxtest::call("kxlorentz", nlhs, {dims, v});
}

struct ProjectionCase {
  const char *name;
  std::vector<double> dims;
  std::vector<double> v;
  std::vector<double> expected;
};

const ProjectionCase kProjectionCases[] = {
    {"scaled onto the boundary", {3}, {0, 3, 4}, {2.5, 1.5, 2}},
    // The tail is multiplied by the rounded factor a / r = 0.6, not by a and then divided by r.
    {"one rounded factor", {3}, {1, 3, 4}, {3, 1.7999999999999998, 2.4}},
    {"boundary r = t is kept", {3}, {5, 3, 4}, {5, 3, 4}},
    {"boundary r = -t is zeroed", {3}, {-5, 3, 4}, {0, 0, 0}},
    {"inside the cone", {3}, {6, -3, 4}, {6, -3, 4}},
    {"inside the polar cone", {3}, {-6, 3, -4}, {0, 0, 0}},
    {"half-line kept", {1}, {2}, {2}},
    {"half-line zeroed", {1}, {-2}, {0}},
    {"NaN head zeroes the block", {3}, {kNaN, 3, 4}, {0, 0, 0}},
    {"NaN tail with a positive head is copied", {3}, {1, kNaN, 4}, {1, kNaN, 4}},
    {"NaN tail with a negative head is zeroed", {3}, {-1, kNaN, 4}, {0, 0, 0}},
    {"infinite head keeps the block", {2}, {kInf, 1e300}, {kInf, 1e300}},
    {"two blocks, scaled then zeroed", {2, 1}, {-3, 4, -1}, {0.5, 0.5, 0}},
    {"size truncated toward zero", {2.9}, {1, 2}, {1.5, 1.5}},
    {"empty blocks contribute nothing", {0, 2, 0, 1, 0}, {-3, 4, -1}, {0.5, 0.5, 0}},
    {"NaN size is an empty block", {kNaN, 1}, {7}, {7}},
    {"negative fraction truncates to an empty block", {-0.5, 1}, {7}, {7}},
    {"no blocks", {}, {}, {}},
    // r = |t| = 0: in both cones, so kept as it is, -0 entries included.
    {"zero cone is kept", {3}, {0, 0, 0}, {0, 0, 0}},
    {"zero cone of -0 entries is kept", {3}, {-0.0, -0.0, 0}, {-0.0, -0.0, 0}},
    {"long zero cone is kept", {8}, {0, -0.0, 0, 0, -0.0, 0, 0, -0.0}, {0, -0.0, 0, 0, -0.0, 0, 0, -0.0}},
    {"-0 tail entries stay -0 when scaled", {4}, {0, 3, -0.0, 4}, {2.5, 1.5, -0.0, 2}},
    {"-0 tail entries are cleared in the polar cone", {3}, {-1, -0.0, 0}, {0, 0, 0}},
    {"long boundary r = t is kept", {8}, {5, 3, 4, 0, 0, 0, 0, -0.0}, {5, 3, 4, 0, 0, 0, 0, -0.0}},
    {"long boundary r = -t is zeroed", {8}, {-5, 3, 4, 0, 0, 0, 0, -0.0}, {0, 0, 0, 0, 0, 0, 0, 0}},
};

// The values repeated times over, back to back.
std::vector<double> repeated(const std::vector<double> &values, size_t times) {
  std::vector<double> all;
  for (size_t k = 0; k < times; ++k) all.insert(all.end(), values.begin(), values.end());
  return all;
}

// A sparse column storing every entry, zeros included, so that -0 keeps its sign.
Array stored_column(const std::vector<double> &values) {
  std::vector<mwIndex> rows(values.size());
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = i;
  return kxhost::sparse(values.size(), 1, {0, values.size()}, rows, values);
}

// Each case with v dense and sparse, alone and its blocks twice and nine
// times in a row: where the processor has two-lane registers, runs of short
// cones go through them in pairs, longer ones in batches of eight and one
// left over.
TEST(Kxlorentz, ProjectsEachBlockBitExactly) {
  for (const ProjectionCase &c : kProjectionCases)
    for (size_t times : {1, 2, 9}) {
      SCOPED_TRACE(::testing::Message() << c.name << ", " << times << " times");
      const std::vector<double> values = repeated(c.v, times);
      Array dims = kxhost::row(repeated(c.dims, times));
      Array v = kxhost::column(values);
      Array sparse_v = stored_column(values);
      kxtest::expect_column(project(dims.get(), v.get()), repeated(c.expected, times));
      kxtest::expect_column(project(dims.get(), sparse_v.get()), repeated(c.expected, times));
    }
}

TEST(Kxlorentz, NegativeZeroHeadCountsAsNonNegative) {
  Array dims = kxhost::row({2});
  Array v = kxhost::column({-0.0, 0});
  Array sparse_v = kxhost::sparse(2, 1, {0, 2}, {0, 1}, {-0.0, -0.0});  // stored zeros
  kxtest::expect_column(project(dims.get(), v.get()), {-0.0, 0});
  kxtest::expect_column(project(dims.get(), sparse_v.get()), {-0.0, -0.0});
}

TEST(Kxlorentz, SquaresAreSummedInStorageOrder) {
  // In storage order the tail's squares sum to 1 + 2 eps, the other way round to 1 + eps.
  const double b = 1.1e-8;
  const double ss = (1.0 * 1.0 + b * b) + b * b;
  ASSERT_NE(ss, 1.0 * 1.0 + (b * b + b * b));
  const double r = std::sqrt(ss);
  const double a = (0.0 + r) * 0.5;
  const double f = a / r;
  Array dims = kxhost::row({4});
  Array v = kxhost::column({0, 1, b, b});
  kxtest::expect_column(project(dims.get(), v.get()), {a, 1 * f, b * f, b * f});
}

// The rule written out cone by cone, the squares summed in storage order.
std::vector<double> cone_by_cone(const std::vector<double> &dims, const std::vector<double> &u) {
  std::vector<double> y(u.size(), 0.0);
  size_t s = 0;
  for (double d : dims) {
    const size_t e = s + static_cast<size_t>(d);
    if (e > s) {
      double ss = 0.0;
      for (size_t i = s + 1; i < e; ++i) ss = ss + u[i] * u[i];
      const double r = std::sqrt(ss), t = u[s];
      if (r > std::fabs(t)) {
        const double a = (t + r) * 0.5, f = a / r;
        y[s] = a;
        for (size_t i = s + 1; i < e; ++i) y[i] = u[i] * f;
      } else if (t >= 0) {
        for (size_t i = s; i < e; ++i) y[i] = u[i];
      }
    }
    s = e;
  }
  return y;
}

// Cones of one size are projected as a run; each must come out as it would
// alone, whatever its case, its neighbours' cases and its place in the run.
TEST(Kxlorentz, RunsOfOneSizeMatchTheRuleConeByCone) {
  std::mt19937_64 gen(15);
  std::normal_distribution<double> normal;
  const double heads[] = {kNaN, -0.0, 0.0, kInf, -kInf};
  auto cones = [&](const std::vector<double> &dims) {
    std::vector<double> u;
    for (double d : dims)
      for (size_t i = 0; i < static_cast<size_t>(d); ++i) {
        const uint64_t draw = gen() % 40;
        double x = normal(gen);
        if (i == 0 && draw < 5) x = heads[draw];
        if (i == 0 && draw >= 5 && draw < 15) x *= 4;  // more cones inside one of the two cones
        if (i > 0 && draw == 0) x = kNaN;
        u.push_back(x);
      }
    return u;
  };
  std::vector<std::vector<double>> layouts;
  for (double size : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 33})
    for (size_t count : {1, 2, 3, 4, 5, 7, 9, 40}) layouts.push_back(std::vector<double>(count, size));
  std::vector<double> mixed;
  for (int k = 0; k < 300; ++k)
    mixed.push_back(std::vector<double>{0, 1, 2, 3, 3, 3, 8, 9, 12, 40}[gen() % 10]);
  layouts.push_back(mixed);
  for (const std::vector<double> &dims : layouts) {
    SCOPED_TRACE(::testing::Message() << dims.size() << " cones, the first of size " << dims[0]);
    const std::vector<double> u = cones(dims);
    Array dims_row = kxhost::row(dims);
    Array v = kxhost::column(u);
    kxtest::expect_column(project(dims_row.get(), v.get()), cone_by_cone(dims, u));
  }
}

// A cone of the given size on the boundary of the cone (sign +1) or of the
// polar cone (sign -1): |t| = r exactly, the tail 4 (and 3 where there is
// room) and zeros of both signs.
std::vector<double> boundary_cone(size_t size, double sign) {
  std::vector<double> cone(size, 0.0);
  cone[0] = sign * (size > 2 ? 5 : 4);
  cone[1] = 4;
  for (size_t i = 2; i < size; ++i) cone[i] = i == 2 ? 3 : i % 2 ? -0.0 : 0.0;
  return cone;
}

// Runs of cones with small heads: whole batches lie outside both cones and
// are scaled with nothing to pick. One cone placed in its polar cone, on
// either boundary, or made zero (r = |t| = 0, entries of both signs), sends
// its batch the general way; one made huge (its sum of squares overflows)
// too, and projects within the run as it does alone.
TEST(Kxlorentz, RunsWhollyOutsideBothConesAndTheirExceptions) {
  std::mt19937_64 gen(16);
  std::normal_distribution<double> normal;
  const double huge = 0x1p600;
  for (size_t size = 2; size <= 17; ++size)
    for (size_t odd : {size_t{0}, size_t{5}, size_t{21}}) {
      SCOPED_TRACE(::testing::Message() << "cones of size " << size << ", cone " << odd << " changed");
      const std::vector<double> dims(24, static_cast<double>(size));
      std::vector<double> u;
      for (size_t k = 0; k < dims.size(); ++k)
        for (size_t i = 0; i < size; ++i)
          u.push_back(i == 0 ? 0.01 * normal(gen) : 1 + normal(gen) * normal(gen));
      Array dims_row = kxhost::row(dims);
      std::vector<double> polar(u.begin() + odd * size, u.begin() + (odd + 1) * size), signed_zero(size, 0.0);
      polar[0] = -1e3;
      for (size_t i = 0; i < size; i += 2) signed_zero[i] = -0.0;
      for (const std::vector<double> &cone : {polar, std::vector<double>(size, 0.0), signed_zero,
                                              boundary_cone(size, 1), boundary_cone(size, -1)}) {
        std::vector<double> changed = u;
        std::copy(cone.begin(), cone.end(), changed.begin() + odd * size);
        Array v = kxhost::column(changed);
        kxtest::expect_column(project(dims_row.get(), v.get()), cone_by_cone(dims, changed));
      }
      std::vector<double> expected = cone_by_cone(dims, u);
      Array u_v = kxhost::column(u);
      kxtest::expect_column(project(dims_row.get(), u_v.get()), expected);
      std::vector<double> scaled = u;
      for (size_t i = 0; i < size; ++i) scaled[odd * size + i] *= huge;
      Array scaled_v = kxhost::column(scaled);
      Array one = kxhost::row({static_cast<double>(size)});
      Array huge_v =
          kxhost::column(std::vector<double>(scaled.begin() + odd * size, scaled.begin() + (odd + 1) * size));
      const std::vector<double> alone = kxtest::out(project(one.get(), huge_v.get()), 0);
      std::copy(alone.begin(), alone.end(), expected.begin() + odd * size);
      kxtest::expect_column(project(dims_row.get(), scaled_v.get()), expected);
    }
}

// A sum of squares that overflows (a tail norm above about 1.3e154) is taken
// again in units of the tail's largest entry: a huge cone then projects as
// the same cone scaled down by a power of two would, scaled back up (exact
// for these), alone or within a run of short or of long cones.
TEST(Kxlorentz, HugeConesProjectAsTheirScaledDownCopies) {
  const double huge = 0x1p600;
  const std::vector<std::vector<double>> cones = {{0, 3, 4},  {1, 3, 4},  {-1, 3, 4},  {5, 3, 4},
                                                  {-5, 3, 4}, {6, -3, 4}, {-6, 3, -4}, {kNaN, 3, 4}};
  for (size_t size : {3, 40}) {
    for (const std::vector<double> &cone : cones) {
      SCOPED_TRACE(::testing::Message() << "cone of size " << size << " with head " << cone[0]);
      std::vector<double> small = cone;
      small.resize(size, 0.0);
      Array one = kxhost::row({static_cast<double>(size)});
      Array small_v = kxhost::column(small);
      const std::vector<double> expected_small = kxtest::out(project(one.get(), small_v.get()), 0);
      // Five cones: the huge ones second and last, the others the small cone itself.
      std::vector<double> dims(5, static_cast<double>(size)), v, expected;
      for (size_t k = 0; k < 5; ++k) {
        const double scale = k == 1 || k == 4 ? huge : 1.0;
        for (size_t i = 0; i < size; ++i) {
          v.push_back(small[i] * scale);
          expected.push_back(expected_small[i] * scale);
        }
      }
      Array dims_row = kxhost::row(dims);
      Array huge_v = kxhost::column(v);
      kxtest::expect_column(project(dims_row.get(), huge_v.get()), expected);
    }
  }
  // On the cone's edge (unchanged) and on the polar cone's edge (zero).
  Array two = kxhost::row({2});
  Array edge = kxhost::column({1e200, 1e200});
  Array polar_edge = kxhost::column({-1e200, 1e200});
  kxtest::expect_column(project(two.get(), edge.get()), {1e200, 1e200});
  kxtest::expect_column(project(two.get(), polar_edge.get()), {0, 0});
}

TEST(Kxlorentz, DimsAsAColumnIsOneBlock) {
  Array dims = kxhost::column({2, 1});
  Array v2 = kxhost::column({-3, 4});
  kxtest::expect_column(project(dims.get(), v2.get()), {0.5, 0.5});
  Array v3 = kxhost::column({-3, 4, -1});
  EXPECT_EQ(kxtest::error_of("kxlorentz", 1, {dims.get(), v3.get()}), "kxlorentz: dim not compatible.");
}

TEST(Kxlorentz, OnlyTheFirstColumnOfVIsProjected) {
  Array dims = kxhost::row({2, 1});
  const std::vector<double> values = {-3, 4, -1, 9, 9, 9};
  Array dense = kxhost::dense(3, 2, values);
  Array sparse = kxhost::sparse_from_dense(3, 2, values);
  kxtest::expect_column(project(dims.get(), dense.get()), {0.5, 0.5, 0});
  kxtest::expect_column(project(dims.get(), sparse.get()), {0.5, 0.5, 0});
  // A sparse first column with unstored entries expands to zeros there.
  Array gaps = kxhost::sparse_from_dense(3, 2, {0, 4, 0, 1, 1, 1});
  kxtest::expect_column(project(dims.get(), gaps.get()), {2, 2, 0});
}

TEST(Kxlorentz, FillsSlotZeroWithNoOutputRequested) {
  Array dims = kxhost::row({3});
  Array v = kxhost::column({0, 3, 4});
  kxtest::expect_column(project(dims.get(), v.get(), 0), {2.5, 1.5, 2});
}

TEST(Kxlorentz, DocumentedMessages) {
  Array dims = kxhost::row({2});
  Array v = kxhost::column({1, 2});
  Array v3 = kxhost::column({1, 2, 3});
  const char *inputs = "kxlorentz: requires 2 input arguments.";
  EXPECT_EQ(kxtest::error_of("kxlorentz", 1, {dims.get()}), inputs);
  EXPECT_EQ(kxtest::error_of("kxlorentz", 1, {dims.get(), v.get(), v.get()}), inputs);
  EXPECT_EQ(kxtest::error_of("kxlorentz", 2, {dims.get(), v.get()}),
            "kxlorentz: requires 1 output argument.");
  EXPECT_EQ(kxtest::error_of("kxlorentz", 2, {dims.get()}), inputs);  // inputs are counted first
  EXPECT_EQ(kxtest::error_of("kxlorentz", 1, {dims.get(), v3.get()}), "kxlorentz: dim not compatible.");
}

TEST(Kxlorentz, BlockSizesThatCannotDescribeTheVector) {
  Array v2 = kxhost::column({1, 2});
  Array v3 = kxhost::column({1, 2, 3});
  Array empty = kxhost::column({});
  struct SizeCase {
    const char *name;
    std::vector<double> dims;
    const mxArray *v;
    const char *error;
  };
  const SizeCase cases[] = {
      {"negative size, matching sum", {-1, 4}, v3.get(), "kxlorentz: block sizes must not be negative."},
      {"negative size, other sum", {-1, 4}, v2.get(), "kxlorentz: dim not compatible."},
      {"negative then positive, zero sum",
       {2, -2},
       empty.get(),
       "kxlorentz: block sizes must not be negative."},
      {"-Inf", {-kInf}, empty.get(), "kxlorentz: dim not compatible."},
      {"Inf", {kInf}, v2.get(), "kxlorentz: dim not compatible."},
      // INT64_MAX + INT64_MIN + 3 = 2 without overflow, but the first block would run far past the vector.
      {"Inf and -Inf", {kInf, -kInf, 3}, v2.get(), "kxlorentz: block sizes must not be negative."},
      // Four times 2^62 plus 3 wraps to 3 in 64-bit arithmetic: the sum must not be taken modulo 2^64.
      {"running sum overflows",
       {0x1p62, 0x1p62, 0x1p62, 0x1p62, 3},
       v3.get(),
       "kxlorentz: dim not compatible."},
      {"size of 2^63 or more", {0x1p63, 0x1p64, 3}, v3.get(), "kxlorentz: dim not compatible."},
  };
  for (const SizeCase &c : cases) {
    SCOPED_TRACE(c.name);
    Array dims = kxhost::row(c.dims);
    EXPECT_EQ(kxtest::error_of("kxlorentz", 1, {dims.get(), c.v}), c.error);
  }
}

TEST(Kxlorentz, RefusesInputsItCannotRead) {
  Array dims = kxhost::row({2});
  Array v = kxhost::column({1, 2});
  std::vector<Array> bad;  // each with the two rows v must have
  std::vector<Array> no_elements(2);
  bad.push_back(kxhost::cell(2, 1, std::move(no_elements)));
  bad.push_back(kxhost::complex_dense(2, 1, {2, 1}, {1, 0}));
  for (mxClassID cls : {mxSINGLE_CLASS, mxINT32_CLASS, mxLOGICAL_CLASS, mxCHAR_CLASS})
    bad.push_back(kxhost::of_class(cls, 2, 1));
  for (const Array &a : bad) {
    EXPECT_EQ(kxtest::error_of("kxlorentz", 1, {a.get(), v.get()}),
              "kxlorentz: dims must be a real double array.");
    EXPECT_EQ(kxtest::error_of("kxlorentz", 1, {dims.get(), a.get()}),
              "kxlorentz: v must be a real double array.");
  }
  Array s = kxhost::structure({});
  EXPECT_EQ(kxtest::error_of("kxlorentz", 1, {s.get(), v.get()}),
            "kxlorentz: dims must be a real double array.");
  // A v of another class with the wrong row count is refused for its rows first.
  Array ints = kxhost::of_class(mxINT32_CLASS, 3, 1);
  EXPECT_EQ(kxtest::error_of("kxlorentz", 1, {dims.get(), ints.get()}), "kxlorentz: dim not compatible.");

  Array sparse_dims = kxhost::sparse_from_dense(1, 2, {1, 1});
  EXPECT_EQ(kxtest::error_of("kxlorentz", 1, {sparse_dims.get(), v.get()}),
            "kxlorentz: dims must not be sparse.");
  Array no_rows = kxhost::dense(0, 2, {});
  EXPECT_EQ(kxtest::error_of("kxlorentz", 1, {no_rows.get(), v.get()}),
            "kxlorentz: dims must hold one size per column.");
  Array no_column = kxhost::dense(2, 0, {});
  Array sparse_no_column = kxhost::sparse(2, 0, {0}, {}, {});
  EXPECT_EQ(kxtest::error_of("kxlorentz", 1, {dims.get(), no_column.get()}), "kxlorentz: v has no column.");
  EXPECT_EQ(kxtest::error_of("kxlorentz", 1, {dims.get(), sparse_no_column.get()}),
            "kxlorentz: v has no column.");
}

TEST(Kxlorentz, EmptyInputsGiveAnEmptyColumn) {
  Array none = kxhost::dense(0, 0, {});
  Array zero_blocks = kxhost::row({0, 0});
  Array sparse_none = kxhost::sparse(0, 0, {0}, {}, {});
  Array sparse_columns = kxhost::sparse(0, 3, {0, 0, 0, 0}, {}, {});
  kxtest::expect_column(project(none.get(), none.get()), {});
  kxtest::expect_column(project(zero_blocks.get(), sparse_none.get()), {});
  kxtest::expect_column(project(zero_blocks.get(), sparse_columns.get()), {});
}

}  // namespace
