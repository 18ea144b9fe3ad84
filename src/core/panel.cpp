#include "core/panel.h"

#include "core/fault.h"

namespace kalvo {

namespace {

template <class Read>
auto readNoting(const Panel& p, TextField t, Read read) {
  try {
    return read(p.text(t), p.numberFormat());
  } catch (const Fault&) {
    p.fieldDidNotConvert(t);
    throw;
  }
}

}  // namespace

double readField(const Panel& p, TextField t) {
  return readNoting(p, t, [](const std::string& s, NumberFormat f) { return readNumber(s, f); });
}

int16_t readFieldInt16(const Panel& p, TextField t) {
  return readNoting(p, t, [](const std::string& s, NumberFormat f) { return readInt16(s, f); });
}

void writeField(Panel& p, TextField t, double v) { p.setNumber(t, v); }

}  // namespace kalvo
