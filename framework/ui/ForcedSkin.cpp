/*
 * Holds one process-wide optional skin, created empty on first call.
 */
#include "ForcedSkin.h"

namespace orvek
{
std::optional<Skin>& forcedSkin()
{
    static std::optional<Skin> skin;
    return skin;
}
} // namespace orvek
