#pragma once
// The colours a ground state (1 or 2) substitutes in the terrain art, by plane, written out as a table rather than
// computed.
#include <cstdint>

// The colour a ground state shows for a pristine colour of a plane.
inline uint8_t groundColour(int16_t state, int plane, uint8_t colour)
{
    struct Substitution {
        int16_t state;
        int plane;
        uint8_t from, to;
    };
    static const Substitution kSubstitutions[] = {
        {1, 0, 90, 190},  {1, 0, 93, 107},  {1, 0, 76, 212},  {1, 1, 202, 116}, {1, 1, 205, 103}, {1, 1, 186, 208},
        {2, 0, 92, 29},   {2, 0, 195, 141}, {2, 0, 75, 78},   {2, 1, 203, 7},   {2, 1, 98, 143},  {2, 1, 186, 190},
    };
    for (const Substitution& s : kSubstitutions)
        if (s.state == state && s.plane == plane && s.from == colour)
            return s.to;
    return colour;
}
