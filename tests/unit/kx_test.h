// Shared fixtures of the unit suites: calling a module through the standalone
// host and comparing doubles bit for bit.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "harness.h"

namespace kxtest {

using kxhost::Array;
using Inputs = std::vector<const mxArray *>;

// Calls build/standalone/<module>.mex, failing the test when the harness saw
// a broken promise (an input changed, an output after an error, ...).
kxhost::CallResult call(const std::string &module, int nlhs, const Inputs &inputs);

// The error message of a call that must fail, "" when it succeeded.
std::string error_of(const std::string &module, int nlhs, const Inputs &inputs);

// Output k of a successful call, as its dense double values.
std::vector<double> out(const kxhost::CallResult &r, size_t k);

// The single value of output k, which must be 1-by-1.
double scalar_out(const kxhost::CallResult &r, size_t k);

// Checks that output 0 of a successful call is a column holding exactly
// `expected`, bit for bit.
void expect_column(const kxhost::CallResult &r, const std::vector<double> &expected);

// Checks that the module refuses, at each input position in `positions`
// (0-based), every array a scalar cannot be read from (empty, complex,
// another class, a cell, a struct) with "label: input N must be a non-empty
// real double array.". The other inputs are those of `valid`.
void expect_scalars_refused(const std::string &module, int nlhs, const Inputs &valid,
                            const std::string &label, const std::vector<size_t> &positions);

// A call that must fail, and the message it must fail with.
struct MessageCase {
  const char *name;
  int nlhs;
  Inputs inputs;
  std::string error;
};

// Checks every case's message, each traced by its name.
void expect_messages(const std::string &module, const std::vector<MessageCase> &cases);

inline uint64_t bits(double x) { return std::bit_cast<uint64_t>(x); }

}  // namespace kxtest

// Bit-for-bit equality: tells +0 from -0 and matches NaN with the same NaN.
#define EXPECT_SAME_BITS(actual, expected)                \
  EXPECT_EQ(kxtest::bits(actual), kxtest::bits(expected)) \
      << "actual " << (actual) << ", expected " << (expected)
