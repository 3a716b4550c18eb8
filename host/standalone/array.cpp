// Array operations of the standalone host's matrix API.
#include "array.h"

#include <cstring>
#include <optional>

namespace kxhost {

// Implements the standalone host's mxArray calls over byte vectors: numeric data sits in real and
// imag as raw bytes whose width element_size gives per class, sparse arrays add the ir and jc
// index vectors, and cells and structs own their elements in children. Every create call checks
// the allocation size, then goes through new_array, which registers the new array with
// track_created. mxSetCell and mxSetField untrack an element as its container takes it over.
// Accessors called on the wrong kind of array, or past its end, report through report_violation
// and return null.
size_t element_size(mxClassID cls) {
  switch (cls) {
    case mxDOUBLE_CLASS:
    case mxINT64_CLASS:
    case mxUINT64_CLASS:
      return 8;
    case mxSINGLE_CLASS:
    case mxINT32_CLASS:
    case mxUINT32_CLASS:
      return 4;
    case mxINT16_CLASS:
    case mxUINT16_CLASS:
    case mxCHAR_CLASS:
      return 2;
    case mxINT8_CLASS:
    case mxUINT8_CLASS:
    case mxLOGICAL_CLASS:
      return 1;
    default:
      return 0;
  }
}

}  // namespace kxhost

namespace {

bool has_children(const mxArray *a) { return a->class_id == mxCELL_CLASS || a->class_id == mxSTRUCT_CLASS; }

mxArray *new_array(mxClassID cls, size_t m, size_t n) {
  auto *a = new mxArray;
  a->class_id = cls;
  a->m = m;
  a->n = n;
  kxhost::track_created(a);
  return a;
}

// A new m-by-n numeric array whose every byte is `fill`, or left as the
// allocator hands it out when there is no fill.
mxArray *numeric_matrix(mwSize m, mwSize n, mxClassID cls, mxComplexity c,
                        std::optional<unsigned char> fill) {
  // A class element_size does not list has width 0, so such an array gets no bytes at all.
  const size_t elem = kxhost::element_size(cls);
  kxhost::check_allocation(kxhost::element_count(m, n), elem);
  mxArray *a = new_array(cls, m, n);
  // One lambda serves both parts, so a complex array's imag always matches real in size and fill.
  const auto allocate = [&](kxhost::Bytes &bytes) {
    if (fill) {
      bytes.assign(m * n * elem, *fill);
    } else {
      bytes.resize(m * n * elem);
    }
  };
  allocate(a->real);
  if (c == mxCOMPLEX) {
    a->is_complex = true;
    allocate(a->imag);
  }
  return a;
}

int field_index(const mxArray *a, const char *name) {
  for (size_t f = 0; f < a->fields.size(); ++f)
    if (a->fields[f] == name) return static_cast<int>(f);
  return -1;
}

}  // namespace

extern "C" {

double *mxGetPr(const mxArray *a) {
  // The class is not checked: an int32 array's bytes also come back as a double pointer, which is
  // why the modules test is_real_double first.
  if (has_children(a) || a->real.empty()) return nullptr;
  return reinterpret_cast<double *>(const_cast<unsigned char *>(a->real.data()));
}

double *mxGetPi(const mxArray *a) {
  if (!a->is_complex || a->imag.empty()) return nullptr;
  return reinterpret_cast<double *>(const_cast<unsigned char *>(a->imag.data()));
}

// Shares mxGetPr, so it is null for cells, structs and arrays without bytes as well.
void *mxGetData(const mxArray *a) { return mxGetPr(a); }

size_t mxGetM(const mxArray *a) { return a->m; }
size_t mxGetN(const mxArray *a) { return a->n; }
size_t mxGetNumberOfElements(const mxArray *a) { return a->m * a->n; }
// For a sparse array this is the capacity of ir, not the number of entries stored, which jc[n]
// holds.
mwSize mxGetNzmax(const mxArray *a) { return a->is_sparse ? a->ir.size() : a->m * a->n; }
mxClassID mxGetClassID(const mxArray *a) { return a->class_id; }

mwIndex *mxGetIr(const mxArray *a) {
  if (!a->is_sparse) {
    kxhost::report_violation("mxGetIr of a non-sparse array");
    return nullptr;
  }
  // ir is empty when nzmax is 0, and then comes back null; jc below always has n+1 entries, so it
  // is never empty.
  return a->ir.empty() ? nullptr : const_cast<mwIndex *>(a->ir.data());
}

mwIndex *mxGetJc(const mxArray *a) {
  if (!a->is_sparse) {
    kxhost::report_violation("mxGetJc of a non-sparse array");
    return nullptr;
  }
  return const_cast<mwIndex *>(a->jc.data());
}

mxArray *mxGetCell(const mxArray *a, mwIndex i) {
  if (a->class_id != mxCELL_CLASS || i >= a->children.size()) {
    kxhost::report_violation("mxGetCell of a non-cell or past its end");
    return nullptr;
  }
  return a->children[i].get();
}

mxArray *mxGetField(const mxArray *a, mwIndex i, const char *name) {
  if (a->class_id != mxSTRUCT_CLASS || i >= a->m * a->n) {
    kxhost::report_violation("mxGetField of a non-struct or past its end");
    return nullptr;
  }
  const int f = field_index(a, name);
  if (f < 0) return nullptr;
  // Elements are stored one after another, each with all its fields: in a 2-field struct, element
  // 3's field 1 is children[3*2+1] = 7.
  return a->children[i * a->fields.size() + static_cast<size_t>(f)].get();
}

bool mxIsSparse(const mxArray *a) { return a->is_sparse; }
bool mxIsCell(const mxArray *a) { return a->class_id == mxCELL_CLASS; }
bool mxIsStruct(const mxArray *a) { return a->class_id == mxSTRUCT_CLASS; }
bool mxIsDouble(const mxArray *a) { return a->class_id == mxDOUBLE_CLASS; }
bool mxIsComplex(const mxArray *a) { return a->is_complex; }
bool mxIsEmpty(const mxArray *a) { return a->m == 0 || a->n == 0; }

mxArray *mxCreateNumericMatrix(mwSize m, mwSize n, mxClassID cls, mxComplexity c) {
  // Fill 0: a created numeric matrix starts with every element zero.
  return numeric_matrix(m, n, cls, c, 0);
}

// The host promises nothing about the contents; ours are all ones (as a
// double a NaN with a payload no arithmetic makes), so an entry a module
// fails to write shows in the tests.
mxArray *mxCreateUninitNumericMatrix(size_t m, size_t n, mxClassID cls, mxComplexity c) {
  return numeric_matrix(m, n, cls, c,
                        kxhost::fills_uninitialised() ? std::optional<unsigned char>(0xff) : std::nullopt);
}

mxArray *mxCreateDoubleMatrix(mwSize m, mwSize n, mxComplexity c) {
  return mxCreateNumericMatrix(m, n, mxDOUBLE_CLASS, c);
}

mxArray *mxCreateSparse(mwSize m, mwSize n, mwSize nzmax, mxComplexity c) {
  // Two doubles per entry are checked, covering a possible imaginary part whether or not one is
  // asked for.
  kxhost::check_allocation(nzmax, 2 * sizeof(double));
  kxhost::check_allocation(n, sizeof(mwIndex));
  mxArray *a = new_array(mxDOUBLE_CLASS, m, n);
  a->is_sparse = true;
  a->real.assign(nzmax * sizeof(double), 0);
  if (c == mxCOMPLEX) {
    a->is_complex = true;
    a->imag.assign(nzmax * sizeof(double), 0);
  }
  a->ir.assign(nzmax, 0);
  // jc starts all zero, so every column is empty until the module fills ir and jc.
  a->jc.assign(n + 1, 0);
  return a;
}

mxArray *mxCreateCellMatrix(mwSize m, mwSize n) {
  kxhost::check_allocation(kxhost::element_count(m, n), sizeof(void *));
  mxArray *a = new_array(mxCELL_CLASS, m, n);
  a->children.resize(m * n);
  return a;
}

mxArray *mxCreateStructMatrix(mwSize m, mwSize n, int nfields, const char **names) {
  kxhost::check_allocation(kxhost::element_count(m, n), sizeof(void *) * static_cast<size_t>(nfields));
  mxArray *a = new_array(mxSTRUCT_CLASS, m, n);
  for (int f = 0; f < nfields; ++f) a->fields.emplace_back(names[f]);
  // Every slot starts null, so mxGetField on a field never set returns null.
  a->children.resize(m * n * a->fields.size());
  return a;
}

void mxSetCell(mxArray *a, mwIndex i, mxArray *value) {
  if (a->class_id != mxCELL_CLASS || i >= a->children.size()) {
    kxhost::report_violation("mxSetCell of a non-cell or past its end");
    return;
  }
  // Once untracked, the array belongs to the container and is destroyed with it; reset also
  // destroys whatever the slot held before.
  kxhost::untrack(value);
  a->children[i].reset(value);
}

void mxSetField(mxArray *a, mwIndex i, const char *name, mxArray *value) {
  // A non-struct gives -1 here too, so the one check below covers both a wrong class and a missing
  // field.
  const int f = a->class_id == mxSTRUCT_CLASS ? field_index(a, name) : -1;
  if (f < 0 || i >= a->m * a->n) {
    kxhost::report_violation("mxSetField of a missing field or past the struct's end");
    return;
  }
  kxhost::untrack(value);
  a->children[i * a->fields.size() + static_cast<size_t>(f)].reset(value);
}

// Deleting a cell or struct destroys the elements it holds along with it.
void mxDestroyArray(mxArray *a) { delete a; }

}  // extern "C"
