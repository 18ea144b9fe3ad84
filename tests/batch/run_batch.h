#pragma once
// Runs the real kalvo-batch executable through bash: its exit status, stdout and
// stderr.
#include <array>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <cerrno>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kalvo::batchtest {

struct Result {
  int status = -1;
  std::string out, err;
};

inline std::string quoted(const std::string& a) {
  std::string q = "'";
  for (char c : a) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// How to run it: `prefix` runs first in the same shell (ulimit, trap); with
// `out` its stdout goes to that file, and Result::out stays empty; `program`
// runs instead of the build's kalvo-batch (a copy of it elsewhere).
struct RunOptions {
  std::string prefix;
  std::filesystem::path out;
  std::string program = KALVO_BATCH_EXE;
};

inline Result run(const std::vector<std::string>& args, const RunOptions& o = {}) {
  auto errFile = std::filesystem::temp_directory_path() / ("kalvo-batch-err-" + std::to_string(::getpid()));
  std::string cmd = o.prefix + " exec " + quoted(o.program);
  for (const auto& a : args) cmd += " " + quoted(a);
  if (!o.out.empty()) cmd += " >" + quoted(o.out.string());
  cmd += " 2>" + quoted(errFile.string());
  Result r;
  FILE* pipe = ::popen(("bash -c " + batchtest::quoted(cmd)).c_str(), "r");
  std::array<char, 4096> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
  int status = ::pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream e(errFile);
  std::stringstream ss;
  ss << e.rdbuf();
  r.err = ss.str();
  std::filesystem::remove(errFile);
  return r;
}

// True once the process has its own handler for the signal (SigCgt in
// /proc/PID/status): the mark that it is ready to be signalled.
inline bool catches(pid_t pid, int sig) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("SigCgt:")) return (std::stoull(line.substr(7), nullptr, 16) >> (sig - 1)) & 1;
  return false;
}

// Starts kalvo-batch with `args` in a child process of its own and returns its
// pid: its standard output into the file `out` or, given one, the descriptor
// `outFd`; its standard error into `err`. An empty name leaves the stream as
// the test's.
inline pid_t startBatch(const std::vector<std::string>& args, const std::filesystem::path& out,
                        const std::filesystem::path& err, int outFd = -1) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (outFd >= 0 && ::dup2(outFd, STDOUT_FILENO) < 0) _exit(127);
    if (!out.empty() && !std::freopen(out.c_str(), "w", stdout)) _exit(127);
    if (!err.empty() && !std::freopen(err.c_str(), "w", stderr)) _exit(127);
    std::vector<std::string> all = {KALVO_BATCH_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    std::_Exit(127);
  }
  return pid;
}

// True while a thread of the process sits in write(2), on descriptor `fd` when
// one is given: the first fields of /proc/PID/task/TID/syscall are the call's
// number and its first argument. Where the kernel does not show them, true.
inline bool writing(pid_t pid, int fd = -1) {
  bool shown = false;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "syscall");
    std::string number, first;
    if (!(in >> number)) continue;
    shown = true;
    if (number != std::to_string(SYS_write)) continue;
    std::ostringstream wanted;
    wanted << "0x" << std::hex << fd;
    if (fd < 0 || ((in >> first) && first == wanted.str())) return true;
  }
  return !shown;
}

// The mark that a writer into a pipe nobody reads yet is held up: the pipe holds
// at least half its capacity (writes of up to a page fill each page of it at
// least half) and the writer sits in write(2).
inline bool blockedOnAFullPipe(pid_t pid, int readEnd, int fd = -1) {
  const int capacity = ::fcntl(readEnd, F_GETPIPE_SZ);
  int held = 0;
  return capacity > 0 && ::ioctl(readEnd, FIONREAD, &held) == 0 && held >= capacity / 2 && writing(pid, fd);
}

// Everything a descriptor gives until its end (blocking reads), then closes it;
// a failing read throws, and the test fails with it.
inline std::string readToEnd(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::string text;
  char buffer[65536];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw std::runtime_error("read: " + std::string(std::strerror(errno)));
    text.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return text;
}

inline std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace kalvo::batchtest
