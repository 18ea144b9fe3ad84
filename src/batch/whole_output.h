#pragma once
// Standard output for kalvo-batch: text is collected and written only when
// flushed, in one write, so that what reaches a file is always whole lines — a
// failed write (full disk, size limit) is cut back when the output is a file, and
// the stream goes bad, for the caller to report.
#include <streambuf>
#include <string>

namespace kalvo {

class WholeOutput : public std::streambuf {
 public:
  explicit WholeOutput(int fd) : m_fd(fd) {}
  ~WholeOutput() override { sync(); }
  size_t pending() const { return m_buffer.size(); }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  int m_fd;
  std::string m_buffer;
  bool m_failed = false;
};

}  // namespace kalvo
