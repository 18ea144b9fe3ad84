/*
 * Switches the panel's text fields to the display mode chosen by field number, with one number
 * format throughout.
 */
#include "ui/shown_numbers.h"

#include "core/controls.h"
#include "ui/number_field.h"
#include "ui/qt_panel.h"
#include "session/readable_fields.h"

namespace kalvo {

void showReadableNumbers(QtPanel& panel) {
  const NumberFormat fmt = panel.numberFormat();
  for (int n : kTextFields) {
    // The cast is unchecked, so every number in kTextFields must belong to a NumberField.
    auto* field = static_cast<NumberField*>(panel.field(n));
    switch (fieldShown(n)) {
      case FieldShown::Rounded:
        field->setShown(NumberField::Shown::Rounded, fmt);
        break;
      case FieldShown::TravelTime:
        field->setShown(NumberField::Shown::TravelTime, fmt);
        break;
      case FieldShown::AsWritten:
        // No call: the field keeps its present mode.
        break;
    }
  }
}

}  // namespace kalvo
