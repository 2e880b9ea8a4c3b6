#include "CodePath.h"

#include <atomic>

namespace vesk
{
namespace
{
// -1 while nothing is forced.
std::atomic<int> forced { -1 };
} // namespace

bool machineRuns (CodePath path) noexcept
{
#if defined(__x86_64__) || defined(__i386__)
    if (path == CodePath::avx2Fma)
        return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
#else
    if (path == CodePath::avx2Fma)
        return false;
#endif
    return true;
}

CodePath chooseCodePath() noexcept
{
    const int f = forced.load();
    if (f >= 0 && machineRuns ((CodePath) f))
        return (CodePath) f;
    return machineRuns (CodePath::avx2Fma) ? CodePath::avx2Fma : CodePath::baseline;
}

void forceCodePath (CodePath path) noexcept { forced.store ((int) path); }

void stopForcingCodePath() noexcept { forced.store (-1); }

const char* codePathName (CodePath path) noexcept { return path == CodePath::avx2Fma ? "avx2+fma" : "baseline"; }
} // namespace vesk
