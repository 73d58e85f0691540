#pragma once
// The demo data's music: "Track0.mid" to "Track5.mid", short pieces of our own composition.
#include <string>

// Writes the six tracks into the folder. False with the reason in `error`.
bool writeDemoMusic(const std::string& folder, std::string& error);
