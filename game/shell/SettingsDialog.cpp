/*
 * Shared base of the settings windows, which brings clicks and keys together in one virtual
 * Choose. A derived window builds the background, makes both buttons itself, then calls
 * WireOkCancel and MakeKeyTable, which use the buttons without a null check.
 */
#include "game/shell/SettingsDialog.h"

#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/base/zFileType.h"
#include "framework/graphics/zPicture.h"
#include "framework/ui/ButtonKeyTable.h"
#include "framework/ui/PushButton.h"
#include "game/windows/VerbatimText.h"

SettingsDialog::SettingsDialog(const char* title) : zWindow(kEmptyRect)
{
    SetModal(zTriState(1));
    SetWantsKeys(zTriState(1));
    SetResizable(zTriState(0), zTriState(0));
    SetPopUp(zTriState(1));
    SetTitle(verbatimText(title));
}

SettingsDialog::~SettingsDialog() = default;

// The key table holds plain pointers to the buttons, so it goes before them. Calling this twice
// does no harm, as resetting an empty pointer does nothing.
void SettingsDialog::ReleaseCommonParts()
{
    mKeyTable.reset();
    mCancelButton.reset();
    mOkButton.reset();
    mBackground.reset();
}

void SettingsDialog::BuildBackground(const zMediaRef& picture)
{
    TakeBackground(new (std::nothrow) zPicture(this, picture));
}

void SettingsDialog::BuildBackground(const char* name)
{
    TakeBackground(new (std::nothrow) zPicture(this, name));
}

void SettingsDialog::TakeBackground(zPicture* background)
{
    // Stored before the test, so the member owns the picture at once. A failed nothrow allocation
    // arrives here as null and becomes the framework's exception.
    mBackground.reset(background);
    if (mBackground == nullptr) ThrowException(exNilPtr);
    mBackground->SetFrame(mBackground->GetBounds());
    const zPoint size = mBackground->GetSize();
    // One less than the picture in each direction: a 400 by 300 picture asks for 399 by 299.
    SetContentSize(size.mX - 1, size.mY - 1);
}

void SettingsDialog::WireOkCancel(int32_t okValue, int32_t cancelValue)
{
    mOkButton->SetUserValue(okValue);
    mOkButton->SetClickHandler(this, &SettingsDialog::ButtonClicked);
    mCancelButton->SetUserValue(cancelValue);
    mCancelButton->SetClickHandler(this, &SettingsDialog::ButtonClicked);
}

void SettingsDialog::MakeKeyTable()
{
    mKeyTable.reset();
    mKeyTable.reset(ButtonKeyTable::Create(2));
    mKeyTable->Add(mOkButton.get());
    mKeyTable->Add(mCancelButton.get());
    mKeyTable->SetDefault(mOkButton.get());
    mKeyTable->SetCancel(mCancelButton.get());
}

void SettingsDialog::Draw(const zRect&)
{
    if (mBackground != nullptr) mBackground->Draw();
}

bool SettingsDialog::KeyDown(uint32_t key)
{
    if (mKeyTable == nullptr || !mKeyTable->HandleKey(key, false)) return false;
    // The value must be read before MakeKeyTable deletes the table that holds the choice.
    const int32_t value = mKeyTable->Chosen() == mOkButton.get() ? mOkButton->UserValue() : mCancelButton->UserValue();
    MakeKeyTable();
    // The fresh table is in place before Choose runs, and no member is touched after it.
    Choose(value);
    return false;
}

void SettingsDialog::ButtonClicked(const zPaneByteEvent* event)
{
    if (event != nullptr) Choose(event->userValue);
}
