// The LAPACK bridge's thread policy (host/lapack64/kx_threads.cpp), linked
// alone: the counts its readers derive from folders laid out like /proc and
// /sys/fs/cgroup.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kx_threads.h"

namespace {

namespace fs = std::filesystem;
using Files = std::vector<std::pair<std::string, std::string>>;

// A temporary folder holding `files` (path under it, content), removed with
// the object.
class FakeRoot {
 public:
  explicit FakeRoot(const Files &files) {
    std::string pattern = (fs::temp_directory_path() / "kx_threads_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
    for (const auto &[name, content] : files) {
      const fs::path file = path_ / name;
      fs::create_directories(file.parent_path());
      std::ofstream(file) << content;
    }
  }
  ~FakeRoot() { fs::remove_all(path_); }
  FakeRoot(const FakeRoot &) = delete;
  FakeRoot &operator=(const FakeRoot &) = delete;
  std::string path() const { return path_.string(); }

 private:
  fs::path path_;
};

// /proc/loadavg with `running` runnable threads in the system, and the
// process's task folder with threads in these states ('R' running, 'S'
// sleeping). Their ids lie above any real one, so none is the caller's.
Files proc_with_threads(int running, const std::string &states) {
  Files files{{"proc/loadavg", "0.52 0.58 0.59 " + std::to_string(running) + "/700 12345\n"}};
  for (size_t k = 0; k < states.size(); ++k) {
    const std::string tid = std::to_string(5000000 + k);
    files.emplace_back("proc/self/task/" + tid + "/stat",
                       tid + " (octave-cli) " + states[k] + " 1 1 1 0 -1\n");
  }
  return files;
}

TEST(ThreadChoice, OthersRunningLeavesOutTheOwnThreadsItReadsAndReadsABoundedNumber) {
  struct Case {
    const char *name;
    Files files;
    int tasks_to_read, others;
  };
  const Case cases[] = {
      // The system's 6 are the caller, 3 running threads of its own and 2 others.
      {"own threads read", proc_with_threads(6, "RSRSSR"), 32, 2},
      {"caller alone", proc_with_threads(4, "SSS"), 32, 3},
      // However many threads the process holds, the first 20 are read: the
      // running ones past them count as other work.
      {"reading stops at tasks_to_read", proc_with_threads(100, std::string(60, 'R')), 20, 100 - 1 - 20},
      {"own count stops at the system's", proc_with_threads(5, std::string(60, 'R')), 32, 0},
      {"no task folder", {{"proc/loadavg", "0.00 0.00 0.00 3/90 77\n"}}, 32, 2},
      {"no /proc", {}, 32, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const FakeRoot root(c.files);
    EXPECT_EQ(kx::others_running(root.path(), c.tasks_to_read), c.others);
  }
}

}  // namespace
