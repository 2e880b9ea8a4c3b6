#pragma once

#include <cstdint>

namespace orvek
{
// The wall clock of the stall and declick rules: unsigned 32-bit milliseconds
// that wrap, so differences are taken modulo 2^32. Tests step their own.
class MillisecondClock
{
public:
    virtual ~MillisecondClock() = default;
    virtual std::uint32_t now() const;

    static const MillisecondClock& system();
};
} // namespace orvek
