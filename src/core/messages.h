#pragma once
// Messages that more than one operation shows, and the way a failing step reports.
#include <string_view>

#include "core/panel.h"

namespace kalvo {

// Input that does not convert, or an arithmetic fault while reading it.
inline constexpr std::string_view kBadInput = "Введите правильно данные";
// Any fault of the right-hand side or the integration step.
inline constexpr std::string_view kSolveFailure = "Ошибка решения уравнений";

// A failure during stepping: the timer goes off first, so that no further step
// starts while the message box is open, then the message.
inline void StopWithMessage(Panel& p, std::string_view text) {
  p.setTimer(false);
  p.message(text);
}

}  // namespace kalvo
