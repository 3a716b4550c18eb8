// libFuzzer driver: each input becomes one call of the module named by
// KX_FUZZ_MODULE through the standalone host; any broken promise aborts.
//
//   KX_FUZZ_MODULE=kxlorentz kx_fuzz CORPUS_DIR -max_total_time=60
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "contracts.h"
#include "fuzz_call.h"

namespace {

// Large enough for every array the grammar builds, small enough that a module
// asking for a huge block gets the host's "Out of memory." at once.
constexpr size_t kAllocationLimit = size_t{64} << 20;

const kxfuzz::Contract *contract = nullptr;
kxhost::Plugin *plugin = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  const char *module = std::getenv("KX_FUZZ_MODULE");
  contract = module ? kxfuzz::contract_of(module) : nullptr;
  if (contract == nullptr) {
    std::fprintf(stderr, "kx_fuzz: set KX_FUZZ_MODULE to a module name\n");
    std::exit(2);
  }
  plugin = new kxhost::Plugin(std::string(KX_PLUGIN_DIR) + "/" + module + ".mex");
  kxhost::set_allocation_limit(kAllocationLimit);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const kxfuzz::Call call = kxfuzz::decode(data, size);
  const std::vector<const mxArray *> inputs = call.views();
  const kxhost::CallResult result = plugin->call(call.nlhs, inputs);
  const std::vector<std::string> found = kxfuzz::faults(*contract, call.nlhs, inputs, result);
  if (found.empty()) return 0;
  std::fprintf(stderr, "%s, nlhs %d, nrhs %zu:\n", contract->module, call.nlhs, inputs.size());
  for (const std::string &f : found) std::fprintf(stderr, "  %s\n", f.c_str());
  std::abort();
}
