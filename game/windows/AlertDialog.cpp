#include "game/windows/AlertDialog.h"

#include "framework/base/FrameworkConstants.h"
#include "framework/ui/DialogObserver.h"

AlertDialog::AlertDialog(uint8_t deferOpen) : zWindow(kEmptyRect) {}
AlertDialog::~AlertDialog() = default;
void AlertDialog::Draw(const zRect& rect) {}
bool AlertDialog::KeyDown(uint32_t key) { return false; }
void AlertDialog::Setup(const zString& text, int32_t kind) {}
void AlertDialog::SetButtonLabels(const zString& first, const zString& second, const zString& third)
{
    mLabels[0] = first;
    mLabels[1] = second;
    mLabels[2] = third;
}
int32_t AlertDialog::Run(const zString& text, int32_t kind, uint8_t count, uint8_t keys, uint8_t letters) { return 0; }
void AlertDialog::ButtonClicked(zPaneByteEvent* event) { mChoice = event->userValue; }
void AlertDialog::ShowMessage(const zString& text, int32_t kind) {}
bool AlertDialog::AskQuestion(const zString& text, int32_t kind, const zString& first, const zString& second)
{
    return true;
}
void AlertDialog::ReleaseLayout() {}
void AlertDialog::CreateButtons(int32_t count, int32_t pressedRow, const char* const (*table)[3]) {}
void AlertDialog::DescribeForObserver(zDialogInfo& info) const {}
void AlertDialog::WaitForAnswer() {}
