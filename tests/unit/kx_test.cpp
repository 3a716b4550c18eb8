/*
 * Loads each module's .mex plug-in once per test process, keeps it cached by name, and sends every
 * test call through it. call reports each harness violation as a non-fatal failure and still
 * returns the result. The other helpers build on call: they read outputs, compare a column bit for
 * bit, or check the error text of calls that must fail. On a bad result they record a failure and
 * return an empty or zero value, so the test goes on to its later checks.
 */
#include "kx_test.h"

#include <cstdlib>
#include <map>
#include <memory>

namespace kxtest {

namespace {

// The plug-ins of the build, or those of the folder the environment variable
// KX_PLUGIN_DIR names (another linkage of the same modules).
std::string plugin_dir() {
  const char *dir = std::getenv("KX_PLUGIN_DIR");
  // The environment value wins; the build-time KX_PLUGIN_DIR macro is used only when the variable
  // is unset.
  return dir != nullptr ? dir : KX_PLUGIN_DIR;
}

const kxhost::Plugin &plugin(const std::string &module) {
  static std::map<std::string, std::unique_ptr<kxhost::Plugin>> loaded;
  auto &p = loaded[module];
  if (!p) p = std::make_unique<kxhost::Plugin>(plugin_dir() + "/" + module + ".mex");
  return *p;
}

}  // namespace

kxhost::CallResult call(const std::string &module, int nlhs, const Inputs &inputs) {
  kxhost::CallResult r = plugin(module).call(nlhs, inputs);
  // Violations do not stop the test; each one becomes its own failure, tagged with the module.
  for (const std::string &v : r.violations) ADD_FAILURE() << module << ": " << v;
  return r;
}

std::string error_of(const std::string &module, int nlhs, const Inputs &inputs) {
  return call(module, nlhs, inputs).error;
}

std::vector<double> out(const kxhost::CallResult &r, size_t k) {
  // Covers a failed call, an index past the outputs and an empty slot. The error is appended only
  // when the call failed.
  if (!r.ok() || k >= r.outputs.size() || !r.outputs[k]) {
    ADD_FAILURE() << "no output " << k << (r.ok() ? "" : ": " + r.error);
    return {};
  }
  return kxhost::values(r.outputs[k].get());
}

double scalar_out(const kxhost::CallResult &r, size_t k) {
  const std::vector<double> v = out(r, k);
  // The size test comes first, so mxGetM is reached only when out found the slot.
  if (v.size() != 1 || mxGetM(r.outputs[k].get()) != 1) {
    ADD_FAILURE() << "output " << k << " is not 1-by-1";
    return 0.0;
  }
  return v[0];
}

void expect_column(const kxhost::CallResult &r, const std::vector<double> &expected) {
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(mxGetM(r.outputs[0].get()), expected.size());
  EXPECT_EQ(mxGetN(r.outputs[0].get()), 1u);
  const std::vector<double> y = out(r, 0);
  ASSERT_EQ(y.size(), expected.size());
  // Bit comparison tells +0 from -0 and matches NaN with NaN.
  for (size_t i = 0; i < y.size(); ++i) EXPECT_SAME_BITS(y[i], expected[i]) << " at " << i;
}

void expect_scalars_refused(const std::string &module, int nlhs, const Inputs &valid,
                            const std::string &label, const std::vector<size_t> &positions) {
  // Ten misfits: three empty doubles (0x0, 1x0, 0x3), a complex 1x1, four 1x1 arrays of other
  // classes, an empty cell and a struct.
  std::vector<Array> misfits;
  misfits.push_back(kxhost::dense(0, 0, {}));
  misfits.push_back(kxhost::dense(1, 0, {}));
  misfits.push_back(kxhost::dense(0, 3, {}));
  misfits.push_back(kxhost::complex_dense(1, 1, {1}, {1}));
  for (mxClassID cls : {mxSINGLE_CLASS, mxINT32_CLASS, mxLOGICAL_CLASS, mxCHAR_CLASS})
    misfits.push_back(kxhost::of_class(cls, 1, 1));
  misfits.push_back(kxhost::cell(0, 0, {}));
  misfits.push_back(kxhost::structure({}));
  for (size_t pos : positions) {
    // Positions are 0-based and messages are 1-based, so pos 6 expects "input 7".
    const std::string expected =
        label + ": input " + std::to_string(pos + 1) + " must be a non-empty real double array.";
    for (const Array &bad : misfits) {
      // A fresh copy of valid each time, so exactly one input is wrong per call.
      Inputs inputs = valid;
      inputs[pos] = bad.get();
      EXPECT_EQ(error_of(module, nlhs, inputs), expected) << module;
    }
  }
}

void expect_messages(const std::string &module, const std::vector<MessageCase> &cases) {
  for (const MessageCase &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(error_of(module, c.nlhs, c.inputs), c.error);
  }
}

}  // namespace kxtest
