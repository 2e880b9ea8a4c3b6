// Runs the product's processor under RealtimeSanitizer: every processBlock (and
// the host automation that reaches the processor on the audio thread) happens
// inside a realtime section, where any allocation, lock or system call aborts
// the run with a report. Preparation, layout changes and the one growth of a
// block longer than announced happen outside it, as a host does them.
//
//   morvel_rtsan               the whole battery; exit 0 when nothing was reported
//   morvel_rtsan --self-check  allocates inside a realtime section: must abort
#include "product/engine/VeskProcessor.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

// The RealtimeSanitizer runtime's entry points, declared with C linkage so the calls link against
// the runtime's unmangled symbols; a realtime section is the stretch between an enter and its
// matching exit on the calling thread.
extern "C"
{
// main calls this before anything else, the self-check included, so that the first realtime
// section is already watched.
void __rtsan_init();
void __rtsan_realtime_enter();
void __rtsan_realtime_exit();
}

namespace
{
// Enters on construction and exits on destruction, so every way out of a block closes the section;
// copying is deleted so that one section is never exited twice.
struct RealtimeSection
{
    RealtimeSection() { __rtsan_realtime_enter(); }
    ~RealtimeSection() { __rtsan_realtime_exit(); }
    RealtimeSection (const RealtimeSection&) = delete;
    RealtimeSection& operator= (const RealtimeSection&) = delete;
};

// A playing transport that the audio thread moves on; the tempo may be changed
// between blocks.
struct Transport : juce::AudioPlayHead
{
    // The processor reads this from processBlock inside the realtime section, so it only loads
    // atomics and returns a value built on the stack; Harness::block advances the position after
    // the section closes, and scenarios change tempo and playing between blocks.
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (playing.load());
        info.setTimeInSamples (position.load());
        info.setBpm (bpm.load());
        return info;
    }
    std::atomic<bool> playing { true };
    std::atomic<juce::int64> position { 0 };
    std::atomic<double> bpm { 120.0 };
};

using Set = juce::AudioChannelSet;

// Harness::prepare adds main and sidechain as input buses 0 and 1 and out as the single output
// bus; a disabled sidechain leaves that bus inactive.
struct Layout
{
    const char* name;
    Set main, out, sidechain;
};

// Scenarios pick entries by index: 0 is plain stereo, 2 stereo with a stereo sidechain, 5 mono to
// stereo with a stereo sidechain.
const Layout layouts[] = {
    { "stereo", Set::stereo(), Set::stereo(), Set::disabled() },
    { "stereo + mono sidechain", Set::stereo(), Set::stereo(), Set::mono() },
    { "stereo + stereo sidechain", Set::stereo(), Set::stereo(), Set::stereo() },
    { "mono to stereo", Set::mono(), Set::stereo(), Set::disabled() },
    { "mono to stereo + mono sidechain", Set::mono(), Set::stereo(), Set::mono() },
    { "mono to stereo + stereo sidechain", Set::mono(), Set::stereo(), Set::stereo() },
    { "mono", Set::mono(), Set::mono(), Set::disabled() },
    { "mono + stereo sidechain", Set::mono(), Set::mono(), Set::stereo() },
};

// One processor serves the whole battery: main runs the scenarios in order on fresh threads
// against this same object, so each one starts from what the previous left behind, and several end
// with defaults() for that reason.
class Harness
{
public:
    // Only RangedAudioParameter instances are kept, in the processor's order; the sweeps, lookups
    // and random automation all draw from this list alone.
    Harness()
    {
        processor.setPlayHead (&transport);
        for (auto* p : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
                parameters.push_back (ranged);
    }

    // transport is declared after processor and so is destroyed first; clearing the play head here
    // keeps the processor from holding a pointer to it after that.
    ~Harness() { processor.setPlayHead (nullptr); }

    // Outside the realtime section, as a host does it with processing off.
    void prepare (const Layout& layout, double rate, int maxBlock)
    {
        // Released first so that a second preparation, after blocks have run, follows the host
        // order of stop, reconfigure, prepare.
        processor.releaseResources();
        juce::AudioProcessor::BusesLayout buses;
        buses.inputBuses.add (layout.main);
        buses.inputBuses.add (layout.sidechain);
        buses.outputBuses.add (layout.out);
        // fail exits the process, so a refused layout ends the whole battery with status 1.
        if (! processor.setBusesLayout (buses))
            fail (std::string ("layout refused: ") + layout.name);
        processor.setRateAndBufferSizeDetails (rate, maxBlock);
        processor.prepareToPlay (rate, maxBlock);
        announced = maxBlock;
        // The larger of the two totals: stereo with a stereo sidechain has 4 inputs and 2 outputs,
        // so 4; mono to stereo has 1 and 2, so 2.
        channels = juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
        // At least 8192 samples whatever the announced maximum, so a later view of 1024 or 4096
        // samples reuses this storage and nothing here grows during a block.
        storage.setSize (channels, juce::jmax (maxBlock, 8192), false, true, false);
        ++preparations;
    }

    // One block of n samples of noise (every input channel), processed inside
    // the realtime section, with the given automation applied there first.
    void block (int n, const std::function<void()>& automation = {})
    {
        // A block longer than the last preparation or unannouncedBlock allows is a harness error
        // and ends the run.
        if (n > announced)
            fail ("a realtime block longer than announced");
        // The noise is generated, and the view built, before the section opens, so neither is
        // checked by the sanitizer.
        fill (n);
        juce::AudioBuffer<float> view (storage.getArrayOfWritePointers(), channels, n);
        {
            // Only the automation, processBlock and the tail query run inside; the MIDI buffer
            // stays empty throughout.
            RealtimeSection realtime;
            if (automation)
                automation();
            processor.processBlock (view, midi);
            // Hosts ask for the tail on whatever thread they like.
            tailSeconds = processor.getTailLengthSeconds();
        }
        // Advanced after the section, so the play head reports the block's start position during
        // processBlock.
        transport.position.fetch_add (n);
        ++blocks;
        samples += n;
    }

    // A block the host did not announce: the framework may grow its buffers,
    // so it runs outside the realtime section.
    void unannouncedBlock (int n)
    {
        fill (n);
        juce::AudioBuffer<float> view (storage.getArrayOfWritePointers(), channels, n);
        // No realtime section here; afterwards announced is raised, so later blocks of this length
        // pass the check in block.
        processor.processBlock (view, midi);
        transport.position.fetch_add (n);
        announced = juce::jmax (announced, n);
    }

    // Host automation as JUCE's VST3 wrapper delivers it on the audio thread:
    // the value, then the processor's own listener. (JUCE's parameter listener
    // list is locked, so the wrapper's notification itself is not the
    // processor's to answer for.)
    void automate (juce::RangedAudioParameter& p, float normalised)
    {
        // The value is stored before the listener call, so the processor's listener already reads
        // the new value.
        p.setValue (normalised);
        processor.audioProcessorParameterChanged (&processor, p.getParameterIndex(), normalised);
    }

    // A change from the message thread: begin, set with notification, end.
    void gesture (juce::RangedAudioParameter& p, float normalised)
    {
        // Called between blocks, outside any realtime section.
        p.beginChangeGesture();
        p.setValueNotifyingHost (normalised);
        p.endChangeGesture();
    }

    // A linear search by ID; an unknown ID yields nullptr, and setPlain then changes nothing.
    juce::RangedAudioParameter* parameter (const juce::String& id) const
    {
        for (auto* p : parameters)
            if (p->paramID == id)
                return p;
        return nullptr;
    }

    // plain is in the parameter's own units and is mapped to 0..1 through its range before the
    // gesture.
    void setPlain (const juce::String& id, float plain)
    {
        if (auto* p = parameter (id))
            gesture (*p, p->convertTo0to1 (plain));
    }

    // Requires the processor's bypass parameter to be a RangedAudioParameter, since the cast
    // result is dereferenced unchecked.
    void setBypass (bool on) { gesture (*dynamic_cast<juce::RangedAudioParameter*> (processor.getBypassParameter()), on ? 1.0f : 0.0f); }

    // deltaOn and matchOn are not among the parameters, so they are cleared directly after every
    // collected parameter is returned to its default.
    void defaults()
    {
        for (auto* p : parameters)
            gesture (*p, p->getDefaultValue());
        processor.deltaOn = false;
        processor.matchOn = false;
    }

    // Prints to stderr and exits with status 1 at once; the temporary home made in main is then
    // not removed.
    [[noreturn]] static void fail (const std::string& what)
    {
        std::fprintf (stderr, "rtsan harness: %s\n", what.c_str());
        std::exit (1);
    }

    vesk::VeskProcessor processor;
    Transport transport;
    std::vector<juce::RangedAudioParameter*> parameters;
    // A fixed seed, so noise, block sizes and automated values repeat run to run, provided the
    // scenarios draw from it in the same order.
    juce::Random random { 20240611 };
    juce::int64 blocks = 0, samples = 0;
    // volatile, so the stored tail length is written even though nothing reads it.
    volatile double tailSeconds = 0.0;
    // announced is the longest block that block() accepts: set by prepare, raised by
    // unannouncedBlock.
    int preparations = 0, announced = 0;

private:
    // Noise in [-0.4, 0.4): nextFloat gives [0, 1), minus 0.5, times 0.8.
    void fill (int n)
    {
        for (int c = 0; c < channels; ++c)
        {
            float* d = storage.getWritePointer (c);
            for (int i = 0; i < n; ++i)
                d[i] = (random.nextFloat() - 0.5f) * 0.8f;
        }
    }

    juce::AudioBuffer<float> storage;
    juce::MidiBuffer midi;
    // 2 only until the first prepare sets it.
    int channels = 2;
};

// Each value a parameter can take, or eleven points across a continuous one.
std::vector<float> sweepOf (const juce::RangedAudioParameter& p)
{
    std::vector<float> values;
    // Treated as discrete when it says so, is boolean, or has at most 64 steps; a 3-step parameter
    // sweeps 0, 0.5, 1, one with 1 step still gets 0 and 1, and a continuous one gets 0, 0.1, ...,
    // 1.
    const int steps = p.getNumSteps();
    const bool discrete = p.isDiscrete() || p.isBoolean() || steps <= 64;
    const int points = discrete ? juce::jmax (2, steps) : 11;
    for (int i = 0; i < points; ++i)
        values.push_back ((float) i / (float) (points - 1));
    return values;
}

// main prints the name; run executes on its own thread with the shared harness.
struct Scenario
{
    const char* name;
    std::function<void (Harness&)> run;
};

// nextInt (maxBlock) gives 0..maxBlock-1, so the result is 1..maxBlock and never an empty block.
int randomBlock (Harness& h, int maxBlock) { return 1 + h.random.nextInt (maxBlock); }

const std::vector<Scenario> scenarios = {
    { "every block size from 0 to the announced maximum",
      [] (Harness& h)
      {
          // n starts at 0, so the empty block is covered too: 513 + 1025 + 65 = 1603 blocks over
          // the three preparations.
          for (const auto& [rate, maxBlock] : { std::pair { 48000.0, 512 }, std::pair { 44100.0, 1024 }, std::pair { 96000.0, 64 } })
          {
              h.prepare (layouts[0], rate, maxBlock);
              for (int n = 0; n <= maxBlock; ++n)
                  h.block (n);
          }
      } },
    { "every parameter across its range, set by gestures and by host automation",
      [] (Harness& h)
      {
          h.prepare (layouts[2], 48000.0, 256);
          for (auto* p : h.parameters)
          {
              // For each value: a block after the gesture, one automating to the mirrored value 1
              // - v, one automating back to v, and one full block.
              for (const float v : sweepOf (*p))
              {
                  h.gesture (*p, v);
                  h.block (randomBlock (h, 256));
                  h.block (256, [&h, p, v] { h.automate (*p, 1.0f - v); });
                  h.block (randomBlock (h, 256), [&h, p, v] { h.automate (*p, v); });
                  h.block (256);
              }
              // Returned to its default before the next parameter, so one parameter's extreme does
              // not colour the sweep of the next.
              h.gesture (*p, p->getDefaultValue());
          }
      } },
    { "every routing x freeze x bypass x delta x Match x external sidechain",
      [] (Harness& h)
      {
          h.prepare (layouts[2], 48000.0, 512);
          h.defaults();
          // 3 modes times 32 masks, 96 combinations; mask bits are freeze 1, bypass 2, delta 4,
          // Match 8, external sidechain 16.
          for (int mode = 0; mode < 3; ++mode)
              for (int mask = 0; mask < 32; ++mask)
              {
                  h.setPlain ("mode", (float) mode);
                  h.setPlain ("freeze", (mask & 1) ? 1.0f : 0.0f);
                  h.setBypass ((mask & 2) != 0);
                  h.processor.deltaOn = (mask & 4) != 0;
                  h.processor.matchOn = (mask & 8) != 0;
                  h.setPlain ("externalSc", (mask & 16) ? 1.0f : 0.0f);
                  // 50 ms: through every ramp (bypass 30, delta 20, routing 30).
                  for (int done = 0; done < 2400;)
                  {
                      // Random blocks until at least 2400 samples, 50 ms at 48 kHz; the last block
                      // may overshoot.
                      const int n = randomBlock (h, 512);
                      h.block (n);
                      done += n;
                  }
              }
          h.defaults();
      } },
    { "every bus layout, a sidechain appearing and disappearing",
      [] (Harness& h)
      {
          h.defaults();
          // Ducking stays at 80 in plain units through all the layout changes below.
          h.setPlain ("ducking", 80.0f);
          for (int round = 0; round < 2; ++round)
              for (const auto& layout : layouts)
                  for (const float external : { 0.0f, 1.0f })
                  {
                      // 2 rounds times 8 layouts times 2 sidechain settings: 32 preparations, each
                      // followed by 12 blocks, every third one full length.
                      h.prepare (layout, 44100.0, 480);
                      h.setPlain ("externalSc", external);
                      for (int b = 0; b < 12; ++b)
                          h.block (b % 3 == 0 ? 480 : randomBlock (h, 480));
                  }
          h.defaults();
      } },
    { "sample rates 22.05 to 192 kHz with their own block sizes",
      [] (Harness& h)
      {
          // The 32 kHz pair announces one-sample blocks, so every block there has length 1.
          for (const auto& [rate, maxBlock] : { std::pair { 22050.0, 128 }, std::pair { 88200.0, 2048 },
                                                std::pair { 192000.0, 4096 }, std::pair { 32000.0, 1 } })
          {
              h.prepare (layouts[0], rate, maxBlock);
              for (int b = 0; b < 40; ++b)
                  h.block (b % 4 == 0 ? maxBlock : randomBlock (h, maxBlock), [&h, b]
                           {
                               // Cycles through the parameters by block index; an empty parameter
                               // list would make this modulo divide by zero.
                               auto* p = h.parameters[(size_t) b % h.parameters.size()];
                               h.automate (*p, h.random.nextFloat());
                           });
          }
      } },
    { "reset requests, stalls and tempo changes between blocks",
      [] (Harness& h)
      {
          h.prepare (layouts[0], 48000.0, 256);
          h.defaults();
          // Tempo changes then come every fifth block: b = 0, 5, 10, 15, 20, 25 give 40, 190, 340,
          // 160, 310 and 130 BPM.
          h.setPlain ("sync", 1.0f);
          for (int round = 0; round < 3; ++round)
          {
              for (int b = 0; b < 30; ++b)
              {
                  // Resets at b = 3, 10, 17 and 24, between blocks and outside the section.
                  if (b % 7 == 3)
                      h.processor.reset();
                  if (b % 5 == 0)
                      h.transport.bpm = 40.0 + 30.0 * (b % 11);
                  h.block (randomBlock (h, 256));
              }
              // A stall of more than 250 ms, with the transport moving on or not.
              std::this_thread::sleep_for (std::chrono::milliseconds (300));
              // Round 0 stalls with the transport still, round 1 jumps it 14400 samples (300 ms at
              // 48 kHz), round 2 stops it.
              if (round == 1)
                  h.transport.position.fetch_add (14400);
              h.transport.playing = round != 2;
              h.block (256);
              h.block (256);
          }
          // Restored, as the harness and its transport carry over to the following scenarios.
          h.transport.playing = true;
          h.transport.bpm = 120.0;
      } },
    { "parameter changes, reset, delta and Match from another thread while processing",
      [] (Harness& h)
      {
          // The other thread sets parameters with notification, resets, flips delta and Match, and
          // queries the tail, all while this thread runs 3000 blocks.
          h.prepare (layouts[2], 48000.0, 128);
          h.defaults();
          std::atomic<bool> stop { false };
          std::atomic<int> changes { 0 };
          std::thread other ([&h, &stop, &changes]
                             {
                                 juce::Random random (99);
                                 while (! stop.load())
                                 {
                                     auto* p = h.parameters[(size_t) random.nextInt ((int) h.parameters.size())];
                                     p->setValueNotifyingHost (random.nextFloat());
                                     if (random.nextInt (50) == 0)
                                         h.processor.reset();
                                     if (random.nextInt (20) == 0)
                                         h.processor.deltaOn = ! h.processor.deltaOn.load();
                                     if (random.nextInt (20) == 0)
                                         h.processor.matchOn = ! h.processor.matchOn.load();
                                     juce::ignoreUnused (h.processor.getTailLengthSeconds());
                                     changes.fetch_add (1);
                                     std::this_thread::yield();
                                 }
                             });
          for (int b = 0; b < 3000; ++b)
              h.block (randomBlock (h, 128));
          stop = true;
          other.join();
          // With no change made, nothing ran concurrently with the blocks, so the scenario proves
          // nothing and fails.
          if (changes.load() == 0)
              Harness::fail ("the other thread made no change");
          h.defaults();
      } },
    { "a block longer than announced grows the buffers once, outside the realtime section",
      [] (Harness& h)
      {
          // Layout 0 and layout 5, mono to stereo with a stereo sidechain.
          for (const auto& layout : { layouts[0], layouts[5] })
          {
              h.prepare (layout, 48000.0, 256);
              h.block (256);
              // Outside the section, the framework may grow its buffers here; every block after
              // it, up to 1024 samples, is checked again.
              h.unannouncedBlock (1024);
              // From here on 1024 samples fit without another allocation.
              for (const int n : { 1024, 700, 1, 1024, 256 })
                  h.block (n);
          }
      } },
};

// The allocation inside the section must make the sanitizer abort; the message and a 0 exit mean
// it went uncaught, so a caller has to expect abnormal termination, not success.
int selfCheck()
{
    // The harness only proves something if an allocation in the section is caught.
    RealtimeSection realtime;
    auto* leak = new std::vector<float> (1024);
    std::printf ("not caught: %p\n", (void*) leak);
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    // Before any thread or section exists, the self-check included.
    __rtsan_init();
    if (argc > 1 && std::string (argv[1]) == "--self-check")
        return selfCheck();

    // The processor looks for presets under the user's folders: keep it away from the real ones.
    char pattern[] = "/tmp/morvel-rtsan-XXXXXX";
    // mkdtemp replaces the X characters in place, which is why pattern is a writable array.
    const char* home = mkdtemp (pattern);
    if (home == nullptr)
        return 1;
    // Set before JUCE initialises and before the processor is constructed, so its preset lookups
    // land in the temporary folders.
    setenv ("HOME", home, 1);
    setenv ("XDG_CONFIG_HOME", (std::string (home) + "/.config").c_str(), 1);
    setenv ("XDG_DATA_HOME", (std::string (home) + "/.local/share").c_str(), 1);

    int passed = 0;
    juce::int64 blocks = 0, samples = 0;
    {
        // The harness is constructed after the JUCE initialiser and destroyed before it.
        juce::ScopedJuceInitialiser_GUI juce;
        Harness harness;
        for (const auto& s : scenarios)
        {
            const auto before = harness.blocks;
            // The host's audio thread, a thread of its own.
            std::thread audio ([&] { s.run (harness); });
            audio.join();
            std::printf ("rtsan: %-85s %6lld blocks in the realtime section\n", s.name, (long long) (harness.blocks - before));
            // Counted only when a scenario returns; a violation aborts and a harness error exits
            // before this, so reaching the summary means none was reported.
            ++passed;
        }
        blocks = harness.blocks;
        samples = harness.samples;
        std::printf ("rtsan: %d parameters, %zu bus layouts, %d preparations, %lld blocks, %lld samples: no real-time violation\n",
                     (int) harness.parameters.size(), std::size (layouts), harness.preparations, (long long) blocks,
                     (long long) samples);
    }
    // Removed after the harness and the JUCE scope have ended.
    juce::File (home).deleteRecursively();
    std::printf ("%d passed, 0 failed\n", passed);
    return 0;
}
