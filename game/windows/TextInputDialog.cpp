#include "game/windows/TextInputDialog.h"

#include "framework/ui/DialogObserver.h"

TextInputDialog::TextInputDialog(CharacterFilter filter, uint8_t maxLength) : AlertDialog(1) {}
TextInputDialog::~TextInputDialog() = default;
void TextInputDialog::Activate() { zWindow::Activate(); }
void TextInputDialog::Deactivate() { zWindow::Deactivate(); }
void TextInputDialog::Layout(const zString& prompt, int32_t kind) {}
int32_t TextInputDialog::Run(zString& text, const zString& prompt, uint16_t count) { return 0; }
bool TextInputDialog::UnitNameCharacter(uint8_t character)
{
    return character == 8 || (character >= 32 && character <= 122);
}
void TextInputDialog::DescribeForObserver(zDialogInfo& info) const {}
bool TextInputDialog::Waiting() const { return false; }
