function line = bench_markdown_row(cells)
% BENCH_MARKDOWN_ROW  The cells of one row of a markdown table, as its line.
  line = ['| ' strjoin(cells, ' | ') ' |'];
end
