function batteries = kx_battery_cases()
% KX_BATTERY_CASES  For each module of the battery: its label, documented
% output count, a valid call, a test of the outputs' class and shape, and
% its extreme calls as rows {nout, args, expect}, expect being 'error' (must
% fail with the label), 'any' (fail with the label or return the documented
% shapes) or a cell of the documented outputs, compared bit for bit.
  opts = struct('abstol', 0, 'jobz', 1, 'range', 1);
  A = [2 1; 1 2];
  R = sparse([2 1; 0 4]);
  X = {10, 1, 2, 0.5, 2, 3};
  samples = [ones(1, 12), 4 * ones(1, 12)];
  % The eigenvectors of a matrix of order 2, one on each side of 0.
  Q1 = [0.6; 0.8];
  Q2 = [-0.8; 0.6];
  batteries = [
    battery('kxfrobenius', 'kxfrobenius', 1, false, {[3 4]}, @scalars, {
      1, {sparse(2^40, 3)}, {0}
      1, {zeros(1e15, 0)}, {0}
      1, {[NaN Inf]}, {NaN}
      1, {[Inf -Inf]}, {Inf}
      1, {1e200}, {Inf}
      1, {{[3 4]}}, 'error'
      0, {}, 'any'
    })
    battery('kxspectral', 'kxspectral', 3, false, {A}, @spectral_shapes, {
      3, {zeros(0, 0)}, 'any'
      1, {zeros(0, 0)}, 'any'
      1, {NaN(3)}, 'any'
      3, {[Inf 1; 1 -Inf]}, 'any'
      1, {zeros(1e15, 0)}, 'error'
      1, {sparse(1e6, 1e6)}, 'error'
      1, {ones(2, 3)}, 'error'
      2, {int32(A)}, 'any'
      2, {single(A)}, 'any'
    })
    battery('kxspectral_range', 'kxspectral_select', 4, false, {A, 0, 1, opts}, @range_shapes, {
      4, {A, 0, 1, struct()}, 'any'
      4, {A, 0, 1, struct('abstol', 0)}, 'any'
      4, {A, 0, 1, struct('abstol', {}, 'jobz', {}, 'range', {})}, 'any'
      4, {A, 0, 1, struct('abstol', [], 'jobz', [], 'range', [])}, 'any'
      4, {A, 0, 1, struct('abstol', {{}}, 'jobz', 'V', 'range', int8(3))}, 'any'
      4, {A, 0, 1, 5}, 'any'
      4, {A, 1e300, -1e300, struct('abstol', 0, 'jobz', 2, 'range', 3)}, 'any'
      4, {A, NaN, NaN, struct('abstol', NaN, 'jobz', NaN, 'range', 2)}, 'any'
      4, {A, -Inf, Inf, struct('abstol', 0, 'jobz', 2, 'range', 2)}, 'any'
      4, {A}, 'any'
      4, {A, 0}, 'any'
      4, {A, 0, 1}, 'any'
      4, {zeros(0, 0), 0, 1, opts}, 'any'
      4, {NaN(3), 1, 2, struct('abstol', 0, 'jobz', 1, 'range', 3)}, 'any'
      4, {zeros(1e15, 0), 0, 1, opts}, 'error'
    })
    battery('kxlorentz', 'kxlorentz', 1, false, {3, [0; 3; 4]}, @lorentz_shape, {
      1, {[2 2], [1; 2; 3]}, 'error'
      1, {[-1 4], [1; 2; 3]}, 'any'
      1, {[2^62 2^62 2^62], 1}, 'error'
      1, {[2^63 -2^63], zeros(0, 1)}, 'any'
      1, {NaN, zeros(0, 1)}, 'any'
      1, {Inf, 1}, 'any'
      1, {-Inf, 1}, 'any'
      1, {2^40, sparse(2^40, 1)}, 'error'
      1, {1e300, sparse(2^40, 1)}, 'error'
      1, {zeros(0, 3), zeros(0, 1)}, 'any'
      1, {2, zeros(2, 0)}, 'any'
      1, {3, [NaN; NaN; NaN]}, {[0; 0; 0]}
      1, {3, [Inf; Inf; Inf]}, 'any'
      1, {[1 1 1], [-Inf; Inf; NaN]}, {[0; Inf; 0]}
      1, {sparse([1 2]), [1; 1; 1]}, 'any'
      1, {{3}, [0; 3; 4]}, 'error'
    })
    battery('kxtrisubst', 'kxtrisubst', 1, false, {R, [2; 9]}, @trisubst_shape, {
      1, {R, [1; 2; 3]}, 'error'
      1, {full(R), [2; 9]}, 'error'
      1, {sparse(ones(2, 3)), [1; 1; 1]}, 'error'
      1, {sparse([2 0; 1 4]), [1; 1]}, 'error'
      1, {sparse(3, 3), [1; 1; 1]}, 'any'
      1, {sparse(0, 0), zeros(0, 1)}, 'any'
      1, {sparse(0, 0), sparse(0, 1)}, 'any'
      1, {R, sparse(2^32 + 2, 1)}, 'error'
      1, {R, zeros(2^32 + 2, 0)}, 'error'
      1, {sparse([0 1; 0 0]), [1; 1]}, 'any'
      1, {sparse([2 1; 0 0]), [1; 1]}, 'any'
      1, {R, [NaN; Inf]}, {[NaN; NaN]}
      1, {R, zeros(2, 0)}, 'any'
      1, {R, [2; 9], {1}}, {[1; 2]}
    })
    battery('kxpsd_jacobian', 'kxpsd_jacobian', 1, false, {[2 1; 1 -2], Q1, Q2, 0.5, 0}, @square_shape, {
      1, {[2 1; 1 -2], zeros(2, 0), eye(2), zeros(0, 2), 1}, {[2 1; 1 -2]}
      1, {[2 1; 1 -2], zeros(2, 0), eye(2), zeros(0, 2), 0}, {zeros(2)}
      1, {zeros(0, 0), zeros(0, 1), zeros(0, 0), zeros(1, 0), 1}, {zeros(0)}
      1, {NaN(2), Q1, Q2, 0.5, 0}, 'any'
      1, {[Inf 1; 1 -Inf], Q1, Q2, Inf, 1}, 'any'
      1, {[2 1; 1 -2], Q1, Q2, 0.5, NaN}, 'any'
      1, {[2 1; 1 -2], Q1, Q2, [0.5 0.5], 0}, 'error'
      1, {[2 1; 1 -2], [Q1; 1], Q2, 0.5, 0}, 'error'
      1, {ones(2, 3), Q1, Q2, 0.5, 0}, 'error'
    })
    battery('kxpsd_jacobian_gram', 'kxpsd_jacobian_gram', 1, false, {[0.6; 0; 0.8; 0.6], Q1, Q2, 0.5}, ...
            @gram_shape, {
      1, {zeros(4, 0), zeros(2, 0), eye(2), zeros(0, 2)}, {zeros(2)}
      1, {zeros(0, 1), Q1, Q2, 0.5}, {zeros(0)}
      1, {zeros(2^52, 0), zeros(2, 0), eye(2), zeros(0, 2)}, 'error'
      1, {[0.6; 0; 0.8; 0.6], Q1, Q2, -1}, 'error'
      1, {[0.6; 0; 0.8; 0.6], Q1, Q2, NaN}, 'error'
      1, {NaN(4, 1), Q1, Q2, 0.5}, 'any'
      1, {[0.6; 0; 0.8; 0.6], zeros(0, 1), zeros(0, 1), 0.5}, 'error'
      1, {[0.6; 0; 0.8], Q1, Q2, 0.5}, 'error'
    })
    battery('kxcholesky_solve', 'kxcholesky_solve', 1, false, {[2 1; 0 3], [4; 6]}, @solve_shape, {
      1, {zeros(0, 0), zeros(0, 2)}, {zeros(0, 2)}
      1, {[2 1; 0 3], zeros(2, 0)}, {zeros(2, 0)}
      1, {[0 1; 0 0], [1; 1]}, 'any'
      1, {[2 1; 0 3], [NaN Inf; 1 -Inf]}, 'any'
      1, {[2 1; 0 3], [4; 6; 1]}, 'error'
      1, {ones(2, 3), [4; 6]}, 'error'
    })
    battery('kxschur_block', 'kxschur_block', 1, false, {sparse([1 0; 0 1; 1 0; 0 0]), A, A}, @schur_shape, {
      1, {sparse(4, 0), A, A}, {zeros(0)}
      1, {sparse(0, 3), zeros(0), []}, {zeros(3)}
      1, {sparse(4, 2), A}, {zeros(2)}
      1, {sparse(2^40, 2), A, A}, 'error'
      1, {sparse([1; 0; 0; 1]), NaN(2), A}, 'any'
      1, {sparse([1; 0; 0; 1]), A, A, NaN}, 'any'
      1, {sparse([1; 0; 0; 1]), A, A, [1 0]}, 'error'
      1, {[1; 0; 0; 1], A, A}, 'error'
      1, {sparse([1; 0; 0; 1]), A, ones(2, 3)}, 'error'
    })
    % Of the calls with a count only kxblas_threads(1) sets one (the host
    % BLAS's, which kx_selftest puts back); these are refused.
    battery('kxblas_threads', 'kxblas_threads', 2, false, {}, @scalars, {
      2, {0}, 'error'
      2, {2^31}, 'error'
      2, {-Inf}, 'error'
      2, {NaN}, 'error'
      2, {zeros(1e15, 0)}, 'error'
      2, {sparse(2^40, 1)}, 'error'
      1, {}, 'any'
      0, {}, 'any'
    })
    balance_battery('kxnewton_balance', X)
    balance_battery('kxsplit_balance', X)
    adapt_battery('kxnewton_split_penalty_adapt', {1, 0, 0, 600, 1, 1, samples, 2})
    adapt_battery('kxsplit_penalty_adapt', {1, 0, 0, 2600, 1, 1, samples})
    battery('kxnewton_inner_penalty_adapt', 'kxnewton_inner_penalty_adapt', 3, true, {1, 0, 0, 5, 1, 2, 1}, ...
         @scalars, {
      3, {1, 0, 0, NaN, 1, 2, 1}, 'any'
      3, {1, 0, 0, 1e10, 1, 2, 1}, 'any'
      3, {1, 0, 0, -1e10, 1, 2, 1}, 'any'
      3, {NaN, 0, 0, 5, 1, 2.01, 1}, {NaN, 1, 0}
      3, {1, 0, 0, 5, NaN, NaN, NaN}, {1, 0, 1}
      3, {Inf, 0, 0, 5, 1, 2.01, 1}, {1000, 1, 0}
      3, {1, 0, 0, 5, 1, 0, 1}, 'any'
      3, {1, 0, 0, 5, 1, 2, zeros(1e15, 0)}, 'any'
      3, {1, 0, 0, 5, 1, 2, sparse(2^40, 1)}, 'any'
    })
    battery('kxnewton_split_penalty_restart', 'kxnewton_penalty_restart', 1, true, {1, 1}, @scalars, {
      1, {NaN, 1}, {NaN}
      1, {Inf, 1}, {500}
      1, {-Inf, 10}, {0.001}
      1, {1, NaN}, {1}
      1, {[], 1}, 'any'
      1, {1, zeros(1e15, 0)}, 'any'
      1, {sparse(2^40, 1), 1}, 'any'
    })
    battery('kxnewton_inner_penalty_restart', 'kxnewton_inner_penalty_restart', 1, true, {1, 1, 0, 0}, ...
         @scalars, {
      1, {NaN, 1, 0, 0}, {NaN}
      1, {Inf, 3, -1, 0}, {5000}
      1, {1, 1, 1.5, 0}, 'any'
      1, {1e4, 1, NaN, NaN}, 'any'
      1, {1, 1, 0, []}, 'any'
      1, {1, 1, 0, zeros(1e15, 0)}, 'any'
      1, {1, 1, 0, sparse(2^40, 1)}, 'any'
    })
  ];
end

function s = battery(name, label, nout, exact_nout, valid, shape_ok, extreme)
  s.name = name;
  s.label = label;
  s.nout = nout;
  s.exact_nout = exact_nout;
  s.valid = valid;
  s.shape_ok = shape_ok;
  s.extreme = extreme;
end

function s = balance_battery(name, X)
  s = battery(name, 'kxbalance', 3, true, [{1, 203, 0.01, 0.01}, X], @scalars, {
    3, [{2147483647, 203, 0, 0}, X], 'any'
    3, [{NaN, NaN, NaN, NaN}, X], 'any'
    3, [{3, 1e10, 0, 0}, X], 'any'
    3, [{3, -1e10, 0, 0}, X], 'any'
    3, {3, 203, 0, 0, {int32(1)}, 1, 1, 1, 1, 1}, 'any'
    3, {3, 203, 0, 0, {{1}}, 1, 1, 1, 1, 1}, 'any'
    3, {3, 203, 0, 0, 1, {[], 2i}, 1, 1, 1, 1}, 'any'
    3, {3, 203, 0, 0, 1, 1, 1, 1, 1, {1}}, 'any'
    3, {3, 203, 0, 0, sparse(2^40, 3), 1, 1, 1, 1, zeros(1e15, 0)}, {4, 0, 1}
    3, {3, 203, 0, 0, NaN, 1, 1, 1, 1, 1}, {3, 1, 1}
    3, {3, 203, 0, 0, Inf, 1, 1, 1, 1, 1}, {4, Inf, 1}
    3, {3, 203, 0, 0, cell(2, 2), 1, 1, 1, 1, 0}, {4, 0, 1}
  });
end

function s = adapt_battery(name, valid)
  s = battery(name, 'kxpenalty_adapt', 3, true, valid, @scalars, {
    3, replace(valid, 7, sparse([1 2])), 'error'
    3, replace(valid, 7, zeros(0, 3)), 'any'
    3, replace(valid, 7, zeros(1e15, 0)), 'any'
    3, replace(valid, 7, zeros(0, 2^32 + 1)), 'any'
    3, replace(valid, 7, NaN(1, 30)), {valid{1} / 1.25, 0, 1}
    3, replace(valid, 4, NaN), 'any'
    3, replace(valid, 4, 1e10), 'any'
    3, replace(valid, 4, -1e10), 'any'
    3, replace(valid, 1, NaN), {NaN, 0, 1}
  });
end

function args = replace(args, k, value)
  args{k} = value;
end

function ok = real_double(x, m, n)
  ok = isa(x, 'double') && isreal(x) && isequal(size(x), [m n]);
end

function ok = scalars(out, ~)
  ok = all(cellfun(@(x) real_double(x, 1, 1), out));
end

function ok = spectral_shapes(out, args)
  n = size(args{1}, 2);
  if numel(out) == 3
    ok = real_double(out{1}, n, n) && issparse(out{2}) && isequal(size(out{2}), [n n]) && nnz(out{2}) <= n ...
         && real_double(out{3}, 1, 1);
  else
    ok = real_double(out{1}, n, 1) && (numel(out) < 2 || real_double(out{2}, 1, 1));
  end
end

function ok = range_shapes(out, args)
  n = size(args{1}, 2);
  shapes = {[n n], [n 1], [1 1], [1 1]};
  ok = true;
  for k = 1:numel(out)
    ok = ok && real_double(out{k}, shapes{k}(1), shapes{k}(2));
  end
end

function ok = lorentz_shape(out, args)
  ok = real_double(out{1}, size(args{2}, 1), 1);
end

function ok = trisubst_shape(out, args)
  ok = real_double(out{1}, size(args{2}, 1), 1);
end

function ok = square_shape(out, args)
  ok = real_double(out{1}, size(args{1}, 1), size(args{1}, 1));
end

function ok = gram_shape(out, args)
  t = size(args{1}, 1) / size(args{2}, 1);
  ok = real_double(out{1}, t, t);
end

function ok = schur_shape(out, args)
  ok = real_double(out{1}, size(args{1}, 2), size(args{1}, 2));
end

function ok = solve_shape(out, args)
  ok = real_double(out{1}, size(args{2}, 1), size(args{2}, 2));
end
