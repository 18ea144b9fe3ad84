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
#include "io/data_file.h"
#include "io/setup_file.h"
#include "study/shard.h"
#include "study/sweep.h"
#include "core/memory_panel.h"
#include "core/model.h"
#include "core/program.h"
#include "core/setup/window_load.h"
#include "core/numtext.h"
#include "core/printable.h"
#include "session/layout_rules.h"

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
  static const char* const pieces[] = {"0",
                                       "1",
                                       "9",
                                       ".",
                                       ",",
                                       "-",
                                       "E",
                                       "е",
                                       "Е",
                                       "\xd0",
                                       "\xff\xfe",
                                       "\x80",
                                       " ",
                                       "\t",
                                       "\r\n",
                                       "\xc0\xaf",
                                       "\xed\xa0\x80",
                                       "\xf4\x90\x80\x80",
                                       "1E308",
                                       "€",
                                       "٣",
                                       "ё",
                                       "\0",
                                       "00000000000000000000"};
  size_t len = r.byte() % 4 == 0 ? r.byte() * 2 : r.byte() % 16;
  std::string s;
  for (size_t k = 0; k < len && r.more(); ++k) {
    uint8_t b = r.byte();
    if (b < 0x80)
      s += pieces[b % (sizeof pieces / sizeof *pieces)];
    else
      s += static_cast<char>(b);
  }
  return s;
}

// Number texts of any length, up to a quarter of a megabyte: runs of one
// character of numbers (digits, separators, signs, exponents, blanks) around
// the longest text that is still read.
std::string longText(Reader& r) {
  static const char alphabet[] = "0123456789.,-+eE 5";
  std::string s;
  const size_t runs = 1 + r.byte() % 4;
  for (size_t k = 0; k < runs && r.more(); ++k) {
    const char c = alphabet[r.byte() % (sizeof alphabet - 1)];
    const uint8_t kind = r.byte();
    const size_t n = kind % 3 == 0   ? kMaxNumberTextLength - 3 + kind % 7
                     : kind % 3 == 1 ? size_t{r.byte()} * r.byte() * 4
                                     : kind % 20;
    s.append(n, c);
  }
  return s;
}

// A narrow field's form of a text: the text when it fits, else one that fits
// or the shortest there is, never a digit of the integer part lost, and tried
// no more often than the forms that fit the field are long (each try that
// fits keeps one byte more; a field `room` characters wide, "…" one of them),
// however long the text.
void checkShortened(const std::string& text, size_t room) {
  auto characters = [](std::string_view s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xc0) != 0x80; }));
  };
  size_t tries = 0, longestFitting = 0;
  const std::string shown = shortenedNumber(text, [&](std::string_view form) {
    ++tries;
    const bool fits = characters(form) <= room;
    if (fits && form.size() != text.size()) longestFitting = std::max(longestFitting, form.size());
    return fits;
  });
  if (tries > longestFitting + 3) throw std::logic_error("shortening tried " + std::to_string(tries) + " forms");
  if (shown == text) return;
  const size_t dots = shown.find("…");
  if (dots == std::string::npos || text.compare(0, dots, shown, 0, dots) != 0)
    throw std::logic_error("a shortened number is not the text's beginning");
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
  DataFileSink data(dataDir / "kalvo.dat");
  MemoryPanel p(NumberFormat{r.byte() % 2 ? ',' : '.'}, &data);
  LoadWindow(m, p);
  Outcome o;
  std::string file;
  while (r.more() && !p.closed()) {
    switch (r.byte() % 7) {
      case 0: {
        int field = kTextFields[r.byte() % kTextFields.size()];
        const std::string t = text(r);
        p.setText(TextField{field}, t);
        if (t.size() > kMaxNumberTextLength && parseNumber(t, p.numberFormat()))
          throw std::logic_error("a text beyond the longest was read as a number");
        checkShortened(t, 1 + r.byte() % 40);
        break;
      }
      case 1:
        p.setChecked(CheckBox{1 + r.byte() % kCheckBoxCount}, r.byte() % 2);
        break;
      case 2:
        p.select(OptionButton{1 + r.byte() % kOptionButtonCount});
        break;
      case 3:
      case 4: {
        const Command button{1 + r.byte() % kButtonCount};
        if (button == Command::OneStep) ++o.steps;
        ClickButton(m, p, button);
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
      case 6:
        p.queueAnswers({bool(r.byte() % 2)});
        break;
    }
    if (checkFile) {
      std::string now = readAll(data.path());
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
    if (c == '\0')
      args.emplace_back();
    else
      args.back() += c;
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

void writeBytes(const std::filesystem::path& p, std::string_view bytes) { std::ofstream(p, std::ios::binary) << bytes; }

std::string rest(Reader& r) {
  std::string s;
  while (r.more()) s += static_cast<char>(r.byte());
  return s;
}

bool oneTerminalLine(const std::string& s) {
  return std::none_of(s.begin(), s.end(), [](char c) { return c == '\n' || c == '\r' || c == '\x1b'; });
}

// A set-up file of any bytes, as kalvo-batch --setup opens it: read, checked
// against the window's defaults, started and stepped, saved again. A refusal is
// one line; a set-up that opens saves to a file that opens again the same.
Outcome runSetupContents(Reader& r, const std::filesystem::path& dataDir) {
  prepareFolder(dataDir, Folder::Normal);
  const std::string text = rest(r);
  const auto file = dataDir / "fuzz.kalvo";
  writeBytes(file, text);
  auto read = parseSetup(text);
  if (auto* e = std::get_if<SetupError>(&read)) {
    if (!oneTerminalLine(describe(*e, "fuzz\n\x1b[2J.kalvo", Language::English)))
      throw std::logic_error("a set-up refusal is not one line");
  } else {
    std::string again;
    try {
      again = serializeSetup(std::get<SetupFile>(read));
    } catch (const nlohmann::json::type_error&) {
      // a text that is not UTF-8: refused as such by the save
    }
    if (!again.empty() && !std::holds_alternative<SetupFile>(parseSetup(again)))
      throw std::logic_error("a saved set-up does not open again");
  }
  BatchOptions options;
  options.dataDir = dataDir;
  options.setupFile = file.string();
  options.saveSetupFile = (dataDir / "saved.kalvo").string();
  options.traceFile = (dataDir / "trace.csv").string();
  options.actions = {Action{Action::Click, 1, {}}, Action{Action::Ticks, 200, {}}};
  std::ostringstream out, err;
  int status = RunParsed(options, out, err);
  if (status != 0 && status != 2) throw std::logic_error("set-up run: exit status " + std::to_string(status));
  const std::string refusal = err.str();
  if (status == 2 && std::count(refusal.begin(), refusal.end(), '\n') != 1)
    throw std::logic_error("a set-up refusal is not one line: " + refusal);
  if (status == 0 && !std::holds_alternative<SetupFile>(readSetupFile(dataDir / "saved.kalvo")))
    throw std::logic_error("--save-setup wrote a file that does not open");
  checkDataFile("", readAll(dataDir / "kalvo.dat"));
  return {};
}

// A set-up built from the bytes: texts, a title and a description made of
// pieces that include every control character (escaped, as JSON must have
// them), then bytes after the document. Such a file opens only when no text
// holds a control character (a description its line breaks) and nothing but
// blanks follows the document; its refusal names the file, whose name holds
// control characters too, on one line in either language.
Outcome runSetupTexts(Reader& r, const std::filesystem::path& dataDir) {
  prepareFolder(dataDir, Folder::Normal);
  static const char* const pieces[] = {"1",       "0,5", "-9",  "E",   " ",       "ё",          "\\u001f", "\\u001e",
                                       "\\u0000", "\\n", "\\r", "\\t", "\\u007f", "\\u001b[2J", "\\u0080", "\\u00a0"};
  auto text = [&](bool& control, bool lineBreaksAllowed) {
    std::string t;
    for (size_t k = r.byte() % 6; k > 0 && r.more(); --k) {
      const std::string piece = pieces[r.byte() % (sizeof pieces / sizeof *pieces)];
      t += piece;
      const bool lineBreak = piece == "\\n" || piece == "\\r";
      if (piece.starts_with("\\") && piece != "\\u0080" && piece != "\\u00a0" && !(lineBreak && lineBreaksAllowed))
        control = true;
    }
    return t;
  };
  bool control = false;
  std::string json = R"({"format": "kalvo-setup", "version": 2, "title": ")" + text(control, false) +
                     R"(", "description": ")" + text(control, true) + R"(", "texts": {)";
  for (size_t k = r.byte() % 4, first = 1; k > 0 && r.more(); --k, first = 0)
    json += (first ? "" : ", ") + ("\"" + controlName(kDefaultTexts[r.byte() % kDefaultTexts.size()].field) + "\": \"" +
                                   text(control, false) + "\"");
  json += "}}";
  const uint8_t tail = r.byte() % 4;
  if (tail == 1) json += std::string("\0", 1) + rest(r);
  if (tail == 2) json += " \r\n\t";
  if (tail == 3) json += rest(r);
  auto read = parseSetup(json);
  const bool opened = std::holds_alternative<SetupFile>(read);
  if (opened && (control || tail == 1)) throw std::logic_error("a set-up with a control character or a NUL opened");
  if (const auto* e = std::get_if<SetupError>(&read)) {
    if (e->kind == SetupError::ControlCharacter && !control)
      throw std::logic_error("a set-up refused for a control character it does not hold");
    // Texts of the pieces alone and blanks after the document: refused only
    // for a control character or a field given twice.
    if ((tail == 0 || tail == 2) && e->kind != SetupError::ControlCharacter && e->kind != SetupError::DuplicateKey)
      throw std::logic_error("a set-up refused: " + describe(*e, "fuzz.kalvo", Language::English));
  }
  auto holdsControl = [](const std::string& t) {
    return std::any_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
  };
  if (auto* e = std::get_if<SetupError>(&read)) {
    const std::string name = "опыт\x1e\x1f\n\x1b[2J\x7f.kalvo";
    for (Language lang : {Language::Russian, Language::English})
      if (holdsControl(describe(*e, name, lang)))
        throw std::logic_error("a set-up refusal holds a control character: " + printable(describe(*e, name, lang)));
  } else {
    const SetupFile& s = std::get<SetupFile>(read);
    for (const auto& [n, t] : s.texts)
      if (holdsControl(t)) throw std::logic_error("a field's text with a control character was read");
    if (s.title && holdsControl(*s.title)) throw std::logic_error("a title with a control character was read");
  }
  return {};
}

// merge's inputs: the bytes split at NUL into parts and the kalvo.dat beside each
// (part, data, part, data, …), each pair in a folder of its own. A merge either
// writes the joined CSV and appends all the data, or refuses and writes nothing.
Outcome runMergeInputs(Reader& r, const std::filesystem::path& dataDir) {
  prepareFolder(dataDir, Folder::Normal);
  std::vector<std::string> pieces(1);
  while (r.more()) {
    char c = static_cast<char>(r.byte());
    if (c == '\0')
      pieces.emplace_back();
    else
      pieces.back() += c;
  }
  std::vector<std::filesystem::path> parts;
  for (size_t k = 0; k < pieces.size() && k < 16; k += 2) {
    auto folder = dataDir / ("p" + std::to_string(k / 2));
    std::filesystem::create_directories(folder);
    parts.push_back(folder / "part.csv");
    writeBytes(parts.back(), pieces[k]);
    if (k + 1 < pieces.size()) writeBytes(folder / "kalvo.dat", pieces[k + 1]);
  }
  const std::string before = "earlier\r\n";
  writeBytes(dataDir / "kalvo.dat", before);
  const auto out = dataDir / "merged.csv";
  auto why = mergeShards(out, parts, dataDir / "kalvo.dat");
  const std::string after = readAll(dataDir / "kalvo.dat");
  if (why) {
    if (std::filesystem::exists(out) || after != before) throw std::logic_error("a refused merge wrote: " + *why);
    if (!oneTerminalLine(*why)) throw std::logic_error("a merge refusal is not one line");
  } else if (!std::filesystem::exists(out) || !after.starts_with(before)) {
    throw std::logic_error("a merge reported success without its output");
  }
  return {};
}

// Inputs starting with one of these bytes are of the newer kinds; any other is a
// session at the window with number-like texts (the first kind, whose kept
// inputs replay as they always did).
constexpr uint8_t kBatchArgs = 0xF5;
constexpr uint8_t kWideSession = 0xF6;
constexpr uint8_t kSetupContents = 0xF7;
constexpr uint8_t kMergeInputs = 0xF8;
constexpr uint8_t kLongTextSession = 0xF9;
constexpr uint8_t kSetupTexts = 0xFA;

}  // namespace

Outcome RunInput(const uint8_t* data, size_t size, const std::filesystem::path& dataDir) {
  Reader r(data, size);
  if (size > 0 && data[0] == kBatchArgs) {
    r.byte();
    return runBatchArgs(r, dataDir);
  }
  if (size > 0 && data[0] == kSetupContents) {
    r.byte();
    return runSetupContents(r, dataDir);
  }
  if (size > 0 && data[0] == kMergeInputs) {
    r.byte();
    return runMergeInputs(r, dataDir);
  }
  if (size > 0 && data[0] == kLongTextSession) {
    r.byte();
    return runSession(r, dataDir, longText, Folder::Normal);
  }
  if (size > 0 && data[0] == kSetupTexts) {
    r.byte();
    return runSetupTexts(r, dataDir);
  }
  if (size > 0 && data[0] == kWideSession) {
    r.byte();
    auto folder = static_cast<Folder>(r.byte() % 5);
    return runSession(r, dataDir, wideText, folder);
  }
  return runSession(r, dataDir, fieldText, Folder::Normal);
}

}  // namespace kalvo::fuzz
