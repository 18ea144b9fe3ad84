#include "io/setup_file.h"

#include <cerrno>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/controls.h"
#include "core/printable.h"
#include "core/setup/window_load.h"
#include "io/safe_file.h"

namespace kalvo {

namespace {

using Json = nlohmann::ordered_json;

// `expected` is more than wording: describeEn prints it as it stands (except "tempo"), while
// expectedRu compares it letter for letter.
SetupError wrongType(std::string key, std::string expected) {
  return {SetupError::WrongType, std::move(key), std::move(expected)};
}

// A control character in a text (a field's, the title) has no place in any of
// them: the window and the page show them on one line, and a separator or an
// escape sequence would mean something to whoever reads them. A description
// may run over lines.
std::optional<SetupError> checkedText(const std::string& key, const std::string& text) {
  if (!isSetupText(text, key == "description")) return SetupError{SetupError::ControlCharacter, key, {}};
  return std::nullopt;
}

// The first text of `s` that its file could not be read back with.
std::optional<SetupError> uncheckedText(const SetupFile& s) {
  if (s.title)
    if (auto e = checkedText("title", *s.title)) return e;
  if (s.description)
    if (auto e = checkedText("description", *s.description)) return e;
  for (const auto& [n, text] : s.texts)
    if (auto e = checkedText(controlName(TextField{n}), text)) return e;
  return std::nullopt;
}

// Compared byte for byte, so another case or an extra space makes the item unknown.
bool isTempoItem(const std::string& s) {
  return std::find(std::begin(kTempoItems), std::end(kTempoItems), s) != std::end(kTempoItems);
}

// The JSON reader keeps the last of two equal keys and cannot hold a number
// beyond the doubles (1e309): it throws out_of_range, not a parse error. Neither
// is a set-up anyone meant, so both refuse the file like any other fault.
std::optional<SetupError> parseStrict(std::string_view text, Json& j) {
  // The JSON reader takes a NUL byte for the end of its input, as in a C string,
  // and would read "{…}\0anything" as the document alone. No JSON text holds
  // one outside a string, and within a string it would have to be escaped.
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
    return SetupError{SetupError::NotJson, std::to_string(nul + 1), {}};
  std::vector<std::set<std::string>> keysOfOpenObjects;
  std::optional<std::string> duplicate;
  auto watchKeys = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) keysOfOpenObjects.emplace_back();
    if (event == Json::parse_event_t::object_end) keysOfOpenObjects.pop_back();
    if (event == Json::parse_event_t::key && !duplicate &&
        !keysOfOpenObjects.back().insert(parsed.get<std::string>()).second)
      duplicate = parsed.get<std::string>();
    return true;
  };
  try {
    j = Json::parse(text, watchKeys);
  } catch (const Json::parse_error& e) {
    return SetupError{SetupError::NotJson, std::to_string(e.byte), {}};
  } catch (const Json::out_of_range& e) {
    // "… number overflow parsing '1e309'": the number is the last quoted word.
    std::string what = e.what();
    auto open = what.find('\'');
    auto close = what.rfind('\'');
    return SetupError{SetupError::NumberTooLarge,
                      open < close ? what.substr(open + 1, std::min<size_t>(close - open - 1, 40)) : std::string(),
                      {}};
  }
  if (duplicate) return SetupError{SetupError::DuplicateKey, *duplicate, {}};
  return std::nullopt;
}

std::optional<SetupError> readHeader(const Json& j) {
  auto format = j.find("format");
  // The type is tested before get<>, here and in the readers below: get<> on a value of another
  // type throws type_error, which parseSetup does not catch.
  if (format == j.end() || !format->is_string() || format->get<std::string>() != kSetupFormat)
    return SetupError{SetupError::NotSetup, {}, {}};
  auto version = j.find("version");
  // A 2.0 is a floating-point number to the JSON library and is refused here, as is 0; a 3 passes
  // and is refused below as newer.
  if (version == j.end() || !version->is_number_integer() || version->get<long long>() < 1)
    return wrongType("version", "a whole number from 1");
  if (version->get<long long>() > kSetupVersion)
    return SetupError{SetupError::NewerVersion, std::to_string(version->get<long long>()), {}};
  return std::nullopt;
}

std::optional<SetupError> readTexts(const Json& texts, SetupFile& s) {
  if (!texts.is_object()) return wrongType("texts", "an object");
  for (const auto& [name, value] : texts.items()) {
    auto ref = parseControlName(name);
    if (!ref || ref->kind != ControlRef::Text || !isSetupField(ref->n))
      return SetupError{SetupError::UnknownControl, name, {}};
    if (!value.is_string()) return wrongType(name, "a text");
    if (auto e = checkedText(name, value.get<std::string>())) return e;
    s.texts[ref->n] = value.get<std::string>();
  }
  return std::nullopt;
}

std::optional<SetupError> readSwitches(const Json& switches, SetupFile& s) {
  if (!switches.is_object()) return wrongType("switches", "an object");
  for (const auto& [name, value] : switches.items()) {
    // "Tempo" carries no control number, so it is taken out before parseControlName would have to
    // judge it. The expected "tempo" is a marker that both describe functions expand into the list
    // of items.
    if (name == "Tempo") {
      if (!value.is_string() || !isTempoItem(value.get<std::string>())) return wrongType(name, "tempo");
      s.tempo = value.get<std::string>();
      continue;
    }
    auto ref = parseControlName(name);
    if (!ref || (ref->kind != ControlRef::Check && ref->kind != ControlRef::Option))
      return SetupError{SetupError::UnknownControl, name, {}};
    if (!value.is_boolean()) return wrongType(name, "true or false");
    (ref->kind == ControlRef::Check ? s.checks : s.options)[ref->n] = value.get<bool>();
  }
  return std::nullopt;
}

std::optional<SetupError> readText(const Json& j, const char* key, std::optional<std::string>& into) {
  auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  if (!it->is_string()) return wrongType(key, "a text");
  if (auto e = checkedText(key, it->get<std::string>())) return e;
  into = it->get<std::string>();
  return std::nullopt;
}

// Version 1 kept the texts as typed: a number with "," as its decimal separator
// was typed on a desktop that uses it (a Russian one), where the comma is the
// only separator a number can have.
void upgradeVersion1Texts(SetupFile& s) {
  for (auto& [n, text] : s.texts) text = toFileText(text, NumberFormat{','});
}

}  // namespace

bool isSetupText(std::string_view text, bool multiLine) {
  return std::none_of(text.begin(), text.end(), [&](char c) {
    const auto b = static_cast<unsigned char>(c);
    if (multiLine && (c == '\n' || c == '\r')) return false;
    return b < 0x20 || b == 0x7f;
  });
}

bool isSetupField(int n) {
  return std::any_of(kDefaultTexts.begin(), kDefaultTexts.end(), [n](const DefaultText& d) { return d.field.n == n; });
}

SetupResult parseSetup(std::string_view text) {
  Json j;
  if (auto e = parseStrict(text, j)) return *e;
  // Valid JSON such as [1] or 5 gets this far.
  if (!j.is_object()) return SetupError{SetupError::NotSetup, {}, {}};
  // Goes before the check for unknown keys, so that a file of a later format with new sections is
  // reported as newer, not as having a strange key.
  if (auto e = readHeader(j)) return *e;
  constexpr const char* kKeys[] = {"format", "version", "title", "description", "texts", "switches"};
  for (const auto& item : j.items())
    if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return item.key() == k; }) ==
        std::end(kKeys))
      return SetupError{SetupError::UnknownKey, item.key(), {}};
  SetupFile s;
  if (auto e = readText(j, "title", s.title)) return *e;
  if (auto e = readText(j, "description", s.description)) return *e;
  if (auto it = j.find("texts"); it != j.end())
    if (auto e = readTexts(*it, s)) return *e;
  if (auto it = j.find("switches"); it != j.end())
    if (auto e = readSwitches(*it, s)) return *e;
  // readHeader has proved that "version" is there and an integer, so at() cannot throw. A "0,005"
  // becomes "0.005" here, and saving the result writes the current version.
  if (j.at("version").get<long long>() == 1) upgradeVersion1Texts(s);
  return s;
}

// ordered_json keeps the order of insertion, so the order of these statements is the order in the
// file. Within a section the maps sort by number: field 2 comes before field 10.
std::string serializeSetup(const SetupFile& s) {
  Json j;
  j["format"] = kSetupFormat;
  j["version"] = kSetupVersion;
  if (s.title) j["title"] = *s.title;
  if (s.description) j["description"] = *s.description;
  // Made an object explicitly: a default Json is null, and an empty map would then be written as
  // "texts": null, which readTexts refuses. The same holds for the switches.
  Json texts = Json::object();
  for (const auto& [n, text] : s.texts) texts[controlName(TextField{n})] = text;
  j["texts"] = texts;
  Json switches = Json::object();
  for (const auto& [n, on] : s.checks) switches[controlName(CheckBox{n})] = on;
  for (const auto& [n, on] : s.options) switches[controlName(OptionButton{n})] = on;
  if (s.tempo) switches["Tempo"] = *s.tempo;
  j["switches"] = switches;
  return j.dump(2) + "\n";  // strict: a text that is not UTF-8 throws type_error
}

SetupResult readSetupFile(const std::filesystem::path& file) {
  std::string text(kSetupMaxBytes + 1, '\0');
  if (isStandardStream(file)) {
    // "-": standard input, a pipe or a file, read to its end (at most the bound).
    size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = ::read(STDIN_FILENO, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return SetupError{SetupError::CannotRead, {}, {}};
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    text.resize(got);
    if (text.size() > kSetupMaxBytes) return SetupError{SetupError::TooLarge, {}, {}};
    return parseSetup(text);
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return SetupError{SetupError::CannotRead, {}, {}};
  std::ifstream in(file, std::ios::binary);
  if (!in) return SetupError{SetupError::CannotRead, {}, {}};
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) return SetupError{SetupError::CannotRead, {}, {}};
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kSetupMaxBytes) return SetupError{SetupError::TooLarge, {}, {}};
  return parseSetup(text);
}

std::optional<SetupError> writeSetupFile(const std::filesystem::path& file, const SetupFile& s) {
  SafeFile out;
  // If the other overload fails, `out` goes out of scope uncommitted and its destructor removes
  // the new file.
  if (!out.open(file)) return SetupError{SetupError::CannotWrite, {}, {}};
  return writeSetupFile(out, s);
}

std::optional<SetupError> writeSetupFile(SafeFile& out, const SetupFile& s) {
  if (auto e = uncheckedText(s)) return SetupError{SetupError::CannotWrite, e->detail, "control character"};
  std::string text;
  try {
    text = serializeSetup(s);
  } catch (const nlohmann::json::type_error&) {
    return SetupError{SetupError::CannotWrite, "not UTF-8", {}};
  }
  if (!out.write(text) || !out.commit()) return SetupError{SetupError::CannotWrite, {}, {}};
  return std::nullopt;
}

namespace {

// The text with its decimal separator `from` replaced by `to` where the text is
// a number read with `from`; the shape of a number allows one separator at most.
std::string withSeparator(std::string_view text, char from, char to) {
  std::string out(text);
  // Only a whole number is touched: from ',' to '.', "0,005" becomes "0.005", but a title-like
  // text with a comma in it stays as typed.
  if (from == to || !parseNumber(text, NumberFormat{from})) return out;
  std::replace(out.begin(), out.end(), from, to);
  return out;
}

}  // namespace

std::string toFileText(std::string_view text, NumberFormat fmt) { return withSeparator(text, fmt.decimal, '.'); }

std::string fromFileText(std::string_view text, NumberFormat fmt) { return withSeparator(text, '.', fmt.decimal); }

namespace {

// The last return serves "a whole number from 1" and whatever has no branch above, so a new
// expected text needs its own branch here.
std::string expectedRu(const std::string& expected) {
  if (expected == "a text") return "текст в кавычках";
  if (expected == "an object") return "список в фигурных скобках";
  if (expected == "true or false") return "true или false";
  if (expected == "tempo") {
    std::string items;
    // The first item opens with a bare quote, the later ones with a comma before it: «1 шаг / мс»,
    // «реальное время» and so on.
    for (auto item : kTempoItems) items += (items.empty() ? "«" : ", «") + std::string(item) + "»";
    return "одно из " + items;
  }
  return "целое число от 1";
}

std::string describeRu(const SetupError& e, const std::string& f) {
  const std::string file = "Файл «" + f + "»";
  switch (e.kind) {
    case SetupError::CannotRead:
      return "Не удаётся прочитать файл «" + f + "».";
    case SetupError::TooLarge:
      return file + " слишком велик для файла опыта (больше 1 МБ).";
    case SetupError::NotJson:
      return file + " не является файлом опыта: это не текст JSON (ошибка у байта " + e.detail + ").";
    case SetupError::NumberTooLarge:
      return file + " не является файлом опыта: число " + e.detail + " вне пределов, с которыми работает программа.";
    case SetupError::DuplicateKey:
      return file + ": «" + e.detail + "» указан дважды.";
    case SetupError::NotSetup:
      return file + " не является файлом опыта Kalvo.";
    case SetupError::NewerVersion:
      return file + " записан более новой версией Kalvo (версия формата " + e.detail +
             "); эта программа открывает опыты версии " + std::to_string(kSetupVersion) + ".";
    case SetupError::UnknownKey:
      return file + ": неизвестный раздел «" + e.detail + "».";
    case SetupError::UnknownControl:
      return file + ": в окне нет поля или переключателя «" + e.detail + "».";
    case SetupError::WrongType:
      return file + ": у «" + e.detail + "» должно быть " + expectedRu(e.expected) + ".";
    case SetupError::Contradiction:
      return file + ": в рамке " + e.detail + " должен быть выбран ровно один вариант.";
    case SetupError::ControlCharacter:
      return file + ": в тексте «" + e.detail + "» есть управляющий символ.";
    case SetupError::CannotWrite:
      if (e.expected == "control character")
        return "Не удаётся записать файл «" + f + "»: в тексте «" + e.detail + "» есть управляющий символ.";
      return e.detail.empty() ? "Не удаётся записать файл «" + f + "»."
                              : "Не удаётся записать файл «" + f + "»: текст поля не в кодировке UTF-8.";
  }
  return file;
}

std::string describeEn(const SetupError& e, const std::string& f) {
  const std::string file = "'" + f + "'";
  switch (e.kind) {
    case SetupError::CannotRead:
      return file + ": cannot be read";
    case SetupError::TooLarge:
      return file + ": too large for a set-up (over 1 MiB)";
    case SetupError::NotJson:
      return file + ": not JSON (fault at byte " + e.detail + ")";
    case SetupError::NumberTooLarge:
      return file + ": the number " + e.detail + " is beyond the range of doubles";
    case SetupError::DuplicateKey:
      return file + ": '" + e.detail + "' is given twice";
    case SetupError::NotSetup:
      return file + ": not a Kalvo set-up (no \"format\": \"kalvo-setup\")";
    case SetupError::NewerVersion:
      return file + ": written by a newer Kalvo (format version " + e.detail + ", this one reads " +
             std::to_string(kSetupVersion) + ")";
    case SetupError::UnknownKey:
      return file + ": unknown key '" + e.detail + "'";
    case SetupError::UnknownControl:
      return file + ": unknown control '" + e.detail + "'";
    case SetupError::WrongType: {
      std::string expected = e.expected;
      if (expected == "tempo") {
        expected = "one of";
        for (auto item : kTempoItems) expected += " '" + std::string(item) + "'";
      }
      return file + ": '" + e.detail + "' must be " + expected;
    }
    case SetupError::Contradiction:
      return file + ": " + e.detail + " must have exactly one option selected";
    case SetupError::ControlCharacter:
      return file + ": the text of '" + e.detail + "' holds a control character";
    case SetupError::CannotWrite:
      if (e.expected == "control character")
        return file + ": cannot be written (the text of '" + e.detail + "' holds a control character)";
      return e.detail.empty() ? file + ": cannot be written" : file + ": cannot be written (a text is not UTF-8)";
  }
  return file;
}

}  // namespace

// A name from outside (the file's, a key) with a control character in it is
// shown escaped in either language: on a terminal it cannot start a line or
// drive the terminal, in a message box or the page it cannot split the message.
std::string describe(const SetupError& e, const std::string& file, Language lang) {
  SetupError shown = e;
  shown.detail = printable(e.detail);
  return lang == Language::Russian ? describeRu(shown, printable(file)) : describeEn(shown, printable(file));
}

}  // namespace kalvo
