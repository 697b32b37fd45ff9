// The clock behind every wait and time-out that talks to a device: the device layers never sleep
// or read the time themselves, so their tests run in virtual time.
#pragma once

#include <cstdint>

class IClock {
public:
    virtual ~IClock() = default;
    // Blocks the calling thread for ms milliseconds (a virtual clock only advances).
    virtual void SleepFor(int ms) = 0;
    // Milliseconds on a steady clock, for tick counts.
    virtual uint64_t SteadyMs() const = 0;
    // Seconds since the epoch, for stamps.
    virtual int64_t WallSeconds() const = 0;

protected:
    IClock() = default;
    IClock(const IClock&) = default;
    IClock& operator=(const IClock&) = default;
};

// The real clock; one instance serves every caller, it keeps no state.
IClock& SystemClock();

// The millisecond tick of the user interface's time gates (a click followed by a drag, a key
// held down): a 32-bit count that wraps, read from the tick clock.
uint32_t GetTickCount();
// The clock GetTickCount reads; null gives back the system's. Tests install a clock they set.
void SetTickClock(const IClock* clock);
