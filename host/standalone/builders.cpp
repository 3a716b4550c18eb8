// Building test arguments, reading results back, and byte snapshots.
#include <cstring>
#include <stdexcept>

#include "array.h"
#include "harness.h"

namespace kxhost {
namespace {

void require(bool ok, const char *what) {
  if (!ok) throw std::invalid_argument(what);
}

void copy_doubles(Bytes &dst, const std::vector<double> &src) {
  if (!src.empty()) std::memcpy(dst.data(), src.data(), src.size() * sizeof(double));
}

template <typename T>
void append(std::string &out, const T &v) {
  out.append(reinterpret_cast<const char *>(&v), sizeof v);
}

void append_bytes(std::string &out, const void *p, size_t n) {
  append(out, n);
  if (n != 0) out.append(static_cast<const char *>(p), n);
}

}  // namespace

Array dense(size_t m, size_t n, const std::vector<double> &values) {
  require(values.size() == m * n, "dense: value count differs from m*n");
  Array a(mxCreateDoubleMatrix(m, n, mxREAL));
  copy_doubles(a->real, values);
  return a;
}

Array scalar(double v) { return dense(1, 1, {v}); }
Array column(const std::vector<double> &values) { return dense(values.size(), 1, values); }
Array row(const std::vector<double> &values) { return dense(1, values.size(), values); }

Array sparse(size_t m, size_t n, const std::vector<mwIndex> &jc, const std::vector<mwIndex> &ir,
             const std::vector<double> &pr) {
  require(jc.size() == n + 1 && jc[0] == 0 && jc[n] == ir.size() && ir.size() == pr.size(),
          "sparse: inconsistent column starts");
  for (size_t j = 0; j < n; ++j) {
    require(jc[j] <= jc[j + 1], "sparse: column starts decrease");
    for (mwIndex p = jc[j]; p < jc[j + 1]; ++p)
      require(ir[p] < m && (p == jc[j] || ir[p - 1] < ir[p]), "sparse: row indices out of order");
  }
  Array a(mxCreateSparse(m, n, pr.size(), mxREAL));
  copy_doubles(a->real, pr);
  a->ir = ir;
  a->jc = jc;
  return a;
}

Array sparse_from_dense(size_t m, size_t n, const std::vector<double> &values) {
  require(values.size() == m * n, "sparse_from_dense: value count differs from m*n");
  std::vector<mwIndex> jc{0}, ir;
  std::vector<double> pr;
  for (size_t j = 0; j < n; ++j) {
    for (size_t i = 0; i < m; ++i) {
      if (values[j * m + i] == 0.0) continue;
      ir.push_back(i);
      pr.push_back(values[j * m + i]);
    }
    jc.push_back(ir.size());
  }
  return sparse(m, n, jc, ir, pr);
}

Array complex_dense(size_t m, size_t n, const std::vector<double> &re, const std::vector<double> &im) {
  require(re.size() == m * n && im.size() == m * n, "complex_dense: value count differs from m*n");
  Array a(mxCreateDoubleMatrix(m, n, mxCOMPLEX));
  copy_doubles(a->real, re);
  copy_doubles(a->imag, im);
  return a;
}

Array of_class(mxClassID cls, size_t m, size_t n) {
  require(element_size(cls) != 0, "of_class: not a numeric, logical or char class");
  return Array(mxCreateNumericMatrix(m, n, cls, mxREAL));
}

Array cell(size_t m, size_t n, std::vector<Array> elements) {
  require(elements.size() == m * n, "cell: element count differs from m*n");
  Array c(mxCreateCellMatrix(m, n));
  for (size_t i = 0; i < elements.size(); ++i)
    if (elements[i]) mxSetCell(c.get(), i, elements[i].release());
  return c;
}

Array structure(std::vector<std::pair<std::string, Array>> fields) {
  std::vector<const char *> names;
  for (const auto &f : fields) names.push_back(f.first.c_str());
  Array s(mxCreateStructMatrix(1, 1, static_cast<int>(names.size()), names.data()));
  for (auto &f : fields)
    if (f.second) mxSetField(s.get(), 0, f.first.c_str(), f.second.release());
  return s;
}

std::vector<double> values(const mxArray *a) {
  require(a->class_id == mxDOUBLE_CLASS, "values: not a double array");
  std::vector<double> v(a->real.size() / sizeof(double));
  if (!v.empty()) std::memcpy(v.data(), a->real.data(), a->real.size());
  return v;
}

std::string snapshot(const mxArray *a) {
  std::string out;
  append(out, a->class_id);
  append(out, a->is_complex);
  append(out, a->is_sparse);
  append(out, a->m);
  append(out, a->n);
  append_bytes(out, a->real.data(), a->real.size());
  append_bytes(out, a->imag.data(), a->imag.size());
  append_bytes(out, a->ir.data(), a->ir.size() * sizeof(mwIndex));
  append_bytes(out, a->jc.data(), a->jc.size() * sizeof(mwIndex));
  for (const std::string &f : a->fields) append_bytes(out, f.data(), f.size());
  for (const auto &child : a->children) {
    append(out, child != nullptr);
    if (child) out += snapshot(child.get());
  }
  return out;
}

}  // namespace kxhost
