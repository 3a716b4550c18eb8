// The step both penalty restarts share: scale sigma by the factor their
// staircase picked, then hold the product between two bounds.
#pragma once

namespace kx {

// factor * sigma, raised to lower when below it, else held at upper when
// above it: the lower end is tested first. A NaN product fails both tests
// and passes through.
constexpr double restart_value(double factor, double sigma, double lower, double upper) {
  const double t = factor * sigma;
  if (t < lower) return lower;
  if (t > upper) return upper;
  return t;
}

}  // namespace kx
