// The thread policy of the LAPACK bridge and of kxblas_threads
// (host/kx_free_cpus.h): the counts its readers derive from folders laid out
// like /proc and /sys/fs/cgroup.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kx_free_cpus.h"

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

// A line of /proc/self/mountinfo: the hierarchy's folder `shown` mounted at
// `point`.
std::string mount_line(const std::string &shown, const std::string &point, const std::string &type,
                       const std::string &options) {
  return "35 24 0:30 " + shown + " " + point + " rw,nosuid,nodev shared:9 - " + type + " " + type + " " +
         options + "\n";
}

const std::string kV2Mount = mount_line("/", "/sys/fs/cgroup", "cgroup2", "rw,nsdelegate");
const std::string kV1Mounts = mount_line("/", "/sys/fs/cgroup/memory", "cgroup", "rw,memory") +
                              mount_line("/", "/sys/fs/cgroup/cpu,cpuacct", "cgroup", "rw,cpu,cpuacct");
// A v1 container: the cpu hierarchy's own group mounted at the mount point.
const std::string kV1ContainerMounts =
    mount_line("/docker/abc", "/sys/fs/cgroup/cpu,cpuacct", "cgroup", "ro,cpu,cpuacct");
const std::string kV1 = "sys/fs/cgroup/cpu,cpuacct";

TEST(ThreadChoice, CgroupQuotaInWholeCpus) {
  struct Case {
    const char *name;
    Files files;
    int cpus;
  };
  const Case cases[] = {
      {"no /proc", {}, 0},
      {"v2, the group's quota, rounded up",
       {{"proc/self/cgroup", "0::/user.slice/job.scope\n"},
        {"proc/self/mountinfo", kV2Mount},
        {"sys/fs/cgroup/user.slice/job.scope/cpu.max", "250000 100000\n"}},
       3},
      // The kernel applies every level's limit: the smallest counts.
      {"v2, a parent's quota",
       {{"proc/self/cgroup", "0::/user.slice/job.scope\n"},
        {"proc/self/mountinfo", kV2Mount},
        {"sys/fs/cgroup/user.slice/job.scope/cpu.max", "max 100000\n"},
        {"sys/fs/cgroup/user.slice/cpu.max", "200000 100000\n"}},
       2},
      {"v2, a parent's quota below the group's",
       {{"proc/self/cgroup", "0::/system.slice/runner/job.scope\n"},
        {"proc/self/mountinfo", kV2Mount},
        {"sys/fs/cgroup/system.slice/runner/job.scope/cpu.max", "350000 100000\n"},
        {"sys/fs/cgroup/system.slice/runner/cpu.max", "max 100000\n"},
        {"sys/fs/cgroup/system.slice/cpu.max", "150000 100000\n"}},
       2},
      {"v2, the group's quota below its parent's",
       {{"proc/self/cgroup", "0::/user.slice/job.scope\n"},
        {"proc/self/mountinfo", kV2Mount},
        {"sys/fs/cgroup/user.slice/job.scope/cpu.max", "50000 100000\n"},
        {"sys/fs/cgroup/user.slice/cpu.max", "300000 100000\n"}},
       1},
      {"v2, no limit",
       {{"proc/self/cgroup", "0::/user.slice/job.scope\n"},
        {"proc/self/mountinfo", kV2Mount},
        {"sys/fs/cgroup/user.slice/job.scope/cpu.max", "max 100000\n"}},
       0},
      {"v2 in its own cgroup namespace",
       {{"proc/self/cgroup", "0::/\n"},
        {"proc/self/mountinfo", kV2Mount},
        {"sys/fs/cgroup/cpu.max", "400000 100000\n"}},
       4},
      {"v1 on a host, its cpu hierarchy mounted with cpuacct",
       {{"proc/self/cgroup", "5:memory:/batch\n4:cpu,cpuacct:/batch\n0::/batch\n"},
        {"proc/self/mountinfo", kV1Mounts + mount_line("/", "/sys/fs/cgroup/unified", "cgroup2", "rw")},
        {kV1 + "/batch/cpu.cfs_quota_us", "150000\n"},
        {kV1 + "/batch/cpu.cfs_period_us", "100000\n"}},
       2},
      {"v1 on a host, a parent's quota",
       {{"proc/self/cgroup", "4:cpu,cpuacct:/batch/job\n"},
        {"proc/self/mountinfo", kV1Mounts},
        {kV1 + "/batch/job/cpu.cfs_quota_us", "-1\n"},
        {kV1 + "/batch/job/cpu.cfs_period_us", "100000\n"},
        {kV1 + "/batch/cpu.cfs_quota_us", "200000\n"},
        {kV1 + "/batch/cpu.cfs_period_us", "100000\n"}},
       2},
      {"v1, no limit",
       {{"proc/self/cgroup", "4:cpu,cpuacct:/batch\n"},
        {"proc/self/mountinfo", kV1Mounts},
        {kV1 + "/batch/cpu.cfs_quota_us", "-1\n"},
        {kV1 + "/batch/cpu.cfs_period_us", "100000\n"}},
       0},
      // /proc/self/cgroup shows the host's path of the container's group,
      // which is mounted as the root.
      {"v1 in a container",
       {{"proc/self/cgroup", "4:cpu,cpuacct:/docker/abc\n"},
        {"proc/self/mountinfo", kV1ContainerMounts},
        {kV1 + "/cpu.cfs_quota_us", "300000\n"},
        {kV1 + "/cpu.cfs_period_us", "100000\n"}},
       3},
      {"v1 in a container, a group inside it",
       {{"proc/self/cgroup", "4:cpu,cpuacct:/docker/abc/job\n"},
        {"proc/self/mountinfo", kV1ContainerMounts},
        {kV1 + "/job/cpu.cfs_quota_us", "-1\n"},
        {kV1 + "/job/cpu.cfs_period_us", "100000\n"},
        {kV1 + "/cpu.cfs_quota_us", "300000\n"},
        {kV1 + "/cpu.cfs_period_us", "100000\n"}},
       3},
      {"v1 in a container whose mount names the hierarchy's root",
       {{"proc/self/cgroup", "4:cpu,cpuacct:/docker/abc\n"},
        {"proc/self/mountinfo", kV1Mounts},
        {kV1 + "/cpu.cfs_quota_us", "300000\n"},
        {kV1 + "/cpu.cfs_period_us", "100000\n"}},
       3},
      {"no cgroup mount",
       {{"proc/self/cgroup", "0::/\n"},
        {"proc/self/mountinfo", ""},
        {"sys/fs/cgroup/cpu.max", "100000 100000\n"}},
       0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const FakeRoot root(c.files);
    EXPECT_EQ(kx::cgroup_cpu_quota(root.path()), c.cpus);
  }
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
