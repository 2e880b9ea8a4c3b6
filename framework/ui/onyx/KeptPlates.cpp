#include "KeptPlates.h"

#include <map>

namespace orvek::onyx
{
namespace
{
struct KeptPlates : juce::DeletedAtShutdown
{
    ~KeptPlates() override { clearSingletonInstance(); }

    std::map<int, PlateImage> images;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (KeptPlates)
};
JUCE_IMPLEMENT_SINGLETON (KeptPlates)
} // namespace

PlateImage& keptPlate (int seed)
{
    return KeptPlates::getInstance()->images[seed];
}
} // namespace orvek::onyx
