#pragma once
// The window tests of the map view stand on the framework's window-test fixtures.
#include "tests/framework/ui/UiFixture.h"

using MapWindowTest = UiTest;
using MapDemoArtTest = DemoArtTest;
