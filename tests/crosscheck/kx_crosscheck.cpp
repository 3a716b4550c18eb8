// Runner of the cross-build check.
//
//   kx_crosscheck generate SEED PER_MODULE CORPUS MODULE...   the corpus of the modules, fixed by its seed
//   kx_crosscheck run PLUGIN_DIR CORPUS RESULTS               one result line per call
//   kx_crosscheck compare RESULTS_A RESULTS_B                 counts calls whose results differ
//
// Files are read and written in binary mode, so a line ends in '\n' alone on
// every platform (Windows' text mode would write "\r\n").
//
// A result line is the call's error message or its outputs as corpus arrays.
// compare matches doubles bit for bit, except that any NaN matches any NaN:
// the sign and payload of a NaN that arithmetic creates differ between
// processors (x86 makes negative NaNs, ARM positive ones), and no module
// promises them. Such differences are counted apart.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "corpus.h"
#include "generate.h"

namespace {

std::ifstream open_in(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return in;
}

std::ofstream open_out(const std::string &path) {
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + path);
  return out;
}

int run(const std::string &plugin_dir, const std::string &corpus_path, const std::string &results_path) {
  std::ifstream corpus = open_in(corpus_path);
  std::ofstream results = open_out(results_path);
  std::map<std::string, std::unique_ptr<kxhost::Plugin>> plugins;
  kxcross::Call call;
  size_t index = 0, broken = 0;
  while (kxcross::read_call(corpus, call)) {
    auto &plugin = plugins[call.module];
    if (!plugin) plugin = std::make_unique<kxhost::Plugin>(plugin_dir + "/" + call.module + ".mex");
    const kxhost::CallResult r = plugin->call(call.nlhs, call.views());
    results << index++ << ' ' << call.module;
    if (!r.ok()) {
      results << " error " << r.error;
    } else {
      for (const auto &out : r.outputs) results << " | " << (out ? kxcross::write_array(out.get()) : "none");
    }
    results << '\n';
    for (const std::string &v : r.violations) {
      std::cerr << "call " << index - 1 << " (" << call.module << "): " << v << '\n';
      ++broken;
    }
  }
  std::cerr << index << " calls run, " << broken << " broken promises\n";
  if (!results.flush()) throw std::runtime_error("cannot write " + results_path);
  return broken == 0 ? 0 : 1;
}

bool is_nan_bits(const std::string &token) {
  if (token.size() != 16 || token.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
  const uint64_t bits = std::stoull(token, nullptr, 16);
  return (bits & 0x7FF0000000000000ull) == 0x7FF0000000000000ull && (bits & 0x000FFFFFFFFFFFFFull) != 0;
}

// Equal lines, or lines that differ only in which NaN stands where a NaN is.
bool same_but_nans(const std::string &a, const std::string &b) {
  std::istringstream x(a), y(b);
  std::string s, t;
  while (true) {
    const bool more_x = static_cast<bool>(x >> s), more_y = static_cast<bool>(y >> t);
    if (more_x != more_y) return false;
    if (!more_x) return true;
    if (s != t && !(is_nan_bits(s) && is_nan_bits(t))) return false;
  }
}

int compare(const std::string &path_a, const std::string &path_b) {
  std::ifstream a = open_in(path_a), b = open_in(path_b);
  std::string la, lb;
  size_t calls = 0, mismatches = 0, nan_only = 0;
  while (true) {
    const bool more_a = static_cast<bool>(std::getline(a, la)),
               more_b = static_cast<bool>(std::getline(b, lb));
    if (!more_a && !more_b) break;
    ++calls;
    if (more_a && more_b && la == lb) continue;
    if (more_a && more_b && same_but_nans(la, lb)) {
      ++nan_only;
      continue;
    }
    if (++mismatches <= 5) std::cout << "  differs:\n    " << la << "\n    " << lb << '\n';
  }
  std::cout << calls << " calls, " << mismatches << " mismatches, " << nan_only
            << " differ only in the sign or payload of a NaN\n";
  return calls > 0 && mismatches == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  try {
    if (mode == "generate" && argc >= 6) {
      std::ofstream corpus = open_out(argv[4]);
      kxcross::generate(corpus, std::stoull(argv[2]), std::stoull(argv[3]), {argv + 5, argv + argc});
      return corpus.flush() ? 0 : 2;
    }
    if (mode == "run" && argc == 5) return run(argv[2], argv[3], argv[4]);
    if (mode == "compare" && argc == 4) return compare(argv[2], argv[3]);
  } catch (const std::exception &e) {
    std::cerr << "kx_crosscheck: " << e.what() << '\n';
    return 2;
  }
  std::cerr << "usage: kx_crosscheck generate SEED PER_MODULE CORPUS MODULE... | "
               "run PLUGIN_DIR CORPUS RESULTS | compare A B\n";
  return 2;
}
