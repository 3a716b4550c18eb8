#include "kx_test.h"

#include <map>
#include <memory>

namespace kxtest {

namespace {

const kxhost::Plugin &plugin(const std::string &module) {
  static std::map<std::string, std::unique_ptr<kxhost::Plugin>> loaded;
  auto &p = loaded[module];
  if (!p) p = std::make_unique<kxhost::Plugin>(std::string(KX_PLUGIN_DIR) + "/" + module + ".mex");
  return *p;
}

}  // namespace

kxhost::CallResult call(const std::string &module, int nlhs, const Inputs &inputs) {
  kxhost::CallResult r = plugin(module).call(nlhs, inputs);
  for (const std::string &v : r.violations) ADD_FAILURE() << module << ": " << v;
  return r;
}

std::string error_of(const std::string &module, int nlhs, const Inputs &inputs) {
  return call(module, nlhs, inputs).error;
}

std::vector<double> out(const kxhost::CallResult &r, size_t k) {
  if (!r.ok() || k >= r.outputs.size() || !r.outputs[k]) {
    ADD_FAILURE() << "no output " << k << (r.ok() ? "" : ": " + r.error);
    return {};
  }
  return kxhost::values(r.outputs[k].get());
}

double scalar_out(const kxhost::CallResult &r, size_t k) {
  const std::vector<double> v = out(r, k);
  if (v.size() != 1 || mxGetM(r.outputs[k].get()) != 1) {
    ADD_FAILURE() << "output " << k << " is not 1-by-1";
    return 0.0;
  }
  return v[0];
}

}  // namespace kxtest
