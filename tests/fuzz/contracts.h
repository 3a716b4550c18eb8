// What every module promises about the outcome of any call: an error names
// the module's label, and after success every output slot that must exist
// holds a real double array of the documented shape.
#pragma once

#include <string>
#include <vector>

#include "harness.h"

namespace kxfuzz {

struct Contract {
  const char *module;
  const char *label;
  // "" when the outputs of a successful call have their documented shapes,
  // otherwise what is wrong.
  std::string (*check_outputs)(int nlhs, const std::vector<const mxArray *> &inputs,
                               const kxhost::CallResult &result);
};

// The contract of a module, or null for an unknown name.
const Contract *contract_of(const std::string &module);

// The modules that have a contract, in the table's order.
std::vector<std::string> modules_with_contracts();

// Every broken promise of one call: the harness's violations, an error
// without the module's label, outputs of the wrong shape.
std::vector<std::string> faults(const Contract &contract, int nlhs,
                                const std::vector<const mxArray *> &inputs, const kxhost::CallResult &result);

}  // namespace kxfuzz
