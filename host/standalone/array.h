// The standalone host's array representation, shared by its own sources only.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "matrix.h"

namespace kxhost {

// Allocates like std::allocator, but a resize leaves new elements
// uninitialised, as a real host's uninitialised arrays are: memory nobody
// writes stays untouched.
template <typename T>
struct UninitAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitAllocator<U>;
  };
  UninitAllocator() = default;
  template <typename U>
  UninitAllocator(const UninitAllocator<U> &) {}
  template <typename U>
  void construct(U *) {}
  template <typename U, typename... Args>
  void construct(U *p, Args &&...args) {
    ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
  }
};

using Bytes = std::vector<unsigned char, UninitAllocator<unsigned char>>;

}  // namespace kxhost

struct mxArray_tag {
  mxClassID class_id = mxDOUBLE_CLASS;
  bool is_complex = false;
  bool is_sparse = false;
  size_t m = 0;
  size_t n = 0;
  // Dense: m*n elements; sparse: nzmax elements. Exactly as many bytes as the
  // array holds, so a read past the data is a heap overflow the sanitizers see.
  kxhost::Bytes real;
  kxhost::Bytes imag;
  std::vector<mwIndex> ir;
  std::vector<mwIndex> jc;
  // Cell elements (m*n), or struct field values (element-major, fields.size() per element).
  std::vector<std::unique_ptr<mxArray_tag>> children;
  std::vector<std::string> fields;
};

namespace kxhost {

size_t element_size(mxClassID cls);

// The host's own way of ending a call: mexErrMsgTxt raises it with the
// module's message, the host with its own (out of memory).
struct CallError {
  std::string message;
  bool from_host;
};

// Registers an array created while a call runs, so the harness can discard it
// when the call fails or leaves it out of the output slots; untrack hands one
// over to a container array that now owns it.
void track_created(mxArray *a);
void untrack(mxArray *a);

// Records a misuse of the API by a module (an index out of range, a freed
// pointer that is not scratch of the call). Aborts outside a call.
void report_violation(const std::string &what);

// Whether memory handed out uninitialised is filled with all-ones bytes
// (set_uninitialised_fill).
bool fills_uninitialised();

// Ends the call with "Out of memory." when count items of size bytes exceed
// the allocation limit (or overflow).
void check_allocation(size_t count, size_t size);

// m * n, or SIZE_MAX when the product overflows (which no allocation passes).
size_t element_count(size_t m, size_t n);

}  // namespace kxhost
