#pragma once
// The way a failing step reports. The messages themselves: core/message_table.h.
#include "core/message_table.h"
#include "core/panel.h"

namespace kalvo {

// A failure during stepping: the timer goes off first, so that no further step
// starts while the message box is open, then the message.
inline void StopWithMessage(Panel& p, const Message& m) {
  p.setTimer(false);
  p.message(m);
}

}  // namespace kalvo
