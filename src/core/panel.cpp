/*
 * Reads fields as numbers, noting a failed conversion with the panel before the Fault goes on to
 * the caller.
 */
#include "core/panel.h"

#include "core/fault.h"

namespace kalvo {

namespace {

template <class Convert>
auto readNoting(const Panel& p, TextField t, Convert convert) {
  try {
    // Converting inside the try means 40000, too large for 16 bits, is noted too.
    return convert(p.number(t));
  } catch (const Fault&) {
    p.fieldDidNotConvert(t);
    throw;
  }
}

}  // namespace

double readField(const Panel& p, TextField t) {
  return readNoting(p, t, [](double v) { return v; });
}

int16_t readFieldInt16(const Panel& p, TextField t) { return readNoting(p, t, toInt16); }

double readEndAngle(const Panel& p) {
  try {
    // p.number(kEndAngleField) could give the Y read-out instead.
    return readNumber(p.endAngleText(), p.numberFormat());
  } catch (const Fault&) {
    p.fieldDidNotConvert(kEndAngleField);
    throw;
  }
}

}  // namespace kalvo
