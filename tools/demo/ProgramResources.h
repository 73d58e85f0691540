#pragma once
// The demo data's program resources: the main menu and the map's cursors, in "Shared/Program.dat", and the
// program's string table (the narrator's texts, table 5000) in "Shared/Strings.txt".
#include <string>

// Writes "Shared/Program.dat" and "Shared/Strings.txt" below the data folder. False with the reason in `error`.
bool writeDemoProgramResources(const std::string& dataFolder, std::string& error);

// The template text of the menu "MainMenu" (the window system's menu template form).
const std::string& demoMainMenuTemplate();
