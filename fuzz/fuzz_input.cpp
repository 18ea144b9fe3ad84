#include "fuzz_input.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "batch/batch.h"
#include "batch/command_line.h"
#include "study/sweep.h"
#include "core/memory_panel.h"
#include "core/model.h"
#include "core/program.h"
#include "core/setup/window_load.h"

namespace kalvo::fuzz {

namespace {

class Reader {
 public:
  Reader(const uint8_t* d, size_t n) : m_d(d), m_n(n) {}
  bool more() const { return m_i < m_n; }
  uint8_t byte() { return m_i < m_n ? m_d[m_i++] : 0; }

 private:
  const uint8_t* m_d;
  size_t m_n;
  size_t m_i = 0;
};

// Field texts from the characters of numbers and a few others, so that most
// inputs are near-numbers: the interesting edge of the conversion.
std::string fieldText(Reader& r) {
  static const char alphabet[] = "0123456789.-+eE ,x9000001";
  size_t len = r.byte() % 12;
  std::string s;
  for (size_t k = 0; k < len; ++k) s += alphabet[r.byte() % (sizeof alphabet - 1)];
  return s;
}

// Field texts of any bytes: Cyrillic, invalid UTF-8, control characters, up to a
// few hundred bytes, with runs of digits among them.
std::string wideText(Reader& r) {
  static const char* const pieces[] = {"0", "1", "9", ".", ",", "-", "E", "е", "Е", "\xd0", "\xff\xfe", "\x80",
                                       " ", "\t", "\r\n", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                                       "1E308", "€", "٣", "ё", "\0", "00000000000000000000"};
  size_t len = r.byte() % 4 == 0 ? r.byte() * 2 : r.byte() % 16;
  std::string s;
  for (size_t k = 0; k < len && r.more(); ++k) {
    uint8_t b = r.byte();
    if (b < 0x80) s += pieces[b % (sizeof pieces / sizeof *pieces)];
    else s += static_cast<char>(b);
  }
  return s;
}

std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void checkDataFile(const std::string& before, const std::string& after) {
  if (after.compare(0, before.size(), before) != 0) throw std::logic_error("data file lost earlier content");
  if (!after.empty() && !after.ends_with("\r\n")) throw std::logic_error("data file ends inside a line");
  for (size_t k = 0; k < after.size(); ++k)
    if (after[k] == '\n' && (k == 0 || after[k - 1] != '\r')) throw std::logic_error("bare LF in data file");
}

// At most this many steps per input, so that an input cannot take long by
// asking for endless ticks; a hang inside one step is still caught by the fuzzer.
constexpr long kMaxSteps = 3000;

enum class Folder { Normal, Missing, FileIsAFolder, Full, ReadOnly };

// The data folder as the session finds it. Folder::ReadOnly keeps writing
// possible for root (who ignores permissions); the other odd kinds refuse every
// write to kalvo.dat for anyone.
void prepareFolder(const std::filesystem::path& dir, Folder kind) {
  std::error_code ec;
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
  std::filesystem::remove_all(dir, ec);
  if (kind == Folder::Missing) return;
  std::filesystem::create_directories(dir);
  if (kind == Folder::FileIsAFolder) std::filesystem::create_directories(dir / "kalvo.dat");
  if (kind == Folder::Full) std::filesystem::create_symlink("/dev/full", dir / "kalvo.dat");
  if (kind == Folder::ReadOnly) ::chmod(dir.c_str(), 0555);
}

Outcome runSession(Reader& r, const std::filesystem::path& dataDir, std::string (*text)(Reader&), Folder folder) {
  prepareFolder(dataDir, folder);
  bool checkFile = folder == Folder::Normal || folder == Folder::ReadOnly;
  Model m;
  MemoryPanel p(NumberFormat{r.byte() % 2 ? ',' : '.'}, dataDir);
  LoadWindow(m, p);
  Outcome o;
  std::string file;
  while (r.more() && !p.closed()) {
    switch (r.byte() % 7) {
      case 0: {
        int field = kTextFields[r.byte() % kTextFields.size()];
        p.setText(TextField{field}, text(r));
        break;
      }
      case 1: p.setChecked(CheckBox{1 + r.byte() % kCheckBoxCount}, r.byte() % 2); break;
      case 2: p.select(OptionButton{1 + r.byte() % kOptionButtonCount}); break;
      case 3:
      case 4: {
        int button = 1 + r.byte() % kButtonCount;
        if (button == 10) ++o.steps;
        ClickButton(m, p, Button{button});
        break;
      }
      case 5: {
        int ticks = r.byte() % 64;
        for (int t = 0; t < ticks && o.steps < kMaxSteps; ++t) {
          if (p.timerOn()) ++o.steps;
          TimerTick(m, p);
        }
        break;
      }
      case 6: p.queueAnswers({bool(r.byte() % 2)}); break;
    }
    if (checkFile) {
      std::string now = readAll(p.dataFilePath());
      checkDataFile(file, now);
      file = std::move(now);
    }
    if (o.steps >= kMaxSteps) break;
  }
  o.messages = static_cast<long>(p.messages().size());
  o.dataFile = file;
  std::error_code ec;
  std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all, ec);
  return o;
}

// Steps of a batch run at most: the combinations times the ticks of the list.
bool smallEnough(const BatchOptions& o) {
  double ticks = 1;
  for (const auto& a : o.actions) ticks += a.kind == Action::Ticks ? a.n : 1;
  double combinations = 1;
  std::string why;
  for (const auto& arg : o.sweepArgs)
    if (auto s = parseSweep(arg, {o.decimalComma ? ',' : '.'}, why)) combinations *= static_cast<double>(s->count);
  return combinations * ticks <= kMaxSteps && o.jobs <= 8;
}

// kalvo-batch's command line from the bytes (arguments split at NUL), parsed and,
// when it asks for little enough work, run with its files kept inside dataDir.
Outcome runBatchArgs(Reader& r, const std::filesystem::path& dataDir) {
  prepareFolder(dataDir, static_cast<Folder>(r.byte() % 5));
  std::vector<std::string> args(1);
  while (r.more()) {
    char c = static_cast<char>(r.byte());
    if (c == '\0') args.emplace_back();
    else args.back() += c;
  }
  std::ostringstream out, err;
  BatchOptions options;
  int status = parseBatchArgs(args, options, out, err).value_or(-1);
  if (status == -1 && smallEnough(options)) {
    // Nothing outside dataDir is ever read or written: the folder, the set-up and
    // trace files and merge's files are moved there.
    options.dataDir = dataDir;
    auto inside = [&](std::optional<std::string>& file) {
      if (file) file = (dataDir / std::filesystem::path(*file).filename()).string();
    };
    inside(options.setupFile);
    inside(options.saveSetupFile);
    inside(options.traceFile);
    if (options.merge) {
      options.merge->out = dataDir / options.merge->out.filename();
      for (auto& part : options.merge->parts) part = dataDir / part.filename();
      options.merge->dataDir = dataDir;
    }
    status = RunParsed(options, out, err);
    if (status == 0 && options.sweepArgs.empty() && !options.merge && !nlohmann::json::accept(out.str()))
      throw std::logic_error("a single run wrote no JSON");
  }
  std::string refusal = err.str();
  if (status == 2 && std::count(refusal.begin(), refusal.end(), '\n') != 1)
    throw std::logic_error("a refusal is not one line: " + refusal);
  if (status != -1 && status != 0 && status != 1 && status != 2)
    throw std::logic_error("exit status " + std::to_string(status));
  std::error_code ec;
  std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all, ec);
  return {};
}

// Inputs starting with one of these bytes are of the newer kinds; any other is a
// session at the window with number-like texts (the first kind, whose kept
// inputs replay as they always did).
constexpr uint8_t kBatchArgs = 0xF5;
constexpr uint8_t kWideSession = 0xF6;

}  // namespace

Outcome RunInput(const uint8_t* data, size_t size, const std::filesystem::path& dataDir) {
  Reader r(data, size);
  if (size > 0 && data[0] == kBatchArgs) {
    r.byte();
    return runBatchArgs(r, dataDir);
  }
  if (size > 0 && data[0] == kWideSession) {
    r.byte();
    auto folder = static_cast<Folder>(r.byte() % 5);
    return runSession(r, dataDir, wideText, folder);
  }
  return runSession(r, dataDir, fieldText, Folder::Normal);
}

}  // namespace kalvo::fuzz
