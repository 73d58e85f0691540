#pragma once
// The demo data set the build made, which the tools' tests check.
#include <string>

inline const std::string kDemo = ORRINDEL_DEMO_DIR;
