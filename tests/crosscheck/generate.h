// The cross-build corpus: calls of the ten modules whose results must be the
// same bits on every platform, drawn from a fixed seed around their
// thresholds, limits and special values.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace kxcross {

// The modules the corpus covers: all but the two LAPACK modules.
extern const std::vector<std::string> kBitExactModules;

// Writes per_module calls of each module, one corpus line each.
void generate(std::ostream &out, uint64_t seed, size_t per_module);

}  // namespace kxcross
