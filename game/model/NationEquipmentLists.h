// The built-in purchase lists of equipment rows per nation group.
#pragma once

#include <cstddef>
#include <cstdint>

// 15 groups x 12 lists of equipment rows: list j holds unit class j for
// j = 0-10, list 11 the organic transports. Each list ends with 0xFFFF, the
// whole table with 0xFFFE.
extern const uint16_t nationClassLists[];
extern const size_t nationClassListsWords;
