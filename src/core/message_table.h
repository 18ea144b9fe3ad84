#pragma once
// What the program tells the user, by name: a message id with its arguments (a
// file's path, a reason, a field's name). The core and the study say which
// message and with what; the Russian text is formed from them here, in one
// table, for kalvo-batch, the page and the window alike. The window finds the
// message's English in its catalogue by the Russian form and fills in the
// arguments, each translated by itself where it is words.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kalvo {

enum class MessageId : uint8_t {
  // Any operation that reads the fields, and a failing step.
  BadInput,
  SolveFailure,
  // "Продолжить" or one step without a run.
  NotStarted,
  // The start and its guides refuse.
  PlaneBelow,
  StartOrder,
  ConstBelow,
  Mass3Field,
  CycloidRefusal,
  ParabolaBelow,
  ParabolaVertex,
  ArcLevel,
  ArcMiddle,
  // The start goes on without the cycloid.
  CycloidW1,
  CycloidW2,
  // The preview's curves.
  ScaleTooSmall,
  FieldCurveFault,
  // A display step: the pictures and the data file.
  ScalesIncompatible,
  RecordNotWritten,
  DataFileNotWritten,  // the file's path, the reason
  DataFileHeld,        // the file's path, the process that holds it for its run
  // The light run.
  FarAbscissa,
  LightStepFailure,
  ContinueMotion,  // asked with Yes and No
  // The study's axis refused: the field's label, then the box or the most.
  AxisNotANumber,
  AxisWrongStep,
  AxisPointsNotWhole,
  AxisTooMany,
};

struct Message {
  // Implicit: most messages have no arguments and are said by their id alone.
  Message(MessageId messageId, std::vector<std::string> arguments = {})  // NOLINT: implicit on purpose
      : id(messageId), args(std::move(arguments)) {}
  bool operator==(const Message&) const = default;

  MessageId id;
  std::vector<std::string> args;  // %1, %2, … of the form
};

// How an argument goes into another language's text: as it was given (a path,
// a number) or as words the catalogue translates (a reason, a field's name).
enum class Argument : uint8_t { None, AsGiven, Words };

struct MessageForm {
  // The Russian text with %1, %2 … for the arguments; lines end CR LF. Empty
  // for a number that names no id.
  std::string_view russian;
  std::array<Argument, 2> args{};
};

// The form of every id (the compiler sees that none is left out of the table).
MessageForm messageForm(MessageId id);
// Every id that has a form, in order.
std::vector<MessageId> everyMessageId();

// The format with %1 … %9 replaced by the arguments, each once: a % that names
// no argument stays, and an argument's own text is not read again.
std::string filledIn(std::string_view format, const std::vector<std::string>& args);
// The message's Russian text, as kalvo-batch prints it and the page shows it.
std::string messageText(const Message& m);

}  // namespace kalvo
