// The cross-build corpus: calls of the modules whose results must be the
// same bits on every platform, drawn from a fixed seed around their
// thresholds, limits and special values.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace kxcross {

// Writes per_module calls of each module, one corpus line each. Throws
// std::invalid_argument for a module this file has no calls for.
void generate(std::ostream &out, uint64_t seed, size_t per_module, const std::vector<std::string> &modules);

}  // namespace kxcross
