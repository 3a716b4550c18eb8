function penalty = penalty_start(family, opts, tuning)
% PENALTY_START  The penalty sigma and the state of every rule that tunes it
% or rebalances the data, for the solver family FAMILY ('split' or
% 'newton'). Which module plays each role in each family is the table
% below; a role the family lacks, or whose rule opts.adapt or opts.balance
% holds, has no rule, and the calls of PENALTY_* leave sigma (or the
% balance) where it is. The rules' memories live here between calls:
%   votes, ratios    the splitting rule's raise and lower votes and its
%                    window of residual ratios (PENALTY_SPLIT_ADAPT)
%   nbal             the balancing rule's counter (PENALTY_BALANCE)
%   inner            the inner rule's next sigma, its two counters and the
%                    Newton steps it has seen (PENALTY_INNER_ADAPT)
% PENALTY_ENTER resets what a phase keeps to itself. Each rule is its
% module's name and function, and whether it reads the phase's number
% (the Newton-type family's splitting rule does).
  roles = {
  %  role             'split' family             'newton' family
     'split_adapt'    'kxsplit_penalty_adapt'    'kxnewton_split_penalty_adapt'
     'balance'        'kxsplit_balance'          'kxnewton_balance'
     'split_restart'  ''                         'kxnewton_split_penalty_restart'
     'inner_adapt'    ''                         'kxnewton_inner_penalty_adapt'
     'inner_restart'  ''                         'kxnewton_inner_penalty_restart'
  };
  column = 1 + find(strcmp(family, {'split', 'newton'}));
  for k = 1:size(roles, 1)
    [role, module] = deal(roles{k, 1}, roles{k, column});
    if strcmp(role, 'balance')
      runs = opts.balance;
    else
      runs = ~isempty(module) && opts.adapt.(module);
    end
    rules.(role) = [];
    if runs
      rules.(role) = struct('module', module, 'call', str2func(module), ...
                            'reads_phase', strcmp(module, 'kxnewton_split_penalty_adapt'));
    end
  end
  penalty = struct('sigma', opts.sigma, 'rules', rules, 'nbal', 1, 'votes', [0, 0], ...
                   'ratios', ones(tuning.ratio_window, 1), 'inner', []);
  penalty = penalty_enter(penalty, 'alm');
end
