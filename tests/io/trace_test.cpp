// The window's bounded copy of a run's trace.
#include <gtest/gtest.h>

#include <sstream>

#include "core/print_real.h"
#include "io/trace.h"

namespace kalvo {
namespace {

TEST(TraceBuffer, KeepsTheFirstRowsOfTheRunAndCountsTheRest) {
  TraceBuffer buffer;
  Model m;
  buffer.record(m);
  EXPECT_TRUE(buffer.empty()) << "no run started yet";
  buffer.startRun(TraceLayout({2}));
  // The 25 rows past the bound are all turned away. With kMaxRows at 100000 the last row kept has
  // T = 0.005 · 100000 = 500, which is the row the written text must end with.
  const size_t total = TraceBuffer::kMaxRows + 25;
  for (size_t k = 1; k <= total; ++k) {
    m.T = 0.005 * static_cast<double>(k);
    m.Xt[2] = static_cast<double>(k);
    buffer.record(m);
  }
  EXPECT_EQ(buffer.rows(), TraceBuffer::kMaxRows);
  EXPECT_EQ(buffer.dropped(), 25u);
  // The time of the last row kept, not of the last one offered, which was 500.125.
  EXPECT_DOUBLE_EQ(buffer.lastTime(), 0.005 * TraceBuffer::kMaxRows);
  std::ostringstream out;
  buffer.write(out, csvFormatFor({'.'}));
  const std::string text = out.str();
  EXPECT_TRUE(
      text.starts_with("\"T, с [T]\",\"X2, м [X2]\",\"Y2, м [Y2]\",\"VX2, м/с [VX2]\",\"VY2, м/с [VY2]\",\"E2, дж "
                       "[E2]\"\r\n0.005,1,0,0,0,0\r\n"));
  EXPECT_TRUE(text.ends_with("\r\n500,100000,0,0,0,0\r\n"));

  buffer.startRun(TraceLayout({1, 5}));
  EXPECT_TRUE(buffer.empty()) << "a new start forgets the old run";
  EXPECT_EQ(buffer.dropped(), 0u);
}

TEST(TraceLayout, DecimalCommaRowsUseSemicolons) {
  Model m;
  m.T = 0.25;
  m.Xt[1] = -1.5;
  m.E[1] = 1e-21;
  TraceLayout layout({1});
  std::vector<double> v;
  layout.appendValues(m, v);
  // A decimal comma inside a comma-separated row would split -1,5 into two cells, hence the
  // semicolons. Six cells: T, then X, Y, VX, VY and E of trajectory 1.
  EXPECT_EQ(layout.row(v.data(), csvFormatFor({','})), "0,25;-1,5;0;0;0;1E-21\r\n");
  EXPECT_EQ(layout.width(), 6u);
}

}  // namespace
}  // namespace kalvo
