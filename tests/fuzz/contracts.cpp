/*
 * Checks the result of a module call against what that module promises. kContracts pairs each
 * module name with its error label and a shape checker. contract_of looks a module up in that
 * table. faults then combines the harness's own violations with either a label check on a failed
 * call or the checker's verdict on a successful one. The checkers work out each expected output
 * shape from the inputs through slot_fault, and fall back to any_shape when the inputs that fix
 * the shape were not passed.
 */
#include "contracts.h"

#include <algorithm>
#include <cstring>

namespace kxfuzz {
namespace {

// Returns "" when slot k holds a real double of the required sparsity and size m-by-n; otherwise
// it returns a message that numbers the slot from 1. For example, with k=0 and a 2-by-3 result
// where 1-by-1 was expected, the message is "output 1 is 2-by-3, not 1-by-1".
std::string slot_fault(const kxhost::CallResult &r, size_t k, size_t m, size_t n, bool sparse = false) {
  const std::string slot = "output " + std::to_string(k + 1);
  if (k >= r.outputs.size() || !r.outputs[k]) return slot + " missing";
  const mxArray *a = r.outputs[k].get();
  if (!mxIsDouble(a) || mxIsComplex(a) || mxIsSparse(a) != sparse)
    return slot + (sparse ? " is not a real sparse double" : " is not a real dense double");
  if (mxGetM(a) != m || mxGetN(a) != n)
    return slot + " is " + std::to_string(mxGetM(a)) + "-by-" + std::to_string(mxGetN(a)) + ", not " +
           std::to_string(m) + "-by-" + std::to_string(n);
  return "";
}

// An nlhs of zero or below still counts as one slot, so the first output is always checked.
size_t slots(int nlhs) { return static_cast<size_t>(std::max(nlhs, 1)); }

// Rules, kxfrobenius and kxblas_threads: every requested slot (slot 0 at least) a 1-by-1 double.
std::string scalars(int nlhs, const std::vector<const mxArray *> &, const kxhost::CallResult &r) {
  for (size_t k = 0; k < slots(nlhs); ++k) {
    std::string f = slot_fault(r, k, 1, 1);
    if (!f.empty()) return f;
  }
  return "";
}

// A call that succeeds without the input that fixes the outputs' shape (a
// choice left open) must still fill slot 0 with a real double array.
std::string any_shape(const kxhost::CallResult &r) {
  if (r.outputs.empty() || !r.outputs[0]) return "output 1 missing";
  const mxArray *a = r.outputs[0].get();
  return mxIsDouble(a) && !mxIsComplex(a) ? "" : "output 1 is not a real double";
}

// y, one entry per row of the right-hand side.
std::string column_of_rows(int, const std::vector<const mxArray *> &in, const kxhost::CallResult &r) {
  // With fewer than two inputs there is no right-hand side to take the row count from.
  if (in.size() < 2) return any_shape(r);
  return slot_fault(r, 0, mxGetM(in[1]), 1);
}

// D: N stored entries, one per diagonal position.
std::string diagonal_fault(const mxArray *d, size_t n) {
  const mwIndex *jc = mxGetJc(d);
  const mwIndex *ir = mxGetIr(d);
  // The capacity is checked first so that reading the n row indices stays inside the storage. The
  // loops then require exactly one entry per column, sitting on the diagonal.
  if (mxGetNzmax(d) < n) return "output 2 has room for fewer than N entries";
  for (size_t j = 0; j <= n; ++j)
    if (jc[j] != j) return "output 2 column starts are not 0..N";
  for (size_t j = 0; j < n; ++j)
    if (ir[j] != j) return "output 2 row indices are not 0..N-1";
  return "";
}

std::string spectral(int nlhs, const std::vector<const mxArray *> &in, const kxhost::CallResult &r) {
  if (in.empty()) return any_shape(r);
  const size_t n = mxGetN(in[0]);
  // With three outputs the expected results are an n-by-n dense matrix, an n-by-n sparse D and a
  // scalar. Otherwise the expected results are an n-by-1 column and, when nlhs is 2, a scalar.
  if (nlhs == 3) {
    for (const std::string &f :
         {slot_fault(r, 0, n, n), slot_fault(r, 1, n, n, true), slot_fault(r, 2, 1, 1)})
      if (!f.empty()) return f;
    // Slot 1 has already passed slot_fault at this point, so it exists and is sparse.
    return diagonal_fault(r.outputs[1].get(), n);
  }
  std::string f = slot_fault(r, 0, n, 1);
  if (f.empty() && nlhs == 2) f = slot_fault(r, 1, 1, 1);
  return f;
}

std::string spectral_range(int nlhs, const std::vector<const mxArray *> &in, const kxhost::CallResult &r) {
  if (in.empty()) return any_shape(r);
  const size_t n = mxGetN(in[0]);
  // Row k holds the shape expected in slot k; for n=3 and nlhs=2, the expected outputs are 3-by-3
  // and then 3-by-1.
  const size_t shapes[4][2] = {{n, n}, {n, 1}, {1, 1}, {1, 1}};
  for (size_t k = 0; k < slots(nlhs); ++k) {
    std::string f = slot_fault(r, k, shapes[k][0], shapes[k][1]);
    if (!f.empty()) return f;
  }
  return "";
}

// JH: the order of H.
std::string psd_jacobian(int, const std::vector<const mxArray *> &in, const kxhost::CallResult &r) {
  if (in.empty()) return any_shape(r);
  return slot_fault(r, 0, mxGetM(in[0]), mxGetM(in[0]));
}

// V: one row and column per matrix, t = rows of M / rows of Q1.
std::string psd_jacobian_gram(int, const std::vector<const mxArray *> &in, const kxhost::CallResult &r) {
  // The zero-row guard prevents a division by zero, and the division truncates: 12 rows over 4
  // gives t=3.
  if (in.size() < 2 || mxGetM(in[1]) == 0) return any_shape(r);
  const size_t t = mxGetM(in[0]) / mxGetM(in[1]);
  return slot_fault(r, 0, t, t);
}

// X: B's shape.
std::string cholesky_solve(int, const std::vector<const mxArray *> &in, const kxhost::CallResult &r) {
  if (in.size() < 2) return any_shape(r);
  return slot_fault(r, 0, mxGetM(in[1]), mxGetN(in[1]));
}

// V: t-by-t for A's t columns.
std::string schur_block(int, const std::vector<const mxArray *> &in, const kxhost::CallResult &r) {
  if (in.empty()) return any_shape(r);
  return slot_fault(r, 0, mxGetN(in[0]), mxGetN(in[0]));
}

// Several modules share a label; kxnewton_balance and kxsplit_balance, for example, both answer to
// kxbalance.
const Contract kContracts[] = {
    {"kxfrobenius", "kxfrobenius", scalars},
    {"kxspectral", "kxspectral", spectral},
    {"kxspectral_range", "kxspectral_select", spectral_range},
    {"kxlorentz", "kxlorentz", column_of_rows},
    {"kxtrisubst", "kxtrisubst", column_of_rows},
    {"kxpsd_jacobian", "kxpsd_jacobian", psd_jacobian},
    {"kxpsd_jacobian_gram", "kxpsd_jacobian_gram", psd_jacobian_gram},
    {"kxcholesky_solve", "kxcholesky_solve", cholesky_solve},
    {"kxschur_block", "kxschur_block", schur_block},
    {"kxblas_threads", "kxblas_threads", scalars},
    {"kxnewton_balance", "kxbalance", scalars},
    {"kxnewton_split_penalty_adapt", "kxpenalty_adapt", scalars},
    {"kxnewton_split_penalty_restart", "kxnewton_penalty_restart", scalars},
    {"kxnewton_inner_penalty_adapt", "kxnewton_inner_penalty_adapt", scalars},
    {"kxnewton_inner_penalty_restart", "kxnewton_inner_penalty_restart", scalars},
    {"kxsplit_balance", "kxbalance", scalars},
    {"kxsplit_penalty_adapt", "kxpenalty_adapt", scalars},
};

// A module's message is "label: text", the count messages of the penalty
// rules with a blank in front.
bool carries_label(const std::string &message, const char *label) {
  // A call to rfind at position 0 is a starts-with test; for the label kxbalance, both "kxbalance:
  // x" and " kxbalance: x" match.
  const std::string prefix = std::string(label) + ": ";
  return message.rfind(prefix, 0) == 0 || message.rfind(" " + prefix, 0) == 0;
}

}  // namespace

// The search is linear, and the first entry whose name matches is returned.
const Contract *contract_of(const std::string &module) {
  for (const Contract &c : kContracts)
    if (module == c.module) return &c;
  return nullptr;
}

std::vector<std::string> modules_with_contracts() {
  std::vector<std::string> modules;
  for (const Contract &c : kContracts) modules.push_back(c.module);
  return modules;
}

std::vector<std::string> faults(const Contract &contract, int nlhs,
                                const std::vector<const mxArray *> &inputs,
                                const kxhost::CallResult &result) {
  // The harness's violations are always kept, whether the call failed or succeeded.
  std::vector<std::string> found = result.violations;
  if (!result.ok()) {
    // When host_error is set, the message is not required to carry the module's label.
    if (!result.host_error && !carries_label(result.error, contract.label))
      found.push_back("error without the module's label: \"" + result.error + "\"");
    return found;
  }
  // Only successful calls get a shape check.
  std::string shape = contract.check_outputs(nlhs, inputs, result);
  if (!shape.empty()) found.push_back(shape);
  return found;
}

}  // namespace kxfuzz
