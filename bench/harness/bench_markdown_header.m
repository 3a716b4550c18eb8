function lines = bench_markdown_header(names, align)
% BENCH_MARKDOWN_HEADER  The two lines that open a markdown table: the
% column NAMES, then the separator. ALIGN has a letter per column, 'l' for
% left and 'r' for right; every column right-aligned when it is omitted.
  if nargin < 2
    align = repmat('r', 1, numel(names));
  end
  rules = {'---', '---:'};
  lines = {bench_markdown_row(names), ['|' strjoin(rules(1 + (align == 'r')), '|') '|']};
end
