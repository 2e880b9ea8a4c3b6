#pragma once

// Inner-loop helpers are always inlined, so that each code path's loop builds
// them for its own instruction set.
#define VESK_ALWAYS_INLINE inline __attribute__ ((always_inline))
// A function of the wide path.
#define VESK_AVX2_FMA __attribute__ ((target ("avx2,fma")))

namespace vesk
{
// The instruction sets the engine's inner loops are built for. The bundle must
// run on any x86-64, so the wider path is compiled beside the baseline one and
// chosen once, when the engine is prepared, for the machine it runs on.
enum class CodePath
{
    baseline, // x86-64 as every such machine has it (SSE2)
    avx2Fma   // AVX2 with fused multiply-add
};

bool machineRuns (CodePath path) noexcept;

// The widest path this machine runs, or the forced one (below) when it runs it.
CodePath chooseCodePath() noexcept;

// Makes later preparations take the given path where the machine runs it;
// forcing baseline keeps the baseline path tested on wide machines too.
void forceCodePath (CodePath path) noexcept;
void stopForcingCodePath() noexcept;

const char* codePathName (CodePath path) noexcept;
} // namespace vesk
