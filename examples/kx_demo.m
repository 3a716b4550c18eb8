% KX_DEMO  Calls every kx module on a small example.
fprintf('kx demo\n\n');

A = magic(4);
fprintf('kxfrobenius(magic(4))          = %.17g\n', kxfrobenius(A));
fprintf('kxfrobenius(sparse(magic(4)))  = %.17g\n', kxfrobenius(sparse(A)));
fprintf('norm(magic(4), ''fro'')          = %.17g\n', norm(A, 'fro'));
