// How many threads a BLAS call of this process should run on at this moment:
// the count the user set in KX_NUM_THREADS, else the CPUs the process may
// use that other work is not keeping busy. Threads pay only on CPUs nobody
// else is using: a threaded BLAS call ends when its slowest worker does, so
// one worker waiting behind another process's thread stalls the whole call,
// and on a busy host every call waits for a time slice.
//
// Header-only, so that the LAPACK bridge (host/lapack64/kx_threads.cpp) and
// the plug-in that sets the host BLAS's threads (kxblas_threads) each compile
// in their own copy of the one policy. The load is read on Linux, from /proc
// and the control group's files; elsewhere the count is the CPUs online.
#pragma once

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#if defined(__linux__)
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>
#else
#include <thread>
#endif

namespace kx {

// The count the user asked for in KX_NUM_THREADS, or 0 when it is unset or
// not a positive integer.
inline int requested_threads() {
  const char *text = std::getenv("KX_NUM_THREADS");
  if (text == nullptr || *text == '\0') {
    return 0;
  }
  char *end = nullptr;
  errno = 0;
  const long count = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || count < 1 || count > INT_MAX) {
    return 0;
  }
  return static_cast<int>(count);
}

#if defined(__linux__)

// The readers behind the count, each taking the folder its files lie under:
// "" for this system's /proc and /sys, in the tests a folder laid out like
// them. Their helpers are in cpus_detail.
namespace cpus_detail {

// The first line of a small text file, or false when it cannot be read.
inline bool read_line(const char *path, char *line, int size) {
  std::FILE *file = std::fopen(path, "r");
  if (file == nullptr) {
    return false;
  }
  const bool ok = std::fgets(line, size, file) != nullptr;
  std::fclose(file);
  return ok;
}

// Whole CPUs (rounded up) of a CFS quota, or 0 for none.
inline int quota_cpus(long long quota, long long period) {
  if (quota <= 0 || period <= 0) {
    return 0;
  }
  return static_cast<int>(std::min<long long>((quota + period - 1) / period, INT_MAX));
}

// cgroup v2: cpu.max in the group's folder holds "quota period", or "max
// period" for no limit.
inline int v2_quota(const std::string &folder) {
  char text[64];
  long long quota = 0;
  long long period = 0;
  if (!read_line((folder + "/cpu.max").c_str(), text, sizeof text) ||
      std::sscanf(text, "%lld %lld", &quota, &period) != 2) {
    return 0;
  }
  return quota_cpus(quota, period);
}

// cgroup v1: the cpu controller's cfs_quota_us (-1 for no limit) and
// cfs_period_us in the group's folder.
inline int v1_quota(const std::string &folder) {
  char text[64];
  long long quota = 0;
  long long period = 0;
  if (!read_line((folder + "/cpu.cfs_quota_us").c_str(), text, sizeof text) ||
      std::sscanf(text, "%lld", &quota) != 1 || quota <= 0) {
    return 0;
  }
  if (!read_line((folder + "/cpu.cfs_period_us").c_str(), text, sizeof text) ||
      std::sscanf(text, "%lld", &period) != 1) {
    return 0;
  }
  return quota_cpus(quota, period);
}

// Whether a comma-separated list of names holds "cpu".
inline bool lists_cpu_controller(const std::string &names) {
  std::istringstream list(names);
  std::string name;
  while (std::getline(list, name, ',')) {
    if (name == "cpu") {
      return true;
    }
  }
  return false;
}

// Where a cgroup hierarchy is mounted (point), and which of its groups the
// mount shows there ("/" for the whole hierarchy).
struct Mount {
  std::string shown;
  std::string point;
};

// The mounts of the cgroup v2 hierarchy and of the v1 hierarchy with the
// cpu controller, those a quota can be read from.
struct CgroupMounts {
  std::optional<Mount> v2;
  std::optional<Mount> v1_cpu;
};

// Each line of mountinfo reads "id parent device shown point options
// [tags...] - type source super-options"; v1's super-options name its
// controllers.
inline CgroupMounts cgroup_mounts(const std::string &root) {
  CgroupMounts found;
  std::ifstream mounts(root + "/proc/self/mountinfo");
  std::string line;
  while (std::getline(mounts, line)) {
    std::istringstream fields(line);
    std::string id, parent, device, field, type, source, options;
    Mount mount;
    fields >> id >> parent >> device >> mount.shown >> mount.point;
    while (fields >> field && field != "-") {
    }
    fields >> type >> source >> options;
    if (type == "cgroup2" && !found.v2) {
      found.v2 = mount;
    } else if (type == "cgroup" && !found.v1_cpu && lists_cpu_controller(options)) {
      found.v1_cpu = mount;
    }
  }
  return found;
}

// The folder of `group`, a path of /proc/self/cgroup, relative to the mount
// point ("" for the mount point itself). Inside a container the path can be
// the host's ("4:cpu,cpuacct:/docker/abc") while the container's own group
// is what the mount shows: the mount point's folder is the group's then, as
// it is whenever the path lies outside the group shown or the folder derived
// from it does not exist.
inline std::string group_folder(const std::string &root, const Mount &mount, const std::string &group) {
  std::string relative;
  if (mount.shown == "/") {
    relative = group == "/" ? "" : group;
  } else if (group.compare(0, mount.shown.size() + 1, mount.shown + "/") == 0) {
    relative = group.substr(mount.shown.size());
  }
  struct stat folder;
  if (stat((root + mount.point + relative).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
    return "";
  }
  return relative;
}

// The smallest quota in whole CPUs along the way from the group's folder
// (`relative` to the mount point) up to the mount point, or 0 when none
// limits it: the kernel holds a group to its own limit and to that of every
// group above it.
inline int smallest_quota(const std::string &point, std::string relative,
                          int (*quota_of)(const std::string &)) {
  int smallest = 0;
  for (;;) {
    if (const int cpus = quota_of(point + relative); cpus > 0 && (smallest == 0 || cpus < smallest)) {
      smallest = cpus;
    }
    if (relative.empty()) {
      return smallest;
    }
    relative.erase(relative.rfind('/'));
  }
}

// The CPUs this process may run on: its affinity mask.
inline int affinity_cpus() {
  cpu_set_t mask;
  const int cpus = sched_getaffinity(0, sizeof mask, &mask) == 0
                       ? CPU_COUNT(&mask)
                       : static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
  return std::max(cpus, 1);
}

// How many of the process's other threads a choice looks at, at most. The
// own threads running when a call starts are the workers of the host's BLAS
// and of the bridge (one per CPU each, both spinning a while after their
// work), which octave-cli starts within its first two threads per CPU.
// Each thread's state is a file to read, so in a process of thousands of
// threads (a host's thread pool, a JVM) reading them all would cost more
// than a small call itself. A running thread past these counts as other work, which
// can only lower the count chosen.
inline int tasks_to_read(int cpus) { return 2 * cpus + 8; }

// The names in the folder open as fd, "." and ".." left out, the first
// `most` of them at most. getdents64 with a small buffer, since readdir's
// 32 KB buffer takes about a thousand entries of a large folder at once,
// most of them never looked at. Called through syscall(), as the C
// library's wrapper is recent (glibc 2.30).
inline std::vector<std::string> first_names(int fd, size_t most) {
  std::vector<std::string> names;
  alignas(dirent64) char buffer[1024];
  long length = 0;
  while (names.size() < most && (length = syscall(SYS_getdents64, fd, buffer, sizeof buffer)) > 0) {
    for (long at = 0; at < length && names.size() < most;) {
      const auto *entry = reinterpret_cast<const dirent64 *>(buffer + at);
      at += entry->d_reclen;
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
        names.emplace_back(entry->d_name);
      }
    }
  }
  return names;
}

// Whether the task `name` of the task folder open as fd is running or
// runnable: its state follows the command name in its stat line, which
// ends with the last ')'.
inline bool task_is_running(int fd, const std::string &name) {
  const int stat = openat(fd, (name + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
  if (stat < 0) {
    return false;
  }
  char line[512];
  const ssize_t length = read(stat, line, sizeof line - 1);
  close(stat);
  if (length <= 0) {
    return false;
  }
  line[length] = '\0';
  const char *name_end = std::strrchr(line, ')');
  return name_end != nullptr && name_end[1] == ' ' && name_end[2] == 'R';
}

// How many threads of this process are running or runnable now, counted up
// to `most`: the caller, and those running among the first tasks_to_read
// others in its task folder. The caller's id through syscall(), as gettid()
// is recent (glibc 2.30).
inline int own_running_threads(const std::string &root, int most, int tasks_to_read) {
  int running = 1;  // the caller
  const int tasks = open((root + "/proc/self/task").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (tasks < 0) {
    return running;
  }
  const std::string caller = std::to_string(syscall(SYS_gettid));
  for (const std::string &task : first_names(tasks, static_cast<size_t>(tasks_to_read))) {
    if (running >= most) {
      break;
    }
    running += task != caller && task_is_running(tasks, task);
  }
  close(tasks);
  return running;
}

}  // namespace cpus_detail

// The CPU quota of the process's control group in whole CPUs (rounded up),
// the smallest of its own and those of the groups above it, or 0 when none
// has one. The group's path in /proc/self/cgroup is taken relative to its
// hierarchy's mount (/proc/self/mountinfo).
inline int cgroup_cpu_quota(const std::string &root) {
  using namespace cpus_detail;
  const CgroupMounts mounts = cgroup_mounts(root);
  std::ifstream groups(root + "/proc/self/cgroup");
  std::string line;
  // Each line reads "id:controllers:path"; cgroup v2's has no controllers.
  while (std::getline(groups, line)) {
    const size_t first = line.find(':');
    const size_t second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos) {
      continue;
    }
    const std::string controllers = line.substr(first + 1, second - first - 1);
    const bool v2 = controllers.empty();
    const std::optional<Mount> &mount = v2 ? mounts.v2 : mounts.v1_cpu;
    if (!mount || (!v2 && !lists_cpu_controller(controllers))) {
      continue;
    }
    const std::string relative = group_folder(root, *mount, line.substr(second + 1));
    if (const int cpus = smallest_quota(root + mount->point, relative, v2 ? v2_quota : v1_quota); cpus > 0) {
      return cpus;
    }
  }
  return 0;
}

// How many threads of other processes are running or runnable now: the
// system's count (/proc/loadavg) less this process's own running threads,
// of which the caller and at most tasks_to_read others are looked at.
inline int others_running(const std::string &root, int tasks_to_read) {
  char text[128];
  int running = 0;
  if (!cpus_detail::read_line((root + "/proc/loadavg").c_str(), text, sizeof text) ||
      std::sscanf(text, "%*f %*f %*f %d/", &running) != 1) {
    return 0;
  }
  return std::max(running - cpus_detail::own_running_threads(root, running, tasks_to_read), 0);
}

// The CPUs this process may use (its affinity, within its control group's
// quota) less the threads other processes are running now, at least one.
inline int free_cpus() {
  const int cpus = cpus_detail::affinity_cpus();
  const int others = others_running("", cpus_detail::tasks_to_read(cpus));
  // A quota can only lower the count, so it is not read where other work
  // leaves one CPU or none: there the look at the process's threads has
  // run longest.
  if (cpus - others <= 1) {
    return 1;
  }
  const int quota = cgroup_cpu_quota("");
  return std::max((quota > 0 ? std::min(cpus, quota) : cpus) - others, 1);
}

#else

// Without /proc the load is not known: every CPU online counts as free.
inline int free_cpus() { return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1); }

#endif

// The thread count in force: KX_NUM_THREADS when it holds a positive
// integer, else the free CPUs.
inline int threads_in_force() {
  const int requested = requested_threads();
  return requested > 0 ? requested : free_cpus();
}

}  // namespace kx
