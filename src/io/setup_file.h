#pragma once
// Set-up files (.kalvo): every input of the main window that a user can set, kept
// to prepare an experiment once and open it again, in the window or in kalvo-batch.
//
// The file is a small versioned JSON document in UTF-8:
//   {"format": "kalvo-setup", "version": 2, "title": "…", "description": "…",
//    "texts": {"Text1": "1E-21", "Text54": "0.005", …}, "switches": {"Check6": false,
//    "Option5": true, …, "Tempo": "реальное время"}}
// A text that is a number is kept with "." as its decimal separator whatever the
// locale it was typed in, otherwise exactly as typed (toFileText, fromFileText), so
// a set-up means the same numbers on every desktop. Version 1 kept every text as
// typed, so a Russian desktop wrote "0,005": reading a version 1 file turns such a
// number into the "." form. Every key but "format" and "version" may be
// missing; a missing control keeps its current value, so files written before a
// control existed still open. Reading is all or nothing: a file with any fault is
// refused as a whole, bytes after the document (a NUL and whatever follows)
// and a control character in any of its texts among them.
//
// "title" names the experiment; "description" is its task for the class, the
// text a teacher gives with it (what to do, what to look at), and may run over
// lines. Both have been in the format from version 1, so every file may carry
// them and none has to.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/numtext.h"

namespace kalvo {

inline constexpr std::string_view kSetupFormat = "kalvo-setup";
inline constexpr int kSetupVersion = 2;
// A set-up is a few kilobytes; anything far larger is not one, and is refused
// before it is read into memory.
inline constexpr std::uintmax_t kSetupMaxBytes = 1 << 20;

// The positions of the "Темп" combo box, as its items read.
inline constexpr std::string_view kTempoItems[] = {"1 шаг / мс", "реальное время", "в 10 раз медленнее", "максимум"};

struct SetupFile {
  std::optional<std::string> title;
  std::optional<std::string> description;
  std::map<int, std::string> texts;  // TextN → text, parameter fields only
  std::map<int, bool> checks;        // CheckN → ticked
  std::map<int, bool> options;       // OptionN → selected
  std::optional<std::string> tempo;  // one of kTempoItems
};

struct SetupError {
  enum Kind {
    CannotRead,
    TooLarge,
    NotJson,           // detail: byte offset of the fault
    NumberTooLarge,    // detail: the number as written
    DuplicateKey,      // detail: the key
    NotSetup,          // no "format": "kalvo-setup", or not a JSON object
    NewerVersion,      // detail: the file's version
    UnknownKey,        // detail: the key
    UnknownControl,    // detail: the control name
    WrongType,         // detail: the key; expected: what it must hold
    Contradiction,     // detail: the frame whose options do not leave one selected
    ControlCharacter,  // detail: the key whose text holds one (U+0000…U+001F, U+007F; a
                       // description may hold line breaks)
    CannotWrite,       // detail: "not UTF-8", or the key whose text holds a control
                       // character (expected: "control character"); else empty
  } kind;
  std::string detail;
  std::string expected;
};

// The parameter fields a set-up holds: the inputs with a text of their own at
// program start. Read-outs, the results table and the guide values the start
// computes are not part of it (Text41 is, being the cycloid's end angle too).
bool isSetupField(int n);

using SetupResult = std::variant<SetupFile, SetupError>;

// Whether a set-up can hold `text` as its title or a field's text (multiLine
// false) or as its description (true): no control character, U+0000…U+001F or
// U+007F, but LF and CR in a text that may run over lines.
bool isSetupText(std::string_view text, bool multiLine);

SetupResult parseSetup(std::string_view json);
// The document, two-space indented, ending in a newline; keys in a fixed order.
std::string serializeSetup(const SetupFile& s);

SetupResult readSetupFile(const std::filesystem::path& file);
// Saved whole or not at all (SafeFile): a failed save leaves a previous file as it
// was. A text the file could not be read back with (a control character) is
// refused before anything is written. Nothing on success.
class SafeFile;
std::optional<SetupError> writeSetupFile(const std::filesystem::path& file, const SetupFile& s);
// The same into a save opened beforehand (to find an unwritable target early).
std::optional<SetupError> writeSetupFile(SafeFile& out, const SetupFile& s);

// A field text as the file keeps it: a number that `fmt` reads gets "." as its
// decimal separator, every other character as typed; a text that is no number
// stays as it is.
std::string toFileText(std::string_view text, NumberFormat fmt);
// A file's text as a field of the locale `fmt` shows it: the reverse.
std::string fromFileText(std::string_view text, NumberFormat fmt);

enum class Language { Russian, English };
// One sentence naming the file and the problem: Russian for the window, English
// for kalvo-batch.
std::string describe(const SetupError& e, const std::string& file, Language lang);

}  // namespace kalvo
