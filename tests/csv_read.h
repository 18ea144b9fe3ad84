#pragma once
// Reads CSV as RFC 4180 has it, strictly, to check what the programs write: an
// optional UTF-8 byte order mark, CR LF after every line, quoted cells with the
// quote doubled inside. A line end without CR, a quote inside an unquoted cell
// or an unterminated quote fails the running test.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace kalvo::testing {

inline std::vector<std::vector<std::string>> readCsv(std::string_view text, char sep) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string cell;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"' && cell.empty()) {
      size_t k = i + 1;
      for (;; ++k) {
        if (k >= text.size()) {
          ADD_FAILURE() << "unterminated quote";
          return rows;
        }
        if (text[k] == '"' && k + 1 < text.size() && text[k + 1] == '"') {
          cell += '"';
          ++k;
        } else if (text[k] == '"') {
          break;
        } else {
          cell += text[k];
        }
      }
      i = k + 1;
      continue;
    }
    const char c = text[i];
    if (c == sep) {
      row.push_back(std::move(cell));
      cell.clear();
      ++i;
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      row.push_back(std::move(cell));
      cell.clear();
      rows.push_back(std::move(row));
      row.clear();
      i += 2;
    } else {
      EXPECT_NE(c, '\n') << "a line end without CR";
      EXPECT_NE(c, '"') << "a quote inside an unquoted cell";
      cell += c;
      ++i;
    }
  }
  EXPECT_TRUE(row.empty() && cell.empty()) << "the last line has no CR LF";
  return rows;
}

}  // namespace kalvo::testing
