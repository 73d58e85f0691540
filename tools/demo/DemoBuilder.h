#pragma once
#include <string>

// Writes every file of the demo data set below `folder`; true on success.
bool buildDemoData(const std::string& folder);
