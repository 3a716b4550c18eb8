/*
 * Turns an arbitrary byte string into a module call. decode reads nlhs and nrhs, then builds each
 * argument through Reader, which hands out bytes (zeros past the end), dimensions and values, and
 * keeps one element budget for the whole call. arg dispatches on a kind byte to builders for
 * dense, sparse, complex, other-class, cell and struct arguments, and nests up to kMaxDepth
 * levels. Encoder writes the same byte layout in the forward direction, so chosen calls can be
 * built on purpose. Each Encoder method appends exactly the bytes that the matching Reader path
 * consumes.
 */
#include "fuzz_call.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace kxfuzz {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();

// Values that matter to the modules: signed zeros and units, every threshold,
// step, limit and period of the rules, the truncation cases, non-finite
// values and the ends of the double and integer ranges.
const double kValues[] = {0.0,
                          -0.0,
                          1.0,
                          -1.0,
                          0.5,
                          2.0,
                          1.5,
                          0.2,
                          5.0,
                          10.0,
                          0.05,
                          0.01,
                          0.1,
                          0.3,
                          0.4,
                          2.5,
                          10.0 / 3.0,
                          0.9,
                          1.2,
                          6.0 / 5.0,
                          1.25,
                          1.3,
                          1.4,
                          1.35,
                          1.31,
                          1.28,
                          1.26,
                          1.5625,
                          0.7,
                          0.6,
                          0.8,
                          3.0,
                          4.0,
                          6.0,
                          7.0,
                          11.0,
                          12.0,
                          24.0,
                          20.0,
                          21.0,
                          60.0,
                          61.0,
                          25.0,
                          50.0,
                          100.0,
                          203.0,
                          406.0,
                          9947.0,
                          9999.0,
                          10150.0,
                          250.0,
                          275.0,
                          500.0,
                          600.0,
                          2500.0,
                          2600.0,
                          200.0,
                          1000.0,
                          10000.0,
                          1e6,
                          1e-3,
                          1e-4,
                          5000.0,
                          2.9,
                          1.9,
                          3.9,
                          2.7,
                          9.9,
                          20.9,
                          -5.0,
                          -7.0,
                          -203.0,
                          -0.19,
                          0.04,
                          0.009,
                          0.049,
                          kNaN,
                          -kNaN,
                          kInf,
                          -kInf,
                          kMax,
                          -kMax,
                          std::numeric_limits<double>::min(),
                          std::numeric_limits<double>::denorm_min(),
                          1e200,
                          1e-200,
                          1e300,
                          -1e300,
                          2147483647.0,
                          2147483648.0,
                          -2147483648.0,
                          -2147483649.0,
                          4294967296.0,
                          9223372036854775807.0,
                          -9223372036854775808.0,
                          1e19,
                          1e15,
                          9007199254740992.0,
                          1.0000000000000002,
                          0.99999999999999989,
                          1e-300,
                          1.5e-8,
                          3.0e154,
                          1.4e154};
constexpr size_t kValueCount = sizeof kValues / sizeof kValues[0];
// value() treats 0xFD..0xFF as escapes, so every table index must stay below them for Encoder to
// be able to write an index as a single byte.
static_assert(kValueCount < 0xFD, "value codes 0xFD..0xFF are escapes");

// Huge sizes for dimension codes 0xF0..0xFE.
const size_t kHugeSizes[] = {size_t{1} << 31,
                             (size_t{1} << 31) - 1,
                             (size_t{1} << 31) + 1,
                             size_t{1} << 32,
                             (size_t{1} << 32) + 1,
                             size_t{1} << 53,
                             size_t{1} << 62,
                             size_t{1} << 63,
                             SIZE_MAX,
                             SIZE_MAX - 1,
                             1000000000000,
                             100000,
                             65536,
                             4096,
                             1000};
// There are fifteen entries, one for each code from 0xF0 to 0xFE; a code of 0xFF instead takes the
// size from the next byte.
static_assert(sizeof kHugeSizes / sizeof kHugeSizes[0] == 0xFF - 0xF0, "one huge size per code");

constexpr size_t kSmallDims = 12;
// A single Reader decodes one call, so this bounds the total number of elements across all of its
// arguments.
constexpr size_t kElementBudget = 4096;
constexpr int kMaxDepth = 4;
// Both nlhs and nrhs are taken modulo this value, which gives 0 to 12.
constexpr int kMaxCount = 13;

const mxClassID kOtherClasses[] = {mxSINGLE_CLASS, mxINT32_CLASS, mxLOGICAL_CLASS, mxCHAR_CLASS,
                                   mxUINT8_CLASS,  mxINT8_CLASS,  mxINT16_CLASS,   mxUINT16_CLASS,
                                   mxUINT32_CLASS, mxINT64_CLASS, mxUINT64_CLASS};
constexpr size_t kOtherClassCount = sizeof kOtherClasses / sizeof kOtherClasses[0];

class Reader {
 public:
  Reader(const uint8_t *data, size_t size) : data_(data), size_(size) {}

  // Bytes past the end read as zero, so a short input still decodes into a complete call.
  uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }

  size_t dim() {
    const uint8_t b = byte();
    // A byte of 26, for example, gives a dimension of 26 % 12 = 2.
    if (b < 0xF0) return b % kSmallDims;
    if (b < 0xFF) return kHugeSizes[b - 0xF0];
    return byte();
  }

  // An escape of 0xFD gives the next byte divided by 16 (40 gives 2.5). An escape of 0xFE gives
  // the next byte as a signed value (0xFB gives -5). An escape of 0xFF reads eight little-endian
  // bytes as the bit pattern of the double.
  double value() {
    const uint8_t b = byte();
    if (b == 0xFD) return byte() / 16.0;
    if (b == 0xFE) return static_cast<int8_t>(byte());
    if (b == 0xFF) {
      uint64_t bits = 0;
      for (int k = 0; k < 8; ++k) bits |= uint64_t{byte()} << (8 * k);
      double v;
      std::memcpy(&v, &bits, sizeof v);
      return v;
    }
    // Bytes below 0xFD but at or above kValueCount wrap around the table.
    return kValues[b % kValueCount];
  }

  // m-by-n within the element budget: past it the second dimension becomes 0.
  void shape(size_t &m, size_t &n) {
    m = dim();
    n = dim();
    // Comparing against budget / n avoids overflow in m * n. If m is SIZE_MAX, n becomes 0 and the
    // budget is unchanged, so a huge row count with no columns still reaches the modules.
    if (n != 0 && m > budget_ / n) n = 0;
    budget_ -= m * n;
  }

  // A column count for sparse storage, whose column starts cost memory.
  size_t columns() {
    // Sparse storage needs n+1 column starts, so the columns are charged against the budget even
    // when no entries are stored.
    const size_t n = dim();
    if (n > budget_) return 0;
    budget_ -= n;
    return n;
  }

  bool spend(size_t k) {
    if (k > budget_) return false;
    budget_ -= k;
    return true;
  }

 private:
  const uint8_t *data_;
  size_t size_;
  size_t pos_ = 0;
  size_t budget_ = kElementBudget;
};

// This forward declaration lets cell and struct arguments recurse back into arg.
kxhost::Array arg(Reader &in, int depth);

kxhost::Array dense_arg(Reader &in) {
  size_t m, n;
  in.shape(m, n);
  std::vector<double> v(m * n);
  for (double &x : v) x = in.value();
  return kxhost::dense(m, n, v);
}

kxhost::Array sparse_arg(Reader &in) {
  const size_t m = in.dim();
  const size_t n = in.columns();
  std::vector<mwIndex> jc{0}, ir;
  std::vector<double> pr;
  for (size_t j = 0; j < n; ++j) {
    // Each column asks for between 0 and 4 entries.
    size_t count = in.byte() % 5;
    // Rows ascend by small steps; a step byte with its top bit set jumps to the last rows.
    size_t row = 0;
    bool first = true;
    // Every entry costs one unit of budget, so once the budget runs out the remaining columns stay
    // empty.
    while (count-- > 0 && in.spend(1)) {
      const uint8_t step = in.byte();
      // The first row is step % 4, and each later row is the previous row plus 1 + step % 4, so
      // the rows strictly ascend.
      size_t next = first ? step % 4 : row + 1 + step % 4;
      // For m=10 and a first step byte of 0x81, next is 1, and the jump moves it to 10-1-1 = 8.
      if ((step & 0x80) && m > 4 && m - 1 - step % 4 > next) next = m - 1 - step % 4;
      // A row past the last one ends the column early, and the entries not yet read are skipped.
      if (next >= m || (!first && next <= row)) break;
      row = next;
      first = false;
      ir.push_back(row);
      pr.push_back(in.value());
    }
    // Column starts are cumulative, so jc[j+1] counts the entries stored in columns 0..j.
    jc.push_back(ir.size());
  }
  return kxhost::sparse(m, n, jc, ir, pr);
}

kxhost::Array complex_arg(Reader &in) {
  size_t m, n;
  in.shape(m, n);
  // The imaginary part costs as much again.
  if (!in.spend(m * n)) n = 0;
  std::vector<double> re(m * n), im(m * n);
  for (double &x : re) x = in.value();
  for (double &x : im) x = in.value();
  return kxhost::complex_dense(m, n, re, im);
}

// The element width is in bytes, and the default of 8 covers the 64-bit integer classes.
size_t class_size(mxClassID cls) {
  switch (cls) {
    case mxLOGICAL_CLASS:
    case mxINT8_CLASS:
    case mxUINT8_CLASS:
      return 1;
    case mxCHAR_CLASS:
    case mxINT16_CLASS:
    case mxUINT16_CLASS:
      return 2;
    case mxSINGLE_CLASS:
    case mxINT32_CLASS:
    case mxUINT32_CLASS:
      return 4;
    default:
      return 8;
  }
}

// The nearest single, infinite beyond the single range (a plain cast of
// such a double is undefined).
float to_single(double v) {
  // NaN fails both comparisons and is handed on to the cast.
  const double limit = std::numeric_limits<float>::max();
  if (v > limit) return std::numeric_limits<float>::infinity();
  if (v < -limit) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}

kxhost::Array other_class_arg(Reader &in) {
  const mxClassID cls = kOtherClasses[in.byte() % kOtherClassCount];
  size_t m, n;
  in.shape(m, n);
  kxhost::Array a = kxhost::of_class(cls, m, n);
  auto *data = static_cast<uint8_t *>(mxGetData(a.get()));
  // An array that has no data comes back as it is, and no bytes are read for it.
  if (data == nullptr) return a;
  // Singles get values that matter; the other classes raw bytes.
  if (cls == mxSINGLE_CLASS) {
    for (size_t k = 0; k < m * n; ++k) {
      const float f = to_single(in.value());
      std::memcpy(data + 4 * k, &f, 4);
    }
    return a;
  }
  // The contents are raw bytes, so a logical element can hold any byte value and a char can hold
  // any code unit.
  for (size_t k = 0; k < m * n * class_size(cls); ++k) data[k] = in.byte();
  return a;
}

kxhost::Array cell_arg(Reader &in, int depth) {
  size_t m, n;
  in.shape(m, n);
  std::vector<kxhost::Array> elements(m * n);
  for (auto &e : elements)
    if (in.byte() & 1) e = arg(in, depth + 1);
  return kxhost::cell(m, n, std::move(elements));
}

kxhost::Array struct_arg(Reader &in, int depth) {
  // Bits 0 to 3 add a field with an argument, and bits 4 to 7 add that field with a null value;
  // the argument bit wins when both are set. For example, 0x21 gives field 0 a value and field 1 a
  // null.
  const uint8_t mask = in.byte();
  std::vector<std::pair<std::string, kxhost::Array>> fields;
  for (int f = 0; f < 4; ++f) {
    if (mask & (1 << f))
      fields.emplace_back(kStructFields[f], arg(in, depth + 1));
    else if (mask & (0x10 << f))
      fields.emplace_back(kStructFields[f], nullptr);
  }
  return kxhost::structure(std::move(fields));
}

kxhost::Array empty_struct_arg() {
  // An empty struct reads no bytes and uses the first three names in kStructFields.
  return kxhost::Array(mxCreateStructMatrix(0, 0, 3, const_cast<const char **>(kStructFields)));
}

kxhost::Array arg(Reader &in, int depth) {
  // The kind byte is read before the depth check, so a scalar at the limit still consumes the same
  // leading byte as any other argument.
  const uint8_t kind = in.byte() % 8;
  // Past the nesting limit every argument is a plain scalar.
  if (depth >= kMaxDepth) return kxhost::scalar(in.value());
  switch (kind) {
    case kDense:
      return dense_arg(in);
    case kSparse:
      return sparse_arg(in);
    case kComplex:
      return complex_arg(in);
    case kOtherClass:
      return other_class_arg(in);
    case kCell:
      return cell_arg(in, depth);
    case kStruct:
      return struct_arg(in, depth);
    case kEmptyStruct:
      return empty_struct_arg();
    default:
      return kxhost::scalar(in.value());
  }
}

}  // namespace

std::vector<const mxArray *> Call::views() const {
  std::vector<const mxArray *> v;
  for (const auto &a : inputs) v.push_back(a.get());
  return v;
}

Call decode(const uint8_t *data, size_t size) {
  Reader in(data, size);
  Call call;
  // Counts wrap at kMaxCount, so an nlhs byte of 15, for example, decodes as 2.
  call.nlhs = in.byte() % kMaxCount;
  const int nrhs = in.byte() % kMaxCount;
  for (int k = 0; k < nrhs; ++k) call.inputs.push_back(arg(in, 0));
  return call;
}

Encoder::Encoder(int nlhs, int nrhs) {
  // The counts are written raw, so values of 13 or more wrap when the call is decoded.
  bytes_.push_back(static_cast<uint8_t>(nlhs));
  bytes_.push_back(static_cast<uint8_t>(nrhs));
}

// Sizes below 12 take one byte and sizes found in kHugeSizes take their code. Any other size up to
// 255 takes the 0xFF escape followed by a byte, so 100 becomes 0xFF 0x64.
void Encoder::dim(size_t d) {
  if (d < kSmallDims) {
    bytes_.push_back(static_cast<uint8_t>(d));
    return;
  }
  for (size_t k = 0; k < 0xFF - 0xF0; ++k)
    if (kHugeSizes[k] == d) {
      bytes_.push_back(static_cast<uint8_t>(0xF0 + k));
      return;
    }
  if (d > 0xFF) throw std::invalid_argument("Encoder: no code for this size");
  bytes_.push_back(0xFF);
  bytes_.push_back(static_cast<uint8_t>(d));
}

// The match uses memcmp on the bits, so -0.0 gets its own code and a NaN matches only an identical
// pattern. Any other value is written as 0xFF followed by its eight bytes, least significant
// first.
void Encoder::value(double v) {
  for (size_t k = 0; k < kValueCount; ++k)
    if (std::memcmp(&kValues[k], &v, sizeof v) == 0) {
      bytes_.push_back(static_cast<uint8_t>(k));
      return;
    }
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof v);
  bytes_.push_back(0xFF);
  for (int k = 0; k < 8; ++k) bytes_.push_back(static_cast<uint8_t>(bits >> (8 * k)));
}

Encoder &Encoder::scalar(double v) {
  bytes_.push_back(kScalar);
  value(v);
  return *this;
}

Encoder &Encoder::dense(size_t m, size_t n, const std::vector<double> &values) {
  bytes_.push_back(kDense);
  dim(m);
  dim(n);
  for (double v : values) value(v);
  return *this;
}

// The values are in column-major order, and only nonzero entries are stored, up to four per
// column. The first row is written as it is, and each later row is written as its gap minus 1:
// rows 0, 2 and 3 give the steps 0, 1 and 0. Steps of at most 3 keep the top bit clear, so the
// reader never jumps.
Encoder &Encoder::sparse(size_t m, size_t n, const std::vector<double> &values) {
  bytes_.push_back(kSparse);
  dim(m);
  dim(n);
  for (size_t j = 0; j < n; ++j) {
    std::vector<size_t> rows;
    for (size_t i = 0; i < m; ++i)
      if (values[j * m + i] != 0.0) rows.push_back(i);
    if (rows.size() > 4) throw std::invalid_argument("Encoder: at most 4 stored values per column");
    bytes_.push_back(static_cast<uint8_t>(rows.size()));
    for (size_t k = 0; k < rows.size(); ++k) {
      const size_t step = k == 0 ? rows[0] : rows[k] - rows[k - 1] - 1;
      if (step > 3) throw std::invalid_argument("Encoder: rows too far apart");
      bytes_.push_back(static_cast<uint8_t>(step));
      value(values[j * m + rows[k]]);
    }
  }
  return *this;
}

// The real parts all come before the imaginary parts, in the same order that complex_arg reads
// them.
Encoder &Encoder::complex(size_t m, size_t n, const std::vector<double> &re, const std::vector<double> &im) {
  bytes_.push_back(kComplex);
  dim(m);
  dim(n);
  for (double v : re) value(v);
  for (double v : im) value(v);
  return *this;
}

Encoder &Encoder::other_class(mxClassID cls, size_t m, size_t n) {
  bytes_.push_back(kOtherClass);
  for (size_t k = 0; k < kOtherClassCount; ++k)
    if (kOtherClasses[k] == cls) bytes_.push_back(static_cast<uint8_t>(k));
  dim(m);
  dim(n);
  // The contents follow as zero bytes, which the reader also supplies past the end.
  return *this;
}

// Each element must follow as present() plus its argument, or as absent().
Encoder &Encoder::cell(size_t m, size_t n) {
  bytes_.push_back(kCell);
  dim(m);
  dim(n);
  return *this;
}

// A byte of 1 has its low bit set, which marks the element as set.
Encoder &Encoder::present() {
  bytes_.push_back(1);
  return *this;
}

Encoder &Encoder::absent() {
  bytes_.push_back(0);
  return *this;
}

// Only the bits for fields with a value are written, and the arguments for those fields must
// follow in field order.
Encoder &Encoder::structure(bool abstol, bool jobz, bool range, bool other) {
  bytes_.push_back(kStruct);
  bytes_.push_back(static_cast<uint8_t>(abstol | jobz << 1 | range << 2 | other << 3));
  return *this;
}

Encoder &Encoder::empty_struct() {
  bytes_.push_back(kEmptyStruct);
  return *this;
}

}  // namespace kxfuzz
