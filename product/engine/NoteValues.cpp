#include "NoteValues.h"

namespace vesk
{
// "T" is a triplet (two thirds), "D" a dotted value (one and a half).
const std::array<NoteValue, 19> noteValues { {
    { "1/64", 0.0625 },
    { "1/32T", 1.0 / 12.0 },
    { "1/32", 0.125 },
    { "1/16T", 1.0 / 6.0 },
    { "1/32D", 0.1875 },
    { "1/16", 0.25 },
    { "1/8T", 1.0 / 3.0 },
    { "1/16D", 0.375 },
    { "1/8", 0.5 },
    { "1/4T", 2.0 / 3.0 },
    { "1/8D", 0.75 },
    { "1/4", 1.0 },
    { "1/2T", 4.0 / 3.0 },
    { "1/4D", 1.5 },
    { "1/2", 2.0 },
    { "1/1T", 8.0 / 3.0 },
    { "1/2D", 3.0 },
    { "1/1", 4.0 },
    { "2/1", 8.0 },
} };
} // namespace vesk
