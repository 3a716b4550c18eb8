// The fuzz input grammar: how a string of bytes becomes one module call
// (output count, input count and the inputs), and the encoder that writes
// seed inputs in the same grammar. Bytes past the end read as zero, so every
// byte string is a call.
//
//   call  := nlhs nrhs arg{nrhs}                      (each count mod 13)
//   arg   := kind body                                (kind mod 8, see Kind)
//   dim   := byte: < 0xF0 gives byte mod 12; 0xF0..0xFE a huge size; 0xFF then one byte, 0..255
//   value := byte: an entry of the table of values that matter; 0xFD then a byte: it / 16;
//            0xFE then a byte: a small signed integer; 0xFF then 8 bytes: any double
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "harness.h"

namespace kxfuzz {

enum Kind : uint8_t {
  kDense = 0,        // m n value{m*n}
  kSparse = 1,       // m n column{n}; column := count (step value){count}, rows ascending
  kComplex = 2,      // m n value{m*n} value{m*n}
  kOtherClass = 3,   // class m n raw bytes: single, int32, logical, char and the other integer classes
  kCell = 4,         // m n element{m*n}; element := present (arg when present is odd)
  kStruct = 5,       // mask arg{one per field in mask}: abstol, jobz, range, other; high bits: set but null
  kEmptyStruct = 6,  // a 0-by-0 struct array with the fields abstol, jobz and range
  kScalar = 7,       // value: a 1-by-1 real double
};

// Fields a struct argument may carry, in mask bit order.
inline const char *const kStructFields[] = {"abstol", "jobz", "range", "other"};

struct Call {
  int nlhs = 0;
  std::vector<kxhost::Array> inputs;
  std::vector<const mxArray *> views() const;
};

// The call a fuzz input describes. Arrays stay small: a size whose element
// count exceeds the budget keeps its first dimension (which may be huge)
// and drops the other to 0, so huge sizes cost no memory.
Call decode(const uint8_t *data, size_t size);

// Writes seed inputs: each method appends the bytes that decode to it.
class Encoder {
 public:
  Encoder(int nlhs, int nrhs);
  Encoder &scalar(double v);
  Encoder &dense(size_t m, size_t n, const std::vector<double> &values);
  // Stores the non-zero values of a dense description.
  Encoder &sparse(size_t m, size_t n, const std::vector<double> &values);
  Encoder &complex(size_t m, size_t n, const std::vector<double> &re, const std::vector<double> &im);
  Encoder &other_class(mxClassID cls, size_t m, size_t n);
  // Followed by m*n elements, each present() and an arg, or absent().
  Encoder &cell(size_t m, size_t n);
  Encoder &present();
  Encoder &absent();
  // Followed by one arg per field named, in the order abstol, jobz, range, other.
  Encoder &structure(bool abstol, bool jobz, bool range, bool other = false);
  Encoder &empty_struct();
  const std::vector<uint8_t> &bytes() const { return bytes_; }

 private:
  void dim(size_t d);
  void value(double v);
  std::vector<uint8_t> bytes_;
};

}  // namespace kxfuzz
