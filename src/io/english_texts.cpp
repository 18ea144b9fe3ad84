/*
 * Turns Russian texts into English through one table searched by binary search, and picks the
 * language from a locale tag. Messages are looked up as a template before their arguments go in,
 * while other texts are tried whole and then piece by piece. The lookup is passed in as a
 * function, and what it does not find stays Russian.
 */
#include "io/english_texts.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <vector>

namespace kalvo {

namespace {

struct Entry {
  std::string_view russian, english;
};

// Must stay sorted by the bytes of the Russian text: englishEntry halves its way through, so an
// entry out of order may not be found.
constexpr Entry kEntries[] = {
#include "core_texts_en.inc"
};

}  // namespace

std::string translatedByParts(std::string_view text,
                              const std::function<std::optional<std::string>(std::string_view)>& whole) {
  if (auto found = whole(text)) return *found;
  // The comma is split first, so "a = b, c" gives "a = b" and "c", and the recursion then splits
  // "a = b" at its sign.
  for (std::string_view separator : {std::string_view(", "), std::string_view(" = ")}) {
    if (text.find(separator) == std::string_view::npos) continue;
    std::string out;
    for (size_t begin = 0;;) {
      const size_t end = text.find(separator, begin);
      const std::string_view part = text.substr(begin, end == std::string_view::npos ? text.npos : end - begin);
      if (separator == " = ")
        out += whole(part).value_or(std::string(part));
      else
        out += translatedByParts(part, whole);
      if (end == std::string_view::npos) break;
      out += separator;
      begin = end + separator.size();
    }
    return out;
  }
  return std::string(text);
}

std::string boxText(std::string_view text) {
  std::string out;
  // Drops a CR only before LF; a lone CR stays.
  for (size_t k = 0; k < text.size(); ++k)
    if (text[k] != '\r' || k + 1 == text.size() || text[k + 1] != '\n') out += text[k];
  return out;
}

std::string messageIn(const Message& m, const std::function<std::optional<std::string>(std::string_view)>& whole) {
  const MessageForm form = messageForm(m.id);
  std::vector<std::string> args = m.args;
  // Only Words arguments are translated; the bounds allow for differing counts.
  for (size_t k = 0; k < args.size() && k < form.args.size(); ++k)
    if (form.args[k] == Argument::Words) args[k] = whole(args[k]).value_or(args[k]);
  const std::string russian = boxText(form.russian);
  return filledIn(whole(russian).value_or(russian), args);
}

std::string englishMessage(const Message& m) { return messageIn(m, englishEntry); }

std::optional<std::string> englishEntry(std::string_view russian) {
  const auto* it = std::lower_bound(std::begin(kEntries), std::end(kEntries), russian,
                                    [](const Entry& e, std::string_view r) { return e.russian < r; });
  if (it == std::end(kEntries) || it->russian != russian) return std::nullopt;
  return std::string(it->english);
}

Language languageOfTag(std::string_view tag) {
  // "ru_RU.UTF-8" is cut to "ru", "C.UTF-8" to "c".
  std::string first(tag.substr(0, tag.find_first_of("-_.@")));
  for (char& c : first) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view russian : {"ru", "uk", "be", "kk", "c", "posix", ""})
    if (first == russian) return Language::Russian;
  return Language::English;
}

std::string englishText(std::string_view russian) { return translatedByParts(russian, englishEntry); }

}  // namespace kalvo
