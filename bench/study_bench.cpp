// Parameter studies through kalvo-batch as a user runs them: wall time, peak
// resident memory of the process and parallel efficiency at 1, 2, 4 … all cores.
//
//   build/bench/study_bench                                   # 100 000 × ticks=10, 2 000 × 2 000 with records
//   build/bench/study_bench --benchmark_filter=Million        # 1 000 000 × ticks=10 on all cores
//   build/bench/study_bench --benchmark_filter=OnePoint       # 1 point recording 10^5 and 10^6 steps
//
// The one-point study records every step of one long run: its data goes on to
// disk as it comes (beside kalvo.dat), so peak_rss_MB stays the same for 10^5
// and 10^6 steps while dat_MB grows tenfold.
//
// Efficiency is T(1 job) / (jobs · T(jobs)) against the run with one job of the
// same study, so run a study's rows in one go (the filter keeps their order).
//
// Before and after a change, in pairs: with KALVO_BENCH_BASELINE naming another
// kalvo-batch (say, one built from the main branch), each measurement runs both in
// turn, so that a change of the machine's load falls on both; base_* are the other
// program's figures and vs_base this one's wall time over its.
//
//   KALVO_BENCH_BASELINE=/tmp/main/kalvo-batch build/bench/study_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Study {
  const char* name;
  std::vector<std::string> args;
};

const Study kTicks10{"Points100000Ticks10",
                     {"--sweep", "Text7=0:0.99999:0.00001", "--columns", "Text31,Text61", "Command1", "ticks=10"}};
const Study kRecords{"Points2000Ticks2000Records",
                     {"--sweep", "Text7=0:0.1999:0.0001", "--columns", "Text31,Text61", "Check6=1", "Text57=1",
                      "Command1", "ticks=2000"}};
const Study kMillion{"Points1000000Ticks10",
                     {"--sweep", "Text7=0:0.999999:0.000001", "--columns", "Text31,Text61", "Command1", "ticks=10"}};

const Study kOnePoint100k{"OnePointTicks100000Records",
                          {"--sweep", "Text9=-9:-9:1", "--columns", "Text31", "Check6=1", "Text57=1", "Text55=1",
                           "Command1", "ticks=100000"}};
const Study kOnePointMillion{"OnePointTicks1000000Records",
                             {"--sweep", "Text9=-9:-9:1", "--columns", "Text31", "Check6=1", "Text57=1", "Text55=1",
                              "Command1", "ticks=1000000"}};

struct Measured {
  double seconds;
  double cpuSeconds;  // user + system time of the process, all threads
  double peakMb;
  uintmax_t csvBytes, dataBytes;
};

// One run of kalvo-batch in a fresh folder, CSV into a file there; wait4 gives
// the peak resident memory of that process alone.
Measured runOnce(const std::string& program, const Study& s, int jobs) {
  fs::path dir = fs::temp_directory_path() / ("kalvo-study-bench-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::vector<std::string> args = {program, "--jobs", std::to_string(jobs), "--data-dir", dir.string()};
  args.insert(args.end(), s.args.begin(), s.args.end());
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid == 0) {
    if (!std::freopen((dir / "out.csv").c_str(), "w", stdout)) std::_Exit(126);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    std::_Exit(127);
  }
  int status = 0;
  rusage ru{};
  ::wait4(pid, &status, 0, &ru);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  double cpu = static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
               static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
  Measured m{seconds, cpu, ok ? static_cast<double>(ru.ru_maxrss) / 1024 : -1.0, fs::file_size(dir / "out.csv"),
             fs::exists(dir / "kalvo.dat") ? fs::file_size(dir / "kalvo.dat") : 0};
  fs::remove_all(dir);
  return m;
}

// The one-job wall time of each study, of this program and of the baseline.
std::map<std::string, double> g_serialSeconds, g_baseSerialSeconds;

const char* baseline() {
  const char* b = std::getenv("KALVO_BENCH_BASELINE");
  return b && *b ? b : nullptr;
}

void report(benchmark::State& state, const std::string& prefix, const Measured& m, int jobs,
            std::map<std::string, double>& serial, const std::string& study) {
  if (jobs == 1) serial[study] = m.seconds;
  state.counters[prefix + "wall_s"] = m.seconds;
  // Cores the process had on average: well below jobs on a machine busy with
  // other work, which then explains a low efficiency.
  state.counters[prefix + "cores_used"] = m.cpuSeconds / m.seconds;
  state.counters[prefix + "peak_rss_MB"] = m.peakMb;
  if (auto it = serial.find(study); it != serial.end())
    state.counters[prefix + "efficiency"] = it->second / (jobs * m.seconds);
}

void studyBench(benchmark::State& state, const Study* s) {
  int jobs = static_cast<int>(state.range(0));
  Measured m{}, base{};
  for (auto _ : state) {
    m = runOnce(KALVO_BATCH_EXE, *s, jobs);
    if (baseline()) base = runOnce(baseline(), *s, jobs);
    state.SetIterationTime(m.seconds);
  }
  if (m.peakMb < 0 || (baseline() && base.peakMb < 0)) state.SkipWithError("kalvo-batch failed");
  report(state, "", m, jobs, g_serialSeconds, s->name);
  state.counters["csv_MB"] = static_cast<double>(m.csvBytes) / 1e6;
  state.counters["dat_MB"] = static_cast<double>(m.dataBytes) / 1e6;
  if (!baseline()) return;
  report(state, "base_", base, jobs, g_baseSerialSeconds, s->name);
  state.counters["vs_base"] = m.seconds / base.seconds;
  if (base.csvBytes != m.csvBytes || base.dataBytes != m.dataBytes) state.SkipWithError("the outputs differ in size");
}

void jobsUpToAllCores(benchmark::internal::Benchmark* b) {
  int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int j = 1; j < cores; j *= 2) b->Arg(j);
  b->Arg(cores);
}

void allCores(benchmark::internal::Benchmark* b) {
  b->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
}

BENCHMARK_CAPTURE(studyBench, Points100000Ticks10, &kTicks10)
    ->Apply(jobsUpToAllCores)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(studyBench, Points2000Ticks2000Records, &kRecords)
    ->Apply(jobsUpToAllCores)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(studyBench, Points1000000Ticks10, &kMillion)
    ->Apply(allCores)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

BENCHMARK_CAPTURE(studyBench, OnePointTicks100000Records, &kOnePoint100k)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(studyBench, OnePointTicks1000000Records, &kOnePointMillion)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
