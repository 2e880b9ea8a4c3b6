#include "KeptPlates.h"

#include <future>
#include <map>

namespace orvek::onyx
{
namespace
{
struct KeptPlates : juce::DeletedAtShutdown
{
    ~KeptPlates() override { clearSingletonInstance(); }

    std::map<int, PlateImage> images;
    // Destroyed with the rest, each waits for its thread.
    std::map<int, std::future<PlateImage>> ahead;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (KeptPlates)
};
JUCE_IMPLEMENT_SINGLETON (KeptPlates)
} // namespace

PlateImage& keptPlate (int seed)
{
    return KeptPlates::getInstance()->images[seed];
}

void renderPlateAhead (juce::Point<int> size, float scale, Finish finish, int seed)
{
    auto& kept = *KeptPlates::getInstance();
    if (! kept.images[seed].needsRender (size, scale, finish, seed) || kept.ahead.count (seed) != 0)
        return;
    kept.ahead[seed] = std::async (std::launch::async, [=] { return PlateImage::rendered (size, scale, finish, seed); });
}

PlateImage takePlateRenderedAhead (int seed)
{
    auto& kept = *KeptPlates::getInstance();
    const auto found = kept.ahead.find (seed);
    if (found == kept.ahead.end())
        return {};
    auto picture = found->second.get();
    kept.ahead.erase (found);
    return picture;
}

void waitForPlatesRenderedAhead()
{
    for (auto& entry : KeptPlates::getInstance()->ahead)
        entry.second.wait();
}
} // namespace orvek::onyx
