#pragma once
// The main window as the model sees it. Switches are read through it at the
// moment an operation needs them and are never copied into the model.
#include <algorithm>
#include <string>
#include <string_view>

#include "core/controls.h"
#include "core/data_sink.h"
#include "core/message_table.h"
#include "core/numtext.h"
#include "core/surface.h"

namespace kalvo {

// The highest text field number: panels keep their fields in arrays by number.
inline constexpr int kLastTextField = *std::max_element(kTextFields.begin(), kTextFields.end());
// The cycloid's end angle fiK2, also the read-out "Y".
inline constexpr TextField kEndAngleField = field::fiK2;

class Panel {
 public:
  virtual ~Panel() = default;

  virtual std::string text(TextField t) const = 0;
  virtual void setText(TextField t, std::string_view text) = 0;
  // Sets the field to the general number form of v. A panel may keep the number
  // and form the text only when someone reads the field (a read-out rewritten at
  // every step is mostly overwritten unread); the text read is the same.
  virtual void setNumber(TextField t, double v) { setText(t, formatNumber(v, numberFormat())); }
  // Text41 is both the cycloid's end angle fiK2 and the read-out "Y". A Y
  // read-out is written with setYReadout; the angle the start reads and a set-up
  // keeps is the field's text as last given otherwise: typed, set up, or written
  // by a start. By default the panel has the field alone.
  virtual void setYReadout(double v) { setNumber(kEndAngleField, v); }
  virtual std::string endAngleText() const { return text(kEndAngleField); }
  virtual bool checked(CheckBox c) const = 0;
  virtual void setChecked(CheckBox c, bool on) = 0;
  virtual bool selected(OptionButton o) const = 0;
  // Selects o and deselects the other options of its frame.
  virtual void select(OptionButton o) = 0;

  // Message box titled "Kalvo" with one OK button.
  virtual void message(const Message& m) = 0;
  // Message box titled "Kalvo" with Yes and No; true for Yes.
  virtual bool ask(const Message& m) = 0;

  virtual bool timerOn() const = 0;
  virtual void setTimer(bool on) = 0;

  virtual Surface& picture1() = 0;  // trajectory view
  virtual Surface& picture2() = 0;  // oscillogram

  virtual NumberFormat numberFormat() const = 0;
  // The number the field's text holds; a text that does not convert is a Fault.
  // A panel may keep the number until the text changes: the model reads its
  // scales and colours at every step.
  virtual double number(TextField t) const { return readNumber(text(t), numberFormat()); }
  // Where the data file's line groups go: kalvo.dat, or the memory of a study's
  // point (core/data_sink.h).
  virtual DataSink& dataSink() = 0;

  virtual void openAbout() = 0;
  virtual void closeWindow() = 0;

  // What the core tells the window about a run, for those who follow it (the
  // trace of a run): a real start has switched stepping on, and a display step
  // has written its read-outs. Nothing by default.
  virtual void runStarted() {}
  virtual void readoutsWritten() {}
  // A field's text did not convert (readField, readFieldInt16); the operation
  // that read it reports the fault with its own message. The window puts the
  // keyboard focus there, kalvo-batch names the field.
  virtual void fieldDidNotConvert(TextField) const {}
};

// The number a field holds; a text that does not convert is a Fault.
double readField(const Panel& p, TextField t);
// The field read as a 16-bit integer (rounded half to even); out of range is a Fault.
int16_t readFieldInt16(const Panel& p, TextField t);
// The cycloid's end angle as last given (Panel::endAngleText); a text that does
// not convert is a Fault, noted for Text41.
double readEndAngle(const Panel& p);
// Writes v into the field in the general number form.
inline void writeField(Panel& p, TextField t, double v) { p.setNumber(t, v); }

}  // namespace kalvo
