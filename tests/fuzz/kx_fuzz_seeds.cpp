// Writes the seed corpus: the calls of the unit suites, one file per call,
// in OUTDIR/<module>/. The fuzzer starts from them and mutates.
//
//   kx_fuzz_seeds OUTDIR
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "fuzz_call.h"

namespace {

using kxfuzz::Encoder;
// Probe values for the non-finite paths; the encoder cannot take these from its small-integer
// forms, so they go through its table or the 0xFF form with eight raw bytes.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Seeds per module name, in the order they were added; a seed's index in its list becomes its file
// name, seed_k.
std::map<std::string, std::vector<Encoder>> seeds;

// push_back stores a copy of the encoder, so a caller may keep changing its own Encoder afterwards
// without touching the stored seed.
void add(const char *module, const Encoder &e) { seeds[module].push_back(e); }

// The input count is the number of values, and each value becomes a 1-by-1 real double; for
// example, scalars(3, {1, 203}) is nlhs 3, nrhs 2.
Encoder scalars(int nlhs, std::initializer_list<double> values) {
  Encoder e(nlhs, static_cast<int>(values.size()));
  for (double v : values) e.scalar(v);
  return e;
}

// One matrix in dense and sparse form, an empty 0-by-3 with no outputs, non-finite entries, a
// cell, a call with no inputs and one with two outputs.
void frobenius() {
  add("kxfrobenius", Encoder(1, 1).dense(1, 2, {3, 4}));
  add("kxfrobenius", Encoder(1, 1).sparse(1, 2, {3, 4}));
  add("kxfrobenius", Encoder(0, 1).dense(0, 3, {}));
  add("kxfrobenius", Encoder(1, 1).dense(1, 3, {kInf, kNaN, 1}));
  add("kxfrobenius", Encoder(1, 1).cell(1, 1).present().scalar(3));
  add("kxfrobenius", Encoder(1, 0));
  add("kxfrobenius", Encoder(2, 1).scalar(1));
}

void spectral() {
  // The same 2-by-2 matrix with each output count from 0 to 3.
  for (int nlhs : {0, 1, 2, 3}) add("kxspectral", Encoder(nlhs, 1).dense(2, 2, {2, 1, 1, 3}));
  add("kxspectral", Encoder(3, 1).dense(1, 1, {5}));
  add("kxspectral", Encoder(3, 1).dense(3, 3, {1, 0, 0, 0, 0, 0, 0, 0, 2}));
  add("kxspectral", Encoder(1, 1).dense(2, 3, {1, 2, 3, 4, 5, 6}));
  add("kxspectral", Encoder(1, 1).sparse(2, 2, {1, 0, 0, 1}));
  add("kxspectral", Encoder(3, 1).dense(0, 0, {}));
  add("kxspectral", Encoder(1, 0));
  add("kxspectral", Encoder(2, 1).dense(2, 2, {kNaN, 1, 1, kInf}));
}

void spectral_range() {
  // The 3-by-3 matrix shared by every seed below except the last four, which use a 2-by-2
  // identity.
  const std::vector<double> a = {2, 1, 0, 1, 2, 1, 0, 1, 2};
  // Six range values times two jobz values give twelve seeds; 3.9, -7 and NaN are the values that
  // are not 1, 2 or 3.
  for (double range : {1.0, 2.0, 3.0, 3.9, -7.0, kNaN})
    for (double jobz : {1.0, 2.0}) {
      Encoder e(4, 4);
      // The struct names all three fields, so exactly three args must follow it, in the order
      // abstol, jobz, range.
      e.dense(3, 3, a).scalar(range == 2.0 ? 0.5 : 1.9).scalar(3.2).structure(true, true, true);
      // These are the struct's field args: abstol 1e-6, then jobz, then range.
      e.scalar(1e-6).scalar(jobz).scalar(range);
      add("kxspectral_range", e);
    }
  // The two bounds descend here (3, then 1), where the loop passes ascending ones.
  add("kxspectral_range", Encoder(4, 4)
                              .dense(3, 3, a)
                              .scalar(3)
                              .scalar(1)
                              .structure(true, true, true)
                              .scalar(0)
                              .scalar(1)
                              .scalar(3));
  // An empty 0-by-0 matrix with two outputs.
  add("kxspectral_range", Encoder(2, 4)
                              .dense(0, 0, {})
                              .scalar(1)
                              .scalar(1)
                              .structure(true, true, true)
                              .scalar(0)
                              .scalar(1)
                              .scalar(1));
  // Only three inputs, with no options struct.
  add("kxspectral_range", Encoder(4, 3).dense(2, 2, {1, 0, 0, 1}).scalar(1).scalar(2));
  // Only the jobz bit is set, so a single arg follows the struct.
  add("kxspectral_range",
      Encoder(4, 4).dense(2, 2, {1, 0, 0, 1}).scalar(1).scalar(2).structure(false, true, false).scalar(2));
  // A kEmptyStruct takes no field args after it.
  add("kxspectral_range", Encoder(4, 4).dense(2, 2, {1, 0, 0, 1}).scalar(1).scalar(2).empty_struct());
  // A sparse matrix, with a plain scalar where the struct would go.
  add("kxspectral_range", Encoder(4, 4).sparse(2, 2, {1, 0, 0, 1}).scalar(1).scalar(2).scalar(0));
}

void lorentz() {
  // These three differ only in the first entry of the vector: 0, 1 and -5.
  add("kxlorentz", Encoder(1, 2).dense(1, 1, {3}).dense(3, 1, {0, 3, 4}));
  add("kxlorentz", Encoder(1, 2).dense(1, 1, {3}).dense(3, 1, {1, 3, 4}));
  add("kxlorentz", Encoder(1, 2).dense(1, 1, {3}).dense(3, 1, {-5, 3, 4}));
  add("kxlorentz", Encoder(0, 2).dense(1, 2, {2, 1}).dense(3, 1, {-3, 4, -1}));
  add("kxlorentz", Encoder(1, 2).dense(1, 2, {2, 1}).sparse(3, 2, {0, 4, 0, 1, 0, 0}));
  add("kxlorentz", Encoder(1, 2).dense(2, 1, {2, 1}).dense(2, 1, {1, 1}));
  add("kxlorentz", Encoder(1, 2).dense(1, 3, {2.9, 0, 1}).dense(3, 1, {kNaN, 1, kInf}));
  // 1-by-0 and 0-by-1 inputs.
  add("kxlorentz", Encoder(1, 2).dense(1, 0, {}).dense(0, 1, {}));
  add("kxlorentz", Encoder(1, 2).dense(1, 2, {-1, 2}).dense(1, 1, {1}));
  // The largest int64_t written as a double, which rounds up to 2^63.
  add("kxlorentz", Encoder(1, 2).dense(1, 1, {9223372036854775807.0}).dense(1, 1, {1}));
}

void trisubst() {
  // The same system twice, with a dense and then a sparse right-hand side.
  add("kxtrisubst", Encoder(1, 2).sparse(2, 2, {2, 0, 1, 4}).dense(2, 1, {2, 9}));
  add("kxtrisubst", Encoder(1, 2).sparse(2, 2, {2, 0, 1, 4}).sparse(2, 1, {2, 9}));
  add("kxtrisubst", Encoder(1, 2).sparse(3, 3, {4, 0, 0, 2, 5, 0, 1, 3, 2}).dense(3, 1, {8, 14, 15}));
  add("kxtrisubst", Encoder(1, 2).sparse(2, 2, {2, 1, 0, 4}).dense(2, 1, {1, 1}));
  add("kxtrisubst", Encoder(1, 2).sparse(3, 3, {1, 0, 0, 0, 1, 2, 0, 0, 1}).dense(3, 1, {1, 1, 1}));
  // A 2-by-3 first input beside a 3-row right side.
  add("kxtrisubst", Encoder(1, 2).sparse(2, 3, {1, 0, 0, 1, 0, 0}).dense(3, 1, {1, 1, 1}));
  // The first input is dense where the seeds above pass it sparse.
  add("kxtrisubst", Encoder(1, 2).dense(2, 2, {1, 0, 0, 1}).dense(2, 1, {1, 1}));
  add("kxtrisubst", Encoder(1, 2).sparse(0, 0, {}).dense(0, 1, {}));
  add("kxtrisubst", Encoder(1, 2).sparse(2, 2, {0, 0, 1, 1}).dense(2, 1, {1, 1}));
  // A third input added after the usual two.
  add("kxtrisubst", Encoder(1, 3).sparse(1, 1, {0}).dense(1, 1, {1}).scalar(7));
}

// The data arguments of the balancing rules: norms 10, 1, 2, 0.5, 2 and 3,
// X5 as a cell array of two matrices.
void data_arguments(Encoder &e) {
  // Six args: the cell, whose norm is 10 from the entries 6 and 8 beside a sparse zero, then 1, a
  // sparse column with norm 2, 0.5, -2 and 3.
  e.cell(1, 2).present().dense(1, 2, {6, 8}).present().sparse(1, 1, {0});
  e.scalar(1).sparse(2, 1, {0, 2}).scalar(0.5).dense(1, 1, {-2}).dense(1, 1, {3});
}

void balance(const char *module) {
  // Seven iteration counts times four nbal values give 28 seeds; 2.9 is the nbal that is not an
  // integer.
  for (double iter : {203.0, 204.0, 0.0, 9947.0, 10150.0, 21.0, 61.0})
    for (double nbal : {5.0, 1.0, 2.0, 2.9}) {
      // Four scalars plus the six data args make the ten inputs.
      Encoder e(3, 10);
      e.scalar(nbal).scalar(iter).scalar(0.04).scalar(-0.19);
      data_arguments(e);
      add(module, e);
    }
  // NaN in the third scalar, with everything else like the loop's seeds.
  Encoder nan_acc(3, 10);
  nan_acc.scalar(3).scalar(203).scalar(kNaN).scalar(0.1);
  data_arguments(nan_acc);
  add(module, nan_acc);
  // All-scalar calls: ten inputs, then one input short, then two outputs.
  add(module, scalars(3, {1, 203, 0.1, 0.1, 0, 0, 0, 0, 0, 0}));
  add(module, scalars(3, {1, 203, 0.1, 0.1, 0, 0, 0, 0, 0}));
  add(module, scalars(2, {1, 203, 0.1, 0.1, 0, 0, 0, 0, 0, 0}));
}

void penalty_adapt(const char *module, bool phase) {
  // The phase variant takes an eighth input, a scalar 2 written after the samples.
  const int nrhs = phase ? 8 : 7;
  for (double iter : {1.0, 3.0, 25.0, 50.0, 500.0, 600.0, 2500.0, 2600.0, 0.0})
    for (double ratio_a : {0.5, 1.0}) {
      Encoder e(3, nrhs);
      // The sixth scalar, 12, matches the length of the row of samples that follows.
      e.scalar(10).scalar(3).scalar(0).scalar(iter).scalar(ratio_a).scalar(12);
      e.dense(1, 12, {1, 1, 1, 1, 1, 1, 4, 4, 4, 4, 4, 4});
      if (phase) e.scalar(2);
      add(module, e);
    }
  // Samples as a sparse 2-by-1 column, with a count of 1.
  Encoder sparse_samples(3, nrhs);
  sparse_samples.scalar(1).scalar(0).scalar(0).scalar(600).scalar(1).scalar(1).sparse(2, 1, {1, 0});
  if (phase) sparse_samples.scalar(2);
  add(module, sparse_samples);
  // A 0-by-3 empty array of samples.
  Encoder empty_samples(3, nrhs);
  empty_samples.scalar(1).scalar(0).scalar(0).scalar(600).scalar(1).scalar(1).dense(0, 3, {});
  if (phase) empty_samples.scalar(2);
  add(module, empty_samples);
  // Only six inputs, fewer than either variant takes, and then eight scalars with one output.
  add(module, scalars(3, {1, 0, 0, 1, 1, 1}));
  add(module, scalars(1, {1, 0, 0, 1, 1, 1, 1, 1}));
}

void inner_adapt() {
  const char *m = "kxnewton_inner_penalty_adapt";
  // Five values for the fourth scalar times six for the sixth give 30 seven-scalar seeds.
  for (double iter : {5.0, 7.0, 0.0, -5.0, 9.9})
    for (double b : {2.01, 2.0, 1.3, 1.5, 0.0, kNaN}) add(m, scalars(3, {1, 0, 0, iter, 1, b, 1}));
  add(m, scalars(3, {900, 0, 0, 5, 1, 3, 1}));
  add(m, scalars(3, {0.001, 0, 0, 5, 3, 1, 1}));
  add(m, scalars(2, {1, 0, 0, 5, 1, 2, 1}));
  // Six inputs, one fewer than the seeds above.
  add(m, scalars(3, {1, 0, 0, 5, 1, 2}));
}

void restarts() {
  // Ten ratios around the values the loop sweeps, plus NaN.
  for (double ratio : {5.0, 2.0, 0.2, 0.5, 10.0, 3.0, 0.1, 0.3, 1.0, kNaN})
    add("kxnewton_split_penalty_restart", scalars(1, {1, ratio}));
  add("kxnewton_split_penalty_restart", scalars(1, {300, 0.1}));
  add("kxnewton_split_penalty_restart", scalars(1, {2500, 5.5}));
  // No outputs, then three inputs.
  add("kxnewton_split_penalty_restart", scalars(0, {1, 1}));
  add("kxnewton_split_penalty_restart", scalars(1, {1, 1, 1}));
  const char *inner = "kxnewton_inner_penalty_restart";
  // Six regimes times six levels, each with NaN, give 36 seeds.
  for (double regime : {-1.0, 0.0, 1.0, 1.5, 2.0, kNaN})
    for (double level : {12.0, 10.0, 6.0, 5.0, 2.0, kNaN}) add(inner, scalars(1, {100, 3, regime, level}));
  add(inner, scalars(1, {1000, 0.1, 0, 0}));
  add(inner, scalars(1, {20000, 1, -5, 0}));
  // The fourth input is a 1-by-3 row instead of a scalar.
  add(inner, Encoder(1, 4).scalar(4).scalar(1).scalar(2).dense(1, 3, {6, 0, 0}));
  add(inner, scalars(0, {1, 1, 1, 1}));
  add(inner, scalars(1, {1, 1, 1}));
}

// The standalone host has no OpenBLAS, so no call sets a count: every
// path is the checks and the load's count.
void blas_threads() {
  const char *m = "kxblas_threads";
  for (int nlhs : {0, 1, 2}) add(m, Encoder(nlhs, 0));
  // The thread counts include the largest int32_t, zero, a fraction and NaN.
  for (double threads : {1.0, 4.0, 2147483647.0, 0.0, 2.5, kNaN}) add(m, scalars(2, {threads}));
  // A 1-by-2 row where a scalar count would go.
  add(m, Encoder(1, 1).dense(1, 2, {2, 0}));
  add(m, Encoder(3, 0));
  add(m, scalars(1, {1, 1}));
}

// A symmetric H of order 3 and the sides of its Jacobian: one near
// eigenpair, two far ones.
void psd_jacobian() {
  const char *m = "kxpsd_jacobian";
  // q1 is a unit vector and q2 holds two orthonormal columns that are also orthogonal to q1.
  const std::vector<double> h = {2, 1, 0, 1, -1, 3, 0, 3, 1}, q1 = {0.6, 0.8, 0},
                            q2 = {0.8, -0.6, 0, 0, 0, 1};
  // The last scalar takes 0, 1 and NaN.
  for (double far : {0.0, 1.0, kNaN})
    add(m, Encoder(1, 5).dense(3, 3, h).dense(3, 1, q1).dense(3, 2, q2).dense(1, 2, {0.5, 0.25}).scalar(far));
  // Q1 and the row of values have no columns, and H stands in the third place.
  add(m, Encoder(1, 5).dense(3, 3, h).dense(3, 0, {}).dense(3, 3, h).dense(0, 3, {}).scalar(1));
  add(m, Encoder(1, 5).dense(0, 0, {}).dense(0, 2, {}).dense(0, 0, {}).dense(2, 0, {}).scalar(0));
  add(m, Encoder(1, 5).dense(1, 1, {kInf}).dense(1, 1, {1}).dense(1, 0, {}).dense(1, 0, {}).scalar(0));
  add(m, Encoder(1, 5).sparse(3, 3, h).dense(3, 1, q1).dense(3, 2, q2).dense(1, 2, {0.5, 0.25}).scalar(0));
  // A 2-row q1 beside a 3-by-3 H.
  add(m, Encoder(1, 5).dense(3, 3, h).dense(2, 1, {1, 0}).dense(3, 2, q2).dense(1, 2, {0.5, 0.25}).scalar(0));
  // Four inputs with two outputs, and the values passed as a column.
  add(m, Encoder(2, 4).dense(3, 3, h).dense(3, 1, q1).dense(3, 2, q2).dense(2, 1, {0.5, 0.25}));
}

// Two matrices of order 2 stacked as [A_1 Q1; A_2 Q1].
void psd_jacobian_gram() {
  const char *m = "kxpsd_jacobian_gram";
  const std::vector<double> q1 = {0.6, 0.8}, q2 = {0.8, -0.6};
  // The weight w sweeps zero, both signs and NaN.
  for (double w : {0.0, 0.5, -0.5, kNaN})
    add(m, Encoder(1, 4).dense(4, 1, {0.6, 0, 0.8, 0.6}).dense(2, 1, q1).dense(2, 1, q2).dense(1, 1, {w}));
  add(m, Encoder(1, 4).dense(4, 0, {}).dense(2, 0, {}).dense(2, 2, {1, 0, 0, 1}).dense(0, 2, {}));
  add(m, Encoder(1, 4).dense(0, 1, {}).dense(2, 1, q1).dense(2, 0, {}).dense(1, 0, {}));
  // Three rows in the stack, which is not two blocks of order 2.
  add(m, Encoder(1, 4).dense(3, 1, {1, 2, 3}).dense(2, 1, q1).dense(2, 1, q2).dense(1, 1, {1}));
  add(m, Encoder(1, 4).dense(0, 1, {}).dense(0, 1, {}).dense(0, 1, {}).dense(1, 1, {1}));
  // Three inputs, without the weight.
  add(m, Encoder(1, 3).dense(4, 1, {0.6, 0, 0.8, 0.6}).dense(2, 1, q1).dense(2, 1, q2));
}

void cholesky_solve() {
  const char *m = "kxcholesky_solve";
  // A 2-by-2 factor with a non-zero diagonal.
  const std::vector<double> r = {2, 0, 1, 3};
  add(m, Encoder(1, 2).dense(2, 2, r).dense(2, 1, {4, 5}));
  add(m, Encoder(1, 2).dense(2, 2, r).dense(2, 3, {4, 5, 1, 0, kNaN, kInf}));
  // A factor with zeros on its diagonal.
  add(m, Encoder(1, 2).dense(2, 2, {0, 0, 1, 0}).dense(2, 1, {1, 1}));
  add(m, Encoder(1, 2).dense(0, 0, {}).dense(0, 2, {}));
  add(m, Encoder(1, 2).dense(2, 2, r).dense(2, 0, {}));
  add(m, Encoder(1, 2).sparse(2, 2, r).dense(2, 1, {4, 5}));
  // A 3-row right side beside the 2-by-2 factor.
  add(m, Encoder(1, 2).dense(2, 2, r).dense(3, 1, {4, 5, 6}));
}

void schur_block() {
  const char *m = "kxschur_block";
  // The sparse 4-by-2 first input shared by most of these seeds.
  const std::vector<double> p = {2, 1, 1, 3}, q = {1, 0, 0, 2}, a = {1, 0, 0, 1, 0, 1, 1, 0};
  add(m, Encoder(1, 3).sparse(4, 2, a).dense(2, 2, p).dense(2, 2, q));
  add(m, Encoder(1, 2).sparse(4, 2, a).dense(2, 2, p));
  // Four inputs: an empty third argument and a flag of 0, 1 or NaN.
  for (double flag : {0.0, 1.0, kNaN})
    add(m, Encoder(1, 4).sparse(4, 2, a).dense(2, 2, p).dense(0, 0, {}).dense(2, 1, {flag, 0}));
  add(m, Encoder(1, 3).sparse(4, 2, a).dense(2, 2, {kNaN, kInf, 1, 0}).dense(2, 2, q));
  add(m, Encoder(1, 3).sparse(0, 2, {}).dense(0, 0, {}).dense(0, 0, {}));
  add(m, Encoder(1, 3).sparse(4, 0, {}).dense(2, 2, p).dense(2, 2, q));
  // A 9-by-1 sparse column in place of the 4-by-2 input.
  add(m, Encoder(1, 3).sparse(9, 1, {1, 0, 0, 0, 1, 0, 0, 0, 1}).dense(2, 2, p).dense(2, 2, q));
  // The same kind of first input passed dense.
  add(m, Encoder(1, 3).dense(4, 1, {1, 0, 0, 1}).dense(2, 2, p).dense(2, 2, q));
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kx_fuzz_seeds OUTDIR\n");
    return 2;
  }
  // The order of these calls fixes each module's seed numbers, and so the file names.
  frobenius();
  spectral();
  spectral_range();
  lorentz();
  trisubst();
  psd_jacobian();
  psd_jacobian_gram();
  cholesky_solve();
  schur_block();
  balance("kxnewton_balance");
  balance("kxsplit_balance");
  penalty_adapt("kxnewton_split_penalty_adapt", true);
  penalty_adapt("kxsplit_penalty_adapt", false);
  inner_adapt();
  restarts();
  blas_threads();
  // std::map visits the modules in name order; create_directories also creates OUTDIR if it is
  // missing.
  for (const auto &[module, list] : seeds) {
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / module;
    std::filesystem::create_directories(dir);
    for (size_t k = 0; k < list.size(); ++k) {
      // Binary mode writes the bytes without any newline translation.
      std::ofstream out(dir / ("seed_" + std::to_string(k)), std::ios::binary);
      const std::vector<uint8_t> &bytes = list[k].bytes();
      out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }
  return 0;
}
