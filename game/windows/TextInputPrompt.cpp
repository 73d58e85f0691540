#include "game/windows/TextInputPrompt.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "framework/base/zException.h"
#include "framework/base/zString.h"
#include "game/model/EngineSeams.h"
#include "game/windows/TextInputDialog.h"

int32_t runTextInputPrompt(const char* prompt, char* text, size_t capacity, uint8_t maxLength, int32_t filter)
{
    const TextInputDialog::CharacterFilter accept =
        filter == WindowsSeam::kUnitNameText ? &TextInputDialog::UnitNameCharacter : nullptr;
    TextInputDialog* dialog =
        new (std::nothrow) TextInputDialog(accept, maxLength, filter == WindowsSeam::kPasswordText);
    if (dialog == nullptr) ThrowException(exNilPtr);
    zString field;
    zString question;
    question.AssignText(prompt != nullptr ? prompt : "");
    if (text != nullptr && capacity > 0) {
        char first[zString::kBufferSize] = {};
        std::memcpy(first, text, strnlen(text, std::min<size_t>(capacity, sizeof first - 1)));
        field.AssignText(first);
    }
    int32_t answer = 1;
    try {
        answer = dialog->Run(field, question, 2);
    } catch (...) {
        delete dialog;
        throw;
    }
    delete dialog;
    if (answer == 0 && text != nullptr && capacity > 0) {
        const size_t length = std::min<size_t>(std::strlen(field.GetText()), capacity - 1);
        std::memcpy(text, field.GetText(), length);
        text[length] = 0;
    }
    return answer;
}
