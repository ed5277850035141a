/*
 * Reads time from the installed source or, without one, from the steady clock plus an offset.
 * MonotonicMs notes the latest time it gave out, and SetTickSource and the ManualTicks constructor
 * use that to keep time from stepping back when the source changes.
 */
#include "platform/system/ticks.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace {

TickSource* installed = nullptr;
std::function<void()> ticksChanged;
// The latest time read, and how far the steady clock is put forward so that it never shows less
// after a test's time that ran ahead of it.
std::int64_t latest = 0;
std::int64_t steadyOffset = 0;

std::int64_t steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() + steadyOffset;
}

void notify()
{
    if (ticksChanged)
        ticksChanged();
}

} // namespace

std::int64_t MonotonicMs()
{
    const std::int64_t now = installed ? installed->NowMs() : steadyMs();
    latest = std::max(latest, now);
    return now;
}

double MonotonicSeconds()
{
    return static_cast<double>(MonotonicMs()) / 1000.0;
}

// The cast keeps the low 32 bits: 4294967301 ms reads as 5.
std::uint32_t GetTickCount()
{
    return static_cast<std::uint32_t>(MonotonicMs());
}

void SleepMs(int ms)
{
    if (ms <= 0)
        return;
    if (installed)
        installed->Sleep(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SetTickSource(TickSource* source)
{
    // With latest at 9000 and the steady clock at 7500, the offset grows by 1500; a clock already
    // ahead gets nothing added.
    if (installed && !source)
        steadyOffset += std::max<std::int64_t>(0, latest - steadyMs());
    installed = source;
    notify();
}

TickSource* InstalledTickSource()
{
    return installed;
}

void SetTicksChangedHook(std::function<void()> hook)
{
    ticksChanged = std::move(hook);
}

// The next whole second after both times: 12345 gives 13000, and 13000 gives 14000.
ManualTicks::ManualTicks() : now_((std::max(steadyMs(), latest) / 1000 + 1) * 1000) {}

void ManualTicks::Sleep(int ms)
{
    Advance(ms);
}

void ManualTicks::Advance(std::int64_t ms)
{
    if (ms <= 0)
        return;
    now_ += ms;
    if (installed == this)
        notify();
}
