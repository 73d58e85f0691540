#include "game/records/DossierAssignmentWindow.h"

#include "framework/base/FrameworkConstants.h"

namespace {
bool gAssignmentOpen = false;
bool gAssignmentCancelled = false;
}   // namespace

DossierAssignmentWindow::DossierAssignmentWindow(int32_t mode) : zWindow(kEmptyRect), mMode(mode) {}
DossierAssignmentWindow::~DossierAssignmentWindow() = default;
void DossierAssignmentWindow::Draw(const zRect&) {}
bool DossierAssignmentWindow::MouseDown(zEvent&) { return true; }
bool DossierAssignmentWindow::KeyDown(uint32_t) { return false; }
void DossierAssignmentWindow::ReviewFile() {}
void DossierAssignmentWindow::CreateAndAssign() {}
void DossierAssignmentWindow::AssignExisting() {}
void DossierAssignmentWindow::Relieve() {}
void DossierAssignmentWindow::CancelClicked() {}
void DossierAssignmentWindow::OkClicked() {}
void DossierAssignmentWindow::Assign(DossierFile*) {}
PushButton* DossierAssignmentWindow::Button(int32_t) const { return nullptr; }
zString DossierAssignmentWindow::AlliedCaption() const { return zString(); }
zString DossierAssignmentWindow::AxisCaption() const { return zString(); }
zRect DossierAssignmentWindow::AlliedSlotRect() const { return zRect(); }
zRect DossierAssignmentWindow::AxisSlotRect() const { return zRect(); }

bool isDossierAssignmentOpen() { return gAssignmentOpen; }
bool wasDossierAssignmentCancelled() { return gAssignmentCancelled; }
bool runDossierAssignmentWindow(int32_t) { return gAssignmentCancelled; }
