/*
 * Keeps a process-wide singleton holding the last picture for each plate seed, plus the background
 * renders started for seeds. renderPlatesAhead launches one task that renders every needed plate
 * in turn and files that task's shared future under each of their seeds. takePlateRenderedAhead
 * waits on that future, picks out its seed's picture and forgets the entry.
 * waitForPlatesRenderedAhead waits on every entry that remains.
 */
#include "KeptPlates.h"

#include <future>
#include <map>
#include <thread>

#ifdef __linux__
 #include <sched.h>
#endif

namespace orvek::onyx
{
namespace
{
using Pictures = std::vector<PlateImage>;

struct KeptPlates : juce::DeletedAtShutdown
{
    // Resetting the singleton pointer on deletion lets a later getInstance create a fresh instance
    // instead of reaching the deleted one.
    ~KeptPlates() override { clearSingletonInstance(); }

    std::map<int, PlateImage> images;
    // Each seed started ahead, to the pictures of its thread.
    std::map<int, std::shared_future<Pictures>> ahead;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (KeptPlates)
};
JUCE_IMPLEMENT_SINGLETON (KeptPlates)

int coresToRunOn()
{
#ifdef __linux__
    // On Linux the affinity mask counts only the cores this process may use. Elsewhere, or when
    // the call fails, hardware_concurrency is used, which may report 0 and so also starts nothing.
    cpu_set_t set;
    if (sched_getaffinity (0, sizeof (set), &set) == 0)
        return CPU_COUNT (&set);
#endif
    return (int) std::thread::hardware_concurrency();
}
} // namespace

PlateImage& keptPlate (int seed)
{
    return KeptPlates::getInstance()->images[seed];
}

void renderPlatesAhead (const std::vector<PlateToRender>& plates, float scale, Finish finish)
{
    if (coresToRunOn() < 2)
        return;
    auto& kept = *KeptPlates::getInstance();
    std::vector<PlateToRender> needed;
    for (const auto& p : plates)
        if (kept.images[p.seed].needsRender (p.size, scale, finish, p.seed) && kept.ahead.count (p.seed) == 0)
            needed.push_back (p);
    if (needed.empty())
        return;
    // needed, scale and finish are captured by value so the task owns its inputs; share() lets
    // several seeds hold the one future.
    const auto pictures = std::async (std::launch::async, [needed, scale, finish] {
                              Pictures rendered;
                              for (const auto& p : needed)
                                  rendered.push_back (PlateImage::rendered (p.size, scale, finish, p.seed));
                              return rendered;
                          }).share();
    for (const auto& p : needed)
        kept.ahead[p.seed] = pictures;
}

PlateImage takePlateRenderedAhead (int seed)
{
    auto& kept = *KeptPlates::getInstance();
    const auto found = kept.ahead.find (seed);
    if (found == kept.ahead.end())
        return {};
    PlateImage picture;
    // get() waits for the whole batch, not just this seed, and then searches it for the seed's
    // picture.
    for (const auto& p : found->second.get())
        if (p.seed == seed)
            picture = p;
    // Only this seed's handle is dropped; the batch result stays alive while other seeds still
    // hold the shared future.
    kept.ahead.erase (found);
    return picture;
}

void waitForPlatesRenderedAhead()
{
    // wait() leaves the entries in place, so their pictures can still be taken afterwards.
    for (auto& entry : KeptPlates::getInstance()->ahead)
        entry.second.wait();
}
} // namespace orvek::onyx
