#include "game/legacy/LegacyInput.h"

namespace {

LegacyInput gStandIn;
LegacyInput* gSource = &gStandIn;

}  // namespace

LegacyInput& legacyInput() { return *gSource; }

void setLegacyInput(LegacyInput* input) { gSource = input != nullptr ? input : &gStandIn; }
