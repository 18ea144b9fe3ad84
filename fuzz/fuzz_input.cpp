#include "fuzz_input.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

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

}  // namespace

Outcome RunInput(const uint8_t* data, size_t size, const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
  std::filesystem::remove(dataDir / "kalvo.dat");
  Reader r(data, size);
  Model m;
  MemoryPanel p(NumberFormat{r.byte() % 2 ? ',' : '.'}, dataDir);
  LoadWindow(m, p);
  Outcome o;
  std::string file;
  while (r.more() && !p.closed()) {
    switch (r.byte() % 7) {
      case 0: {
        int field = kTextFields[r.byte() % kTextFields.size()];
        p.setText(TextField{field}, fieldText(r));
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
    std::string now = readAll(p.dataFilePath());
    checkDataFile(file, now);
    file = std::move(now);
    if (o.steps >= kMaxSteps) break;
  }
  o.messages = static_cast<long>(p.messages().size());
  o.dataFile = file;
  return o;
}

}  // namespace kalvo::fuzz
