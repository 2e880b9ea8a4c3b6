/*
 * Holds two processor option flags, both false unless a caller sets them.
 */
#pragma once

namespace orvek
{
struct ProcessorOptions
{
    bool sidechainInput = false;
    bool monoToStereo = false;
};
} // namespace orvek
