// Arithmetic the parameter rules share. Each helper forms exactly one product
// or quotient and one comparison, so its bits are the same on every platform.
#pragma once

namespace kx {

// The rules' max: x when x > y, otherwise y. The second operand wins ties
// and wins whenever either operand is NaN (unlike std::max and fmax).
constexpr double rule_max(double x, double y) { return x > y ? x : y; }

// sigma * factor, held at upper when the product exceeds it. A NaN product
// fails the comparison and stays NaN.
constexpr double raise_capped(double sigma, double factor, double upper) {
  const double raised = sigma * factor;
  return raised > upper ? upper : raised;
}

// sigma / factor, held at lower when the quotient falls below it. A NaN
// quotient fails the comparison and stays NaN.
constexpr double lower_floored(double sigma, double factor, double lower) {
  const double lowered = sigma / factor;
  return lowered < lower ? lower : lowered;
}

}  // namespace kx
