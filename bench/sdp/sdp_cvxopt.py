#!/usr/bin/python3
"""One solve of bench_sdp by CVXOPT's conelp, in a process of its own.

    sdp_cvxopt.py PROBLEM.mat.gz RESULT_FILE SOLUTION_FILE

PROBLEM is a SeDuMi file: min c'x s.t. A x = b, x in K, with K's free
variables, nonnegative variables, second-order cones and semidefinite blocks
(full n-by-n, column by column) in that order. conelp solves
min c'x s.t. G x + s = h, A x = b, s in C; here s = x without the free
variables (G = -I, h = 0). conelp reads only the lower triangle of a
semidefinite block of s, so each block's variables are its lower triangle
alone, and the cost and the constraints of an entry above the diagonal move
to its mirror below. RESULT_FILE gets lines "name value": status (the
file's convention: solved, primal_infeasible, dual_infeasible, or conelp's
own status), objective (c'x), iter, and time (seconds to read the file and
solve). SOLUTION_FILE gets x and y in the file's convention as a MAT-file,
for the bench to check: x with each semidefinite block whole again, and
y = -conelp's y, as conelp's dual is max -b'y s.t. A'y + G'z + c = 0 (a
certificate as conelp returns it: x for dual infeasibility, y for primal;
the other empty).
"""
import gzip
import io
import sys
import time

import numpy as np
import scipy.io
import scipy.sparse as sp
from cvxopt import matrix, solvers, spmatrix

STATUS = {
    "optimal": "solved",
    "primal infeasible": "primal_infeasible",
    "dual infeasible": "dual_infeasible",
}


def cone_sizes(K, name):
    """Sizes in K's field NAME as a list of ints; absent, empty or 0: none."""
    if not hasattr(K, name):
        return []
    sizes = np.atleast_1d(np.asarray(getattr(K, name), dtype=float)).ravel()
    return [int(v) for v in sizes if v > 0]


def dense_vector(v):
    """A vector of the file, stored as a row or a column, dense or sparse."""
    v = v.toarray() if sp.issparse(v) else v
    return np.asarray(v, dtype=float).ravel()


def load(path):
    with gzip.open(path, "rb") as f:
        data = scipy.io.loadmat(io.BytesIO(f.read()), squeeze_me=True, struct_as_record=False)
    b = dense_vector(data["b"])
    A = sp.csc_matrix(data["At"]).T if "At" in data else sp.csc_matrix(data["A"])
    if A.shape[0] != b.size:
        A = A.T
    c = dense_vector(data["c"])
    return sp.csc_matrix(A, dtype=float), b, c, data["K"]


def lower_triangle_map(N, first, orders):
    """For each variable, the variable it becomes: an entry above the diagonal
    of a semidefinite block its mirror below, every other one itself."""
    target = np.arange(N)
    start = first
    for n in orders:
        c, r = np.divmod(np.arange(n * n), n)  # column-major: index c * n + r
        upper = r < c
        target[start + (c * n + r)[upper]] = start + (r * n + c)[upper]
        start += n * n
    return target


def cvxopt_sparse(M):
    M = sp.coo_matrix(M)
    return spmatrix(M.data.tolist(), M.row.tolist(), M.col.tolist(), M.shape)


def solve(path):
    A, b, c, K = load(path)
    N = c.size
    free = sum(cone_sizes(K, "f"))
    dims = {"l": sum(cone_sizes(K, "l")), "q": cone_sizes(K, "q"), "s": cone_sizes(K, "s")}
    first_block = N - sum(n * n for n in dims["s"])
    target = lower_triangle_map(N, first_block, dims["s"])
    kept = np.unique(target)
    column = np.searchsorted(kept, target)
    fold = sp.csc_matrix((np.ones(N), (np.arange(N), column)), shape=(N, kept.size))
    # Variable k of the reduced problem is x[kept[k]]; fold sums the columns of
    # A and the entries of c of each pair into it.
    A_reduced = (A @ fold).tocsc()
    c_reduced = fold.T @ c
    cone_rows = kept[kept >= free] - free
    G = sp.csc_matrix((-np.ones(cone_rows.size), (cone_rows, np.nonzero(kept >= free)[0])),
                      shape=(N - free, kept.size))
    solvers.options["show_progress"] = False
    result = solvers.conelp(matrix(c_reduced), cvxopt_sparse(G), matrix(np.zeros(N - free)), dims,
                            cvxopt_sparse(A_reduced), matrix(b))
    return result, fold


def solution_vectors(result, fold):
    """x (each pair of a semidefinite block's variable set from the one
    conelp solved for) and y in the file's convention; empty where conelp
    returned none."""
    x, y = result["x"], result["y"]
    x = fold @ np.array(x).ravel() if x is not None else np.zeros(0)
    y = -np.array(y).ravel() if y is not None else np.zeros(0)
    return x, y


def main():
    problem, result_file, solution_file = sys.argv[1], sys.argv[2], sys.argv[3]
    start = time.perf_counter()
    result, fold = solve(problem)
    elapsed = time.perf_counter() - start
    objective = result["primal objective"]
    with open(result_file, "w") as f:
        f.write("status %s\n" % STATUS.get(result["status"], result["status"].replace(" ", "_")))
        f.write("objective %.17g\n" % (objective if objective is not None else float("nan")))
        f.write("iter %d\n" % result["iterations"])
        f.write("time %.17g\n" % elapsed)
    x, y = solution_vectors(result, fold)
    scipy.io.savemat(solution_file, {"x": x.reshape(-1, 1), "y": y.reshape(-1, 1)}, appendmat=False)


if __name__ == "__main__":
    main()
