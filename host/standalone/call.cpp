// One call of a plug-in: scratch memory, the error exit, and the checks the
// harness makes once the module returns.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <unordered_set>

#include "array.h"
#include "harness.h"

namespace kxhost {
namespace {

struct CallContext {
  std::vector<mxArray *> created;
  std::unordered_set<void *> scratch;
  std::vector<std::string> violations;
};

// The call in progress; the host serves one call at a time, as MATLAB does.
CallContext *current_call = nullptr;
size_t allocation_limit = size_t{1} << 31;
bool input_checks = true;
bool uninitialised_fill = true;

[[noreturn]] void out_of_memory() {
  if (current_call == nullptr) throw std::bad_alloc();
  throw CallError{"Out of memory.", true};
}

}  // namespace

void set_allocation_limit(size_t bytes) { allocation_limit = bytes; }

void set_input_checks(bool on) { input_checks = on; }

void set_uninitialised_fill(bool on) { uninitialised_fill = on; }

bool fills_uninitialised() { return uninitialised_fill; }

size_t element_count(size_t m, size_t n) { return (n != 0 && m > SIZE_MAX / n) ? SIZE_MAX : m * n; }

void check_allocation(size_t count, size_t size) {
  if (size != 0 && count > allocation_limit / size) out_of_memory();
}

void track_created(mxArray *a) {
  if (current_call != nullptr) current_call->created.push_back(a);
}

void untrack(mxArray *a) {
  if (current_call == nullptr) return;
  auto &created = current_call->created;
  created.erase(std::remove(created.begin(), created.end(), a), created.end());
}

void report_violation(const std::string &what) {
  if (current_call == nullptr) {
    std::fprintf(stderr, "standalone host: %s outside a call\n", what.c_str());
    std::abort();
  }
  current_call->violations.push_back(what);
}

Plugin::Plugin(const std::string &path) : loaded_(load_plugin(path)) {}

Plugin::~Plugin() { unload_plugin(loaded_.library); }

CallResult Plugin::call(int nlhs, const std::vector<const mxArray *> &inputs) const {
  const int nrhs = static_cast<int>(inputs.size());
  std::vector<std::string> before;
  for (const mxArray *in : inputs) before.push_back(in && input_checks ? snapshot(in) : std::string());

  // Exactly as many slots as the host promises, so a write past them is caught.
  const size_t slots = static_cast<size_t>(std::max(nlhs, 1));
  std::unique_ptr<mxArray *[]> plhs(new mxArray *[slots]());
  std::unique_ptr<const mxArray *[]> prhs(new const mxArray *[inputs.size()]);
  std::copy(inputs.begin(), inputs.end(), prhs.get());

  CallResult result;
  CallContext ctx;
  current_call = &ctx;
  try {
    loaded_.entry(nlhs, plhs.get(), nrhs, prhs.get());
  } catch (const CallError &e) {
    result.error = e.message;
    result.host_error = e.from_host;
  } catch (...) {
    result.error = "unexpected exception";
    ctx.violations.push_back("an exception other than the host's error left the module");
  }
  current_call = nullptr;

  result.scratch_left = ctx.scratch.size();
  for (void *p : ctx.scratch) std::free(p);

  result.outputs.resize(slots);
  for (size_t k = 0; k < slots; ++k) {
    mxArray *out = plhs[k];
    if (out == nullptr) continue;
    auto it = std::find(ctx.created.begin(), ctx.created.end(), out);
    if (it == ctx.created.end()) {
      ctx.violations.push_back("output slot " + std::to_string(k) +
                               " holds an array the call did not create");
      continue;
    }
    ctx.created.erase(it);
    if (!result.ok() && !result.host_error)
      ctx.violations.push_back("output slot " + std::to_string(k) + " filled by a call that failed");
    result.outputs[k].reset(out);
  }
  // A failed call hands nothing back.
  if (!result.ok()) result.outputs.clear();
  result.temporaries = ctx.created.size();
  for (mxArray *a : ctx.created) mxDestroyArray(a);

  for (int i = 0; i < nrhs; ++i) {
    if (prhs[i] != inputs[i]) ctx.violations.push_back("input slot " + std::to_string(i) + " was replaced");
    if (inputs[i] && input_checks && snapshot(inputs[i]) != before[i])
      ctx.violations.push_back("input " + std::to_string(i) + " was changed");
  }
  result.violations = std::move(ctx.violations);
  return result;
}

namespace {

// A block of count items of size bytes for the current call's scratch (api
// names the caller when there is no call): zero-filled, or else as the host
// promises nothing about it, all ones while the fill is on, so a module that
// reads scratch before it writes it shows in the tests.
void *scratch_block(const char *api, size_t count, size_t size, bool zeroed) {
  if (current_call == nullptr) report_violation(api);
  check_allocation(count, size);
  void *p = zeroed ? std::calloc(count, size) : std::malloc(count * size);
  if (p == nullptr && count != 0 && size != 0) out_of_memory();
  if (p == nullptr) return p;
  if (!zeroed && uninitialised_fill) std::memset(p, 0xff, count * size);
  current_call->scratch.insert(p);
  return p;
}

}  // namespace

}  // namespace kxhost

extern "C" {

void mexErrMsgTxt(const char *message) {
  if (kxhost::current_call == nullptr) {
    std::fprintf(stderr, "standalone host: mexErrMsgTxt outside a call: %s\n", message);
    std::abort();
  }
  throw kxhost::CallError{message, false};
}

void *mxCalloc(size_t n, size_t size) { return kxhost::scratch_block("mxCalloc", n, size, true); }

void *mxMalloc(size_t n) { return kxhost::scratch_block("mxMalloc", n, 1, false); }

void mxFree(void *p) {
  if (p == nullptr) return;
  if (kxhost::current_call == nullptr || kxhost::current_call->scratch.erase(p) == 0) {
    kxhost::report_violation("mxFree of memory that is not scratch of this call");
    return;
  }
  std::free(p);
}

}  // extern "C"
