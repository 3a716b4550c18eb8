// V = kxschur_block(A, P, Q, formed): one semidefinite block's part of an
// interior-point method's Schur matrix, V(i, j) = <A_i, P A_j Q>, for the t
// symmetric n-by-n matrices A_i stored as the columns of the sparse
// n^2-by-t A and the symmetric P and Q (Q = P when omitted or empty). Each
// pair i <= j is summed one of two ways, chosen per constraint:
//   formed      H_i = Q A_i P: Q times the columns R_i that A_i reaches
//               (n nnz_i multiply-adds), then one dgemm with the rows R_i
//               of P (2 n^2 |R_i| flops); V(i, j) = <A_j, H_i> over A_j's
//               entries, for every j;
//   entry-wise  over the entries (a, b) of A_i and (c, d) of A_j,
//               V(i, j) = sum A_i(a, b) A_j(c, d) P(b, c) Q(d, a):
//               nnz_i nnz_j terms, for the pairs of two such constraints.
// Unless `formed` says which constraint takes which way, the constraints
// with fewest entries take the entry-wise way, as many as lower the
// modelled cost; the others are formed. V's upper triangle is summed, the
// lower mirrored, so V is exactly symmetric.
#include <algorithm>
#include <cstring>

#include "blas_arguments.h"
#include "kx_lapack.h"
#include "kx_mex.h"
#include "lapack_scratch.h"

namespace {

constexpr const char *kLabel = "kxschur_block";
enum { IN_A = 0, IN_P, IN_Q, IN_FORMED };
enum { OUT_V = 0 };
constexpr int kMinInputs = 2, kMaxInputs = 4;
constexpr int64_t kMaxEntries = INT64_MAX / sizeof(double);

// The costs that choose the way, in dgemm flops (0.08 ns each on one
// thread here): one term of the entry-wise sum (gathers from P and Q
// that miss the cache at large orders, 3 to 6 ns on blocks of order 150
// to 250), one multiply-add of Q's column by an entry of A_i (1 ns, on a
// constraint of all ones), one entry of an inner product <A_j, H_i> (a gather
// from H_i).
constexpr double kEntryTermFlops = 40;
constexpr double kSparseProductFlops = 12;
constexpr double kInnerProductFlops = 20;

// A's columns: stored entries k of constraint i at first[i] <= k <
// first[i + 1], at row row[k] and column column[k] of the block; the
// number of block rows and columns each reaches.
struct Constraints {
  const mwIndex *first;
  const double *value;
  const int64_t *row, *column, *rows_reached, *columns_reached;
  int64_t n, t;
};

int64_t entries_of(const Constraints &a, int64_t i) {
  return static_cast<int64_t>(a.first[i + 1] - a.first[i]);
}

// Whether A_i's entry k starts a new block column: A's rows ascend within a
// column, so the block column of its entries never decreases.
bool new_column(const Constraints &a, int64_t i, mwIndex k) {
  return k == a.first[i] || a.column[k] != a.column[k - 1];
}

// The block rows and columns each constraint reaches. `mark` is scratch of
// n.
void count_reach(const Constraints &a, int64_t *mark, int64_t *rows, int64_t *columns) {
  std::fill(mark, mark + a.n, -1);
  for (int64_t i = 0; i < a.t; ++i) {
    rows[i] = columns[i] = 0;
    for (mwIndex k = a.first[i]; k < a.first[i + 1]; ++k) {
      if (new_column(a, i, k)) ++columns[i];
      if (mark[a.row[k]] != i) ++rows[i];
      mark[a.row[k]] = i;
    }
  }
}

// Q(:, R_rows) A_i(R_rows, R_columns) costs, per row of Q, kSparseProductFlops
// a stored entry of A_i, or two flops an entry of A_i(R_rows, R_columns)
// made dense for dgemm: whether dgemm is the cheaper.
bool product_is_dense(const Constraints &a, int64_t i) {
  return 2 * static_cast<double>(a.rows_reached[i]) * static_cast<double>(a.columns_reached[i]) <
         kSparseProductFlops * static_cast<double>(entries_of(a, i));
}

// The modelled cost of forming H_i and its inner products.
double formed_cost(const Constraints &a, int64_t i, double total_entries) {
  const double n = static_cast<double>(a.n), columns = static_cast<double>(a.columns_reached[i]);
  const double product = product_is_dense(a, i)
                             ? 2 * n * static_cast<double>(a.rows_reached[i]) * columns
                             : kSparseProductFlops * n * static_cast<double>(entries_of(a, i));
  return 2 * n * n * columns + product + kInnerProductFlops * total_entries;
}

// Whether each constraint is formed: the `count` with fewest entries are
// summed entry-wise, count minimising the entry-wise pairs' cost plus the
// formed constraints'. `order` is scratch of t.
void choose_ways(const Constraints &a, int64_t *order, bool *formed) {
  const int64_t t = a.t;
  double total = 0, formed_total = 0;
  for (int64_t i = 0; i < t; ++i) {
    order[i] = i;
    total += static_cast<double>(entries_of(a, i));
  }
  std::sort(order, order + t, [&a](int64_t x, int64_t y) {
    return entries_of(a, x) < entries_of(a, y) || (entries_of(a, x) == entries_of(a, y) && x < y);
  });
  for (int64_t i = 0; i < t; ++i) formed_total += formed_cost(a, i, total);
  // Entry-wise pairs among the first k: (S^2 + sum of squares) / 2 terms.
  double best = formed_total, sum = 0, squares = 0;
  int64_t count = 0;
  for (int64_t k = 0; k < t; ++k) {
    const double entries = static_cast<double>(entries_of(a, order[k]));
    sum += entries;
    squares += entries * entries;
    formed_total -= formed_cost(a, order[k], total);
    const double cost = kEntryTermFlops * (sum * sum + squares) / 2 + formed_total;
    if (cost <= best) {
      best = cost;
      count = k + 1;
    }
  }
  for (int64_t k = 0; k < t; ++k) formed[order[k]] = k >= count;
}

// What forming H_i needs beyond A: e (n-by-c), p_reached (n-by-c, c < n),
// q_reached (n-by-r) and a_reached (r-by-c) for the r rows and c columns a
// formed constraint reaches, h (n-by-n); slot (n), -1 between calls.
struct Scratch {
  double *e, *p_reached, *q_reached, *a_reached, *h;
  int64_t *slot;
};

// E = Q(:, R_rows) A_i(R_rows, R_columns) (n-by-c) by dgemm, with R_rows in
// the order A_i first reaches them and A_i(R_rows, R_columns) made dense.
void dense_product(const Constraints &a, int64_t i, const double *q, const Scratch &s) {
  const int64_t n = a.n, r = a.rows_reached[i], c = a.columns_reached[i];
  std::memset(s.a_reached, 0, static_cast<size_t>(r * c) * sizeof(double));
  int64_t rows = 0, column = -1;
  for (mwIndex k = a.first[i]; k < a.first[i + 1]; ++k) {
    if (new_column(a, i, k)) ++column;
    int64_t &slot = s.slot[a.row[k]];
    if (slot < 0) {
      slot = rows++;
      std::memcpy(s.q_reached + slot * n, q + a.row[k] * n, static_cast<size_t>(n) * sizeof(double));
    }
    s.a_reached[slot + column * r] = a.value[k];
  }
  for (mwIndex k = a.first[i]; k < a.first[i + 1]; ++k) s.slot[a.row[k]] = -1;
  const double one = 1, zero = 0;
  KX_DGEMM(kx::kNoTranspose, kx::kNoTranspose, &n, &c, &r, &one, s.q_reached, &n, s.a_reached, &r, &zero, s.e,
           &n);
}

// E = Q(:, R_rows) A_i(R_rows, R_columns) (n-by-c), a column of Q times each
// stored entry.
void sparse_product(const Constraints &a, int64_t i, const double *q, const Scratch &s) {
  const int64_t n = a.n;
  std::memset(s.e, 0, static_cast<size_t>(n * a.columns_reached[i]) * sizeof(double));
  int64_t column = -1;
  for (mwIndex k = a.first[i]; k < a.first[i + 1]; ++k) {
    if (new_column(a, i, k)) ++column;
    const double *q_column = q + a.row[k] * n;
    double *e_column = s.e + column * n;
    const double x = a.value[k];
    for (int64_t d = 0; d < n; ++d) e_column[d] += x * q_column[d];
  }
}

// h = Q A_i P = E P(R_columns, :) = E P(:, R_columns)' by dgemm, P(:,
// R_columns) gathered unless it is all of P.
void form(const Constraints &a, int64_t i, const double *p, const double *q, const Scratch &s) {
  const int64_t n = a.n, c = a.columns_reached[i];
  if (c == 0) {
    std::memset(s.h, 0, static_cast<size_t>(n * n) * sizeof(double));
    return;
  }
  if (product_is_dense(a, i))
    dense_product(a, i, q, s);
  else
    sparse_product(a, i, q, s);
  if (c < n) {
    int64_t column = -1;
    for (mwIndex k = a.first[i]; k < a.first[i + 1]; ++k)
      if (new_column(a, i, k))
        std::memcpy(s.p_reached + ++column * n, p + a.column[k] * n, static_cast<size_t>(n) * sizeof(double));
  }
  const double one = 1, zero = 0;
  KX_DGEMM(kx::kNoTranspose, kx::kTranspose, &n, &n, &c, &one, s.e, &n, c < n ? s.p_reached : p, &n, &zero,
           s.h, &n);
}

// <A_j, H> over A_j's entries; A's row index is the entry's place in H.
double inner(const Constraints &a, const mwIndex *position, int64_t j, const double *h) {
  double sum = 0;
  for (mwIndex k = a.first[j]; k < a.first[j + 1]; ++k) sum += a.value[k] * h[position[k]];
  return sum;
}

// sum over (a, b) of A_i and (c, d) of A_j of A_i(a, b) A_j(c, d) P(b, c)
// Q(d, a), P(b, c) read as P(c, b) down column b.
double entry_wise(const Constraints &a, int64_t i, int64_t j, const double *p, const double *q) {
  const int64_t n = a.n;
  double sum = 0;
  for (mwIndex k = a.first[i]; k < a.first[i + 1]; ++k) {
    const double *p_column = p + a.column[k] * n, *q_column = q + a.row[k] * n;
    double partial = 0;
    for (mwIndex l = a.first[j]; l < a.first[j + 1]; ++l)
      partial += a.value[l] * p_column[a.row[l]] * q_column[a.column[l]];
    sum += a.value[k] * partial;
  }
  return sum;
}

// Scratch for the formed constraints, sized for the widest of them.
Scratch formed_scratch(const Constraints &a, const bool *formed) {
  const int64_t n = a.n;
  int64_t columns = 0, gathered = 0, rows = 0, block = 0;
  for (int64_t i = 0; i < a.t; ++i) {
    if (!formed[i]) continue;
    const int64_t c = a.columns_reached[i];
    columns = std::max(columns, c);
    if (c < n) gathered = std::max(gathered, c);
    if (product_is_dense(a, i)) {
      rows = std::max(rows, a.rows_reached[i]);
      block = std::max(block, a.rows_reached[i] * c);
    }
  }
  Scratch s = {kx::lapack_scratch<double>(static_cast<uint64_t>(n * columns)),
               kx::lapack_scratch<double>(static_cast<uint64_t>(n * gathered)),
               kx::lapack_scratch<double>(static_cast<uint64_t>(n * rows)),
               kx::lapack_scratch<double>(static_cast<uint64_t>(block)),
               kx::lapack_scratch<double>(static_cast<uint64_t>(n * n)),
               kx::lapack_scratch<int64_t>(static_cast<uint64_t>(n))};
  std::fill(s.slot, s.slot + n, -1);
  return s;
}

// V's upper triangle (t-by-t, n >= 1): each formed constraint's row against
// every entry-wise constraint and the formed ones from it on, then the
// entry-wise pairs.
void schur(const Constraints &a, const mwIndex *position, const bool *formed, const double *p,
           const double *q, double *v) {
  const int64_t t = a.t;
  if (std::find(formed, formed + t, true) != formed + t) {
    const Scratch s = formed_scratch(a, formed);
    for (int64_t i = 0; i < t; ++i) {
      if (!formed[i]) continue;
      form(a, i, p, q, s);
      for (int64_t j = 0; j < t; ++j)
        if (!formed[j] || j >= i) v[std::min(i, j) + std::max(i, j) * t] = inner(a, position, j, s.h);
    }
    for (void *scratch :
         {static_cast<void *>(s.e), static_cast<void *>(s.p_reached), static_cast<void *>(s.q_reached),
          static_cast<void *>(s.a_reached), static_cast<void *>(s.h), static_cast<void *>(s.slot)})
      mxFree(scratch);
  }
  for (int64_t j = 0; j < t; ++j)
    if (!formed[j])
      for (int64_t i = 0; i <= j; ++i)
        if (!formed[i]) v[i + j * t] = entry_wise(a, i, j, p, q);
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs < kMinInputs || nrhs > kMaxInputs) kx::fail(kLabel, "requires 2 to 4 input arguments.");
  if (nlhs > 1) kx::fail(kLabel, "requires at most 1 output argument.");
  const mxArray *a = prhs[IN_A], *p = prhs[IN_P];
  if (!mxIsSparse(a) || !kx::is_real_double(a)) kx::fail(kLabel, "A must be a sparse real double matrix.");
  kx::require_dense(p, kLabel, "P");
  const size_t n = mxGetM(p), rows = mxGetM(a), t = mxGetN(a);
  if (mxGetN(p) != n) kx::fail(kLabel, "P must be square.");
  if (n == 0 ? rows != 0 : rows % n != 0 || rows / n != n)
    kx::fail(kLabel, "A must have a row per entry of P: n^2 rows for P of order n.");
  const mxArray *q = nrhs > IN_Q && !mxIsEmpty(prhs[IN_Q]) ? prhs[IN_Q] : p;
  if (q != p) {
    kx::require_dense(q, kLabel, "Q");
    if (mxGetM(q) != n || mxGetN(q) != n) kx::fail(kLabel, "Q must be empty or of P's size.");
  }
  const mxArray *chosen = nrhs > IN_FORMED && !mxIsEmpty(prhs[IN_FORMED]) ? prhs[IN_FORMED] : nullptr;
  if (chosen != nullptr) {
    kx::require_dense(chosen, kLabel, "formed");
    if (mxGetNumberOfElements(chosen) != t)
      kx::fail(kLabel, "formed must be empty or have an element per column of A.");
  }
  if (kx::size_product(static_cast<int64_t>(t), static_cast<int64_t>(t)) > kMaxEntries)
    kx::fail(kLabel, "V would be too large: A has too many columns.");
  kx::require_lapack_int(static_cast<int64_t>(n), kLabel);

  if (t == 0 || n == 0) {
    // No constraint, or a block without entries: V is zeros.
    plhs[OUT_V] = mxCreateDoubleMatrix(t, t, mxREAL);
    return;
  }
  const mwIndex *first = mxGetJc(a), *position = mxGetIr(a);
  const size_t stored = first[t];
  int64_t *row = kx::lapack_scratch<int64_t>(stored), *column = kx::lapack_scratch<int64_t>(stored);
  for (size_t k = 0; k < stored; ++k) {
    row[k] = static_cast<int64_t>(position[k] % n);
    column[k] = static_cast<int64_t>(position[k] / n);
  }
  int64_t *reach = kx::lapack_scratch<int64_t>(2 * static_cast<uint64_t>(t));
  int64_t *mark = kx::lapack_scratch<int64_t>(n);
  Constraints constraints = {
      first, mxGetPr(a), row, column, reach, reach + t, static_cast<int64_t>(n), static_cast<int64_t>(t)};
  count_reach(constraints, mark, reach, reach + t);
  mxFree(mark);
  bool *formed = static_cast<bool *>(mxMalloc(t * sizeof(bool)));
  if (chosen != nullptr) {
    const double *flags = mxGetPr(chosen);
    for (size_t i = 0; i < t; ++i) formed[i] = flags[i] != 0;
  } else {
    int64_t *order = kx::lapack_scratch<int64_t>(t);
    choose_ways(constraints, order, formed);
    mxFree(order);
  }

  plhs[OUT_V] = kx::square_output_to_fill(t);
  double *v = mxGetPr(plhs[OUT_V]);
  schur(constraints, position, formed, mxGetPr(p), mxGetPr(q), v);
  kx::mirror_upper(v, t);
  mxFree(formed);
  mxFree(reach);
  mxFree(column);
  mxFree(row);
}
