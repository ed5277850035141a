// Time: the system tick count and a monotonic clock, read from one tick source. The source is the
// steady clock unless a test installs its own, so that clocks, time limits, waits and the forms'
// timers follow the test's time and nothing it checks depends on the machine's speed.
#pragma once

#include <cstdint>
#include <functional>

// Milliseconds since an arbitrary start, wrapping at 2^32 like the classic tick count.
std::uint32_t GetTickCount();
// Monotonic milliseconds and seconds (never goes backwards, unaffected by clock changes).
std::int64_t MonotonicMs();
double MonotonicSeconds();
// Sleeps on the tick source.
void SleepMs(int ms);

class TickSource {
public:
    virtual ~TickSource() = default;
    virtual std::int64_t NowMs() = 0;
    virtual void Sleep(int ms) = 0;
};

// Installs a source (nullptr: the steady clock again); the caller keeps ownership.
void SetTickSource(TickSource* source);
// The source installed, nullptr while the steady clock serves.
TickSource* InstalledTickSource();
// Called after the installed source changes or moves on; the forms' timers listen here.
void SetTicksChangedHook(std::function<void()> hook);

// Time that stands still until it is moved on: by Advance, or by a sleep, which returns at once.
// It starts on a whole second of the steady clock, so that switching to it keeps time going
// forward and the seconds it counts are the same from run to run.
class ManualTicks : public TickSource {
public:
    ManualTicks();
    std::int64_t NowMs() override { return now_; }
    void Sleep(int ms) override;
    void Advance(std::int64_t ms);

private:
    std::int64_t now_;
};
