// Time: the system tick count and a monotonic clock.
#pragma once

#include <cstdint>

// Milliseconds since an arbitrary start, wrapping at 2^32 like the classic tick count.
std::uint32_t GetTickCount();
// Monotonic milliseconds and seconds (never goes backwards, unaffected by clock changes).
std::int64_t MonotonicMs();
double MonotonicSeconds();
// Sleeps on the steady clock.
void SleepMs(int ms);
