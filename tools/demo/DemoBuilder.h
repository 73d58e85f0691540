#pragma once
#include <string>

// Writes every file of the demo data set below `folder`; true on success.
bool buildDemoData(const std::string& folder);

// Prints the source of the game's built-in nation purchase lists
// (game/model/NationEquipmentLists.cpp) derived from the equipment catalogue.
bool printNationListsSource();
