"""Times the peers of the eigen modules in NumPy and SciPy on the matrices
that bench_spectral.m wrote, and prints one line per case:
"<n> <case> <median seconds>".

    /usr/bin/python3 bench/modules/peers_eigh.py DIR N:REPS:LO:HI ...

DIR holds A<n>.bin, the n-by-n matrix as raw doubles (column-major, which
for a symmetric matrix reads the same row-major); LO and HI bound the
value interval. Cases: values (numpy eigvalsh, LAPACK dsyevd), vectors
(numpy eigh, dsyevd), index (scipy eigh subset_by_index, the 10 smallest),
interval (scipy eigh subset_by_value); SciPy's default driver for a subset
is dsyevr.
"""
import os
import sys
import time

import numpy as np
import scipy.linalg


def median_time(f, reps):
    times = []
    for _ in range(reps):
        start = time.perf_counter()
        f()
        times.append(time.perf_counter() - start)
    return float(np.median(times))


def main():
    folder = sys.argv[1]
    for case_text in sys.argv[2:]:
        n, reps, lo, hi = case_text.split(":")
        n, reps, lo, hi = int(n), int(reps), float(lo), float(hi)
        a = np.fromfile(os.path.join(folder, "A%d.bin" % n)).reshape(n, n)
        cases = [
            ("values", lambda: np.linalg.eigvalsh(a)),
            ("vectors", lambda: np.linalg.eigh(a)),
            ("index", lambda: scipy.linalg.eigh(a, subset_by_index=[0, min(n, 10) - 1])),
            ("interval", lambda: scipy.linalg.eigh(a, subset_by_value=[lo, hi])),
        ]
        for name, f in cases:
            f()
            print("%d %s %.9g" % (n, name, median_time(f, reps)), flush=True)


if __name__ == "__main__":
    main()
