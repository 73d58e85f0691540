#pragma once
// The program's own resources: the menus and cursors of one resource file (chunks of ProgramResourceFormat.h).
// The program sets its path at start-up (the data folder's "Shared/Program.dat"); tests set the demo data's.
// A resource is found by name (without regard to case) or by number. The file is hostile input: a missing or
// damaged file, or a chunk that does not decode, finds nothing (with a diagnostic on the debugger output).
#include <cstdint>
#include <string>

#include "framework/base/ProgramResourceFormat.h"
#include "framework/base/zFileType.h"
#include "platform/ws/WsMenu.h"

// A POSIX path; empty: no program resources.
void SetProgramResourcePath(const std::string& posixPath);
const std::string& ProgramResourcePath();

// The template text of the menu of that reference (by its name when it has one, else by its number).
bool FindProgramMenuTemplate(const zMediaRef& ref, std::string& text);
// A native menu built from that template (the window system's menu template form); 0 when the menu is missing or
// its template is refused.
WsMenu LoadProgramMenu(const zMediaRef& ref);

// The cursor of that name or number.
bool FindProgramCursor(const char* name, ProgramCursor& cursor);
bool FindProgramCursor(int32_t number, ProgramCursor& cursor);
