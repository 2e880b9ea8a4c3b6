#pragma once

// What the fuzz targets share: a private home folder and JUCE started once on
// the fuzzing thread (which so becomes the message thread), the invariants
// every input must keep, and the seed writer.
#include "product/engine/VeskProcessor.h"

#include <cstddef>
#include <cstdint>

namespace fuzzing
{
// Points HOME and the XDG folders at a fresh temporary folder and starts JUCE.
// Call once, from LLVMFuzzerInitialize.
void startJuce();

// The folder for temporary files of the running target (inside the private home).
juce::File scratchFolder();

// Leaves exactly these bytes in the file (JUCE's replaceWithData deletes the
// file for an empty input).
void writeInput (const juce::File& file, const void* data, size_t size);

// When MORVEL_FUZZ_WRITE_SEEDS names a folder, the target writes its seed
// corpus there and exits instead of fuzzing.
juce::File seedFolderRequested();
void writeSeed (const juce::File& folder, const juce::String& name, const void* data, size_t size);
void writeSeed (const juce::File& folder, const juce::String& name, const juce::String& text);

// Sets every parameter but "bypass" to a random value, through gestures.
void randomiseParameters (juce::AudioProcessor& processor, juce::Random& random);

// A finding: prints what was broken and aborts, so that libFuzzer keeps the input.
[[noreturn]] void finding (const char* what, const juce::String& detail = {});

// Every parameter's normalised value is a number within 0..1.
void expectParametersInRange (juce::AudioProcessor& processor, const char* after);

// After a reset, two short blocks of noise come out finite, and the reported
// tail is a number of seconds (infinity allowed, NaN and negatives not).
void expectFiniteProcessing (juce::AudioProcessor& processor, const char* after);
} // namespace fuzzing
