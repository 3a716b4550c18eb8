// The text form of the cross-build corpus and of its results. Arrays are
// tokens on one line; every double is written as its 16 hex digits of bits,
// so a value survives the round trip on every platform exactly.
//
//   dense   D m n bits{m*n}
//   sparse  S m n nnz jc{n+1} ir{nnz} bits{nnz}
//   cell    C m n element{m*n}, an element being an array or N (never set)
//
// A corpus line is one call: module nlhs nrhs array{nrhs}.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "harness.h"

namespace kxcross {

struct Call {
  std::string module;
  int nlhs = 0;
  std::vector<kxhost::Array> inputs;
  std::vector<const mxArray *> views() const;
};

std::string write_array(const mxArray *a);
std::string write_call(const Call &call);

// The next call of a corpus; false at its end. Throws on a malformed line.
bool read_call(std::istream &in, Call &call);

}  // namespace kxcross
