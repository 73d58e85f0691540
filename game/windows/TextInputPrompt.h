#pragma once
// The one-line text prompt the engine and the map view ask for through the windows seam: a text input dialog
// made for the one question and deleted after it.
#include <cstddef>
#include <cstdint>

// Asks with `prompt`; `text` (capacity bytes, terminated) is the field's first text and, when the player
// confirms, receives what was typed (at most maxLength characters, 0 the field's own limit), terminated.
// filter is a WindowsSeam::TextFilter (kPasswordText masks the field). Answers 0 when confirmed, 1 when cancelled; "exNilPtr" when the dialog
// cannot be made.
int32_t runTextInputPrompt(const char* prompt, char* text, size_t capacity, uint8_t maxLength, int32_t filter);
