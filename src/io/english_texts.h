#pragma once
// The core's texts in English where no Qt catalogue is at hand: kalvo-batch's
// CSV headings, kalvo-plot's chart and the page. The entries are the window's
// own (context CoreText of translations/kalvo_en.ts), compiled in at build time,
// so the window and these show the same English.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/message_table.h"
#include "io/setup_file.h"  // Language

namespace kalvo {

// A text the catalogue lacks as a whole, in its parts: the parts a comma parts
// ("Xк, м"), then the name before " = " ("Yк = -2"); a part the catalogue lacks
// stays as it is. `whole` looks one text up, nothing when it is not there.
std::string translatedByParts(std::string_view text,
                              const std::function<std::optional<std::string>(std::string_view)>& whole);

// A message of the core as a box shows it, lines joined with LF: the catalogue's
// form of its id (the Russian form, lines joined with LF, as the source) with the
// arguments filled in, those that are words each looked up whole (a reason, a
// field's label), the others as given (a path).
std::string messageIn(const Message& m, const std::function<std::optional<std::string>(std::string_view)>& whole);
std::string englishMessage(const Message& m);
// Lines joined with LF where the core joins them with CR LF.
std::string boxText(std::string_view text);

// The language of a user whose first language is this (a BCP 47 tag, "ru-RU",
// "fr", "de_DE"): Russian for Russian and for the languages of the program's
// first users, who read it in Russian (Ukrainian, Belarusian, Kazakh); English
// for every other language. No language at all (the C or POSIX locale, an
// empty tag) gets the program's own, Russian.
Language languageOfTag(std::string_view tag);

// The catalogue's English of a Russian text, whole; nothing when it has none.
std::optional<std::string> englishEntry(std::string_view russian);
// The English of a text of the core, whole or by its parts (above).
std::string englishText(std::string_view russian);

}  // namespace kalvo
