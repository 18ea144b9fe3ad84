#pragma once
// A set-up taken from the window's controls and given back to them.
#include <optional>

#include "core/panel.h"
#include "io/setup_file.h"

namespace kalvo {

// Every parameter field's text and every switch as the panel holds them now,
// the texts in the file's form (toFileText) and Text41 as the cycloid's end
// angle, not the Y read-out it may show. Title, description and "Темп" are the caller's (the panel has no such
// controls).
SetupFile captureSetup(const Panel& p);

// Applies the texts (in the panel's number form, fromFileText) and switches,
// all or nothing: when the options the set-up
// selects and the ones it leaves as they are would not leave exactly one option
// selected in every frame, nothing changes and the error says which frame.
// Nothing else happens: no start, no clearing, stepping stays as it is.
std::optional<SetupError> applySetup(const SetupFile& s, Panel& p);

}  // namespace kalvo
