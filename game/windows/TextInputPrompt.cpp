/*
 * Runs a one-question dialog over a caller's plain character buffer: the buffer is copied into a
 * string, the dialog edits the string, and the result goes back only on answer 0, so a cancelled
 * prompt leaves the caller's text as it was.
 */
#include "game/windows/TextInputPrompt.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "framework/base/MakeOrThrow.h"
#include "framework/base/zString.h"
#include "game/model/EngineSeams.h"
#include "game/windows/TextInputDialog.h"

int32_t runTextInputPrompt(const char* prompt, char* text, size_t capacity, uint8_t maxLength, int32_t filter)
{
    const TextInputDialog::CharacterFilter accept =
        filter == WindowsSeam::kUnitNameText ? &TextInputDialog::UnitNameCharacter : nullptr;
    std::unique_ptr<TextInputDialog> dialog(
        MakeOrThrow<TextInputDialog>(accept, maxLength, filter == WindowsSeam::kPasswordText));
    zString field;
    zString question;
    question.AssignText(prompt != nullptr ? prompt : "");
    if (text != nullptr && capacity > 0) {
        char first[zString::kBufferSize] = {};
        std::memcpy(first, text, strnlen(text, std::min<size_t>(capacity, sizeof first - 1)));
        field.AssignText(first);
    }
    const int32_t answer = dialog->Run(field, question, 2);
    dialog.reset();
    if (answer == 0 && text != nullptr && capacity > 0) {
        // One byte is kept for the terminator: with a capacity of 8, ten typed characters come
        // back as seven.
        const size_t length = std::min<size_t>(std::strlen(field.GetText()), capacity - 1);
        std::memcpy(text, field.GetText(), length);
        text[length] = 0;
    }
    return answer;
}
