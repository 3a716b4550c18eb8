/*
 * Converts arrays to and from a one-line text of whitespace-separated tokens. write_into appends a
 * kind letter, the dimensions and the payload for each array, recursing into cells. read_array
 * parses the same tokens back through Tokens, which splits a line into words and turns them into
 * sizes or bit patterns. write_call and read_call frame a whole call as module, nlhs, input count
 * and then the arrays, so a line from one is read by the other. Doubles travel as their 64-bit
 * patterns, so values round-trip exactly.
 */
#include "corpus.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace kxcross {
namespace {

// The bits are copied with memcpy rather than through a cast, and padded to 16 hex digits after a
// separating blank; 1.0, for example, becomes " 3ff0000000000000".
void put_bits(std::string &out, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof v);
  char text[24];
  std::snprintf(text, sizeof text, " %016" PRIx64, bits);
  out += text;
}

void put_size(std::string &out, size_t v) {
  out += ' ';
  out += std::to_string(v);
}

void write_into(std::string &out, const mxArray *a) {
  const size_t m = mxGetM(a), n = mxGetN(a);
  if (mxIsCell(a)) {
    out += " C";
    put_size(out, m);
    put_size(out, n);
    // Cell elements are written in column-major order, and an element that is null is written as
    // N.
    for (size_t k = 0; k < m * n; ++k) {
      const mxArray *e = mxGetCell(a, k);
      if (e == nullptr)
        out += " N";
      else
        write_into(out, e);
    }
    return;
  }
  // Any array that is not a cell must be a real double, so a complex or integer array throws here.
  if (!mxIsDouble(a) || mxIsComplex(a))
    throw std::invalid_argument("corpus: only real double arrays and cells");
  const double *pr = mxGetPr(a);
  if (mxIsSparse(a)) {
    const mwIndex *jc = mxGetJc(a), *ir = mxGetIr(a);
    out += " S";
    put_size(out, m);
    put_size(out, n);
    // jc[n] is the stored-entry count, written ahead of jc so that the reader can size ir and pr;
    // a 2-by-2 with one entry at row 1 of column 0 gives "S 2 2 1 0 1 1 1 bits".
    put_size(out, jc[n]);
    for (size_t j = 0; j <= n; ++j) put_size(out, jc[j]);
    for (size_t p = 0; p < jc[n]; ++p) put_size(out, ir[p]);
    for (size_t p = 0; p < jc[n]; ++p) put_bits(out, pr[p]);
    return;
  }
  out += " D";
  put_size(out, m);
  put_size(out, n);
  for (size_t k = 0; k < m * n; ++k) put_bits(out, pr[k]);
}

// Each accessor consumes the next word and throws when the line has run out; std::stoull also
// throws on a word that is not a number.
class Tokens {
 public:
  explicit Tokens(const std::string &line) : in_(line) {}
  std::string word() {
    std::string w;
    if (!(in_ >> w)) throw std::runtime_error("corpus: line ends early");
    return w;
  }
  size_t size() { return std::stoull(word()); }
  double bits() {
    const uint64_t b = std::stoull(word(), nullptr, 16);
    double v;
    std::memcpy(&v, &b, sizeof v);
    return v;
  }

 private:
  std::istringstream in_;
};

kxhost::Array read_array(Tokens &t, const std::string &kind) {
  const size_t m = t.size(), n = t.size();
  if (kind == "C") {
    std::vector<kxhost::Array> elements(m * n);
    for (auto &e : elements) {
      const std::string k = t.word();
      // An N token leaves the element as a default Array, which mirrors a null cell element on the
      // writing side.
      if (k != "N") e = read_array(t, k);
    }
    return kxhost::cell(m, n, std::move(elements));
  }
  if (kind == "S") {
    const size_t nnz = t.size();
    // The nnz read just before this line fixes the lengths of ir and pr, and jc always has n+1
    // starts.
    std::vector<mwIndex> jc(n + 1), ir(nnz);
    std::vector<double> pr(nnz);
    for (auto &x : jc) x = t.size();
    for (auto &x : ir) x = t.size();
    for (auto &x : pr) x = t.bits();
    return kxhost::sparse(m, n, jc, ir, pr);
  }
  if (kind != "D") throw std::runtime_error("corpus: unknown array kind " + kind);
  std::vector<double> v(m * n);
  for (auto &x : v) x = t.bits();
  return kxhost::dense(m, n, v);
}

}  // namespace

// The pointers stay owned by inputs, so they are valid only while this Call and its inputs are
// unchanged.
std::vector<const mxArray *> Call::views() const {
  std::vector<const mxArray *> v;
  for (const auto &a : inputs) v.push_back(a.get());
  return v;
}

std::string write_array(const mxArray *a) {
  std::string out;
  write_into(out, a);
  // write_into puts a blank before every token, so the first character is dropped here.
  return out.substr(1);
}

std::string write_call(const Call &call) {
  std::string out = call.module + " " + std::to_string(call.nlhs) + " " + std::to_string(call.inputs.size());
  for (const auto &a : call.inputs) write_into(out, a.get());
  return out;
}

bool read_call(std::istream &in, Call &call) {
  std::string line;
  // An empty line ends the corpus just like end of file does, and anything after it is never read.
  if (!std::getline(in, line) || line.empty()) return false;
  Tokens t(line);
  call.module = t.word();
  call.nlhs = static_cast<int>(t.size());
  const size_t nrhs = t.size();
  // read_call reuses the caller's Call, so the inputs from the previous line are cleared here.
  call.inputs.clear();
  for (size_t k = 0; k < nrhs; ++k) call.inputs.push_back(read_array(t, t.word()));
  return true;
}

}  // namespace kxcross
