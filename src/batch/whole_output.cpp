/*
 * Gathers stream output in memory until sync hands it to WriteWhole; after one failure, later
 * writes and syncs fail too.
 */
#include "batch/whole_output.h"

#include "io/data_file.h"

namespace kalvo {

WholeOutput::int_type WholeOutput::overflow(int_type c) {
  if (m_failed) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) m_buffer += traits_type::to_char_type(c);
  return traits_type::not_eof(c);
}

std::streamsize WholeOutput::xsputn(const char* s, std::streamsize n) {
  if (m_failed) return 0;
  m_buffer.append(s, static_cast<size_t>(n));
  return n;
}

int WholeOutput::sync() {
  if (m_failed) return -1;
  m_failed = !WriteWhole(m_fd, m_buffer);
  // Cleared on failure too: the lost text is not retried.
  m_buffer.clear();
  return m_failed ? -1 : 0;
}

}  // namespace kalvo
