#pragma once

#include <array>

namespace vesk
{
// One note length that a synced delay time can take.
struct NoteValue
{
    const char* label;
    double beats; // in quarter notes
};

// Sorted by length; the row index is the choice index of "noteL" and "noteR".
extern const std::array<NoteValue, 19> noteValues;
} // namespace vesk
