#include "platform/os/time/Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class CSystemClock final : public IClock {
public:
    void SleepFor(int ms) override {
        if (ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    uint64_t SteadyMs() const override {
        using namespace std::chrono;
        return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    int64_t WallSeconds() const override {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
};

} // namespace

IClock& SystemClock() {
    static CSystemClock clock;
    return clock;
}

namespace {
std::atomic<const IClock*> g_tickClock{nullptr};
} // namespace

void SetTickClock(const IClock* clock) {
    g_tickClock.store(clock);
}

uint32_t GetTickCount() {
    const IClock* clock = g_tickClock.load();
    return uint32_t((clock ? *clock : SystemClock()).SteadyMs());
}
