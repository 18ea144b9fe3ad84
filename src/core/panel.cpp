#include "core/panel.h"

namespace kalvo {

double readField(const Panel& p, TextField t) { return readNumber(p.text(t), p.numberFormat()); }

int16_t readFieldInt16(const Panel& p, TextField t) { return readInt16(p.text(t), p.numberFormat()); }

void writeField(Panel& p, TextField t, double v) { p.setText(t, formatNumber(v, p.numberFormat())); }

}  // namespace kalvo
