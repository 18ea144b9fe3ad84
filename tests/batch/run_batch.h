#pragma once
// Runs the real kalvo-batch executable through bash: its exit status, stdout and
// stderr.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

inline std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace kalvo::batchtest
