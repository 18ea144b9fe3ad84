#include "batch/plot_program.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/printable.h"
#include "io/data_file.h"
#include "study/chart_file.h"

extern char** environ;

namespace kalvo {

namespace {

// unique_ptr does not call this for a null pointer, so a failed tmpfile needs no care.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Writes all of text to the descriptor; a reader that went away (EPIPE) ends it
// without the signal that would end kalvo-batch.
void writeAll(int fd, const std::string& text) {
  struct sigaction ignore = {}, before = {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &before);
  (void)WriteRest(fd, text);  // the program's complaint, or its status, says what went wrong
  ::sigaction(SIGPIPE, &before, nullptr);
}

// Gives the raw wait status, or -1 when waiting fails; a signal that merely interrupts the wait is
// no failure.
int waitFor(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return status;
}

// The last line the program wrote on its standard error, without its name.
std::string lastLine(std::FILE* said) {
  std::string all;
  std::rewind(said);
  for (int c; (c = std::fgetc(said)) != EOF;) all += static_cast<char>(c);
  while (!all.empty() && (all.back() == '\n' || all.back() == '\r')) all.pop_back();
  // Trailing line ends are gone by now, so what follows the last '\n' is a line with text, unless
  // nothing was said.
  const size_t end = all.find_last_of('\n');
  std::string line = end == std::string::npos ? all : all.substr(end + 1);
  const std::string name = "kalvo-plot: ";
  return line.rfind(name, 0) == 0 ? line.substr(name.size()) : line;
}

std::string outcome(int status, const std::filesystem::path& program, const std::string& file, std::FILE* said) {
  // kalvo-plot names the file as printable() shows it.
  const std::string quoted = "'" + printable(file) + "': ";
  const std::string line = said ? lastLine(said) : std::string();
  if (!line.empty()) return line.rfind(quoted, 0) == 0 ? line : quoted + line;
  if (status >= 0 && WIFSIGNALED(status))
    return quoted + program.string() + " was ended by signal " + std::to_string(WTERMSIG(status));
  return quoted + program.string() + " failed with exit status " +
         std::to_string(status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

}  // namespace

std::optional<std::filesystem::path> PlotProgramBeside() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  auto program = self.parent_path() / "kalvo-plot";
  if (::access(program.c_str(), X_OK) != 0) return std::nullopt;
  return program;
}

std::optional<std::string> RunPlotProgram(const std::filesystem::path& program, const ChartData& chart,
                                          const std::string& file, const std::vector<std::string>& options) {
  int input[2];
  if (::pipe2(input, O_CLOEXEC) != 0)
    return "'" + file + "': cannot start " + program.string() + ": " + std::strerror(errno);
  // What the program says goes to an unnamed scratch file, read once it has ended;
  // kalvo-batch's own standard output holds the study's CSV.
  File said(std::tmpfile());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  if (said) {
    posix_spawn_file_actions_adddup2(&actions, ::fileno(said.get()), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ::fileno(said.get()), STDERR_FILENO);
  } else {
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  }
  std::vector<std::string> args = {"kalvo-plot"};
  args.insert(args.end(), options.begin(), options.end());
  args.insert(args.end(), {"--", "-", file});
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(input[0]);
  if (spawned != 0) {
    ::close(input[1]);
    return "'" + file + "': cannot start " + program.string() + ": " + std::strerror(spawned);
  }
  writeAll(input[1], chartJson(chart));
  ::close(input[1]);
  const int status = waitFor(child);
  if (status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
  return outcome(status, program, file, said.get());
}

}  // namespace kalvo
