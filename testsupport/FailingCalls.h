// Failures of the system calls that write and finish a save, made to order in a test: the test
// executable that links SuiteFailingCalls puts its own write, fsync, close and rename in front of
// the C library's, and they fail as a FailingCalls of the calling thread asks; outside one they
// pass every call on. Each fsync, close and rename is also logged, so a test can see what a save
// did and in which order (the writes, as many as the buffers make, are not).
#pragma once

#include <string>
#include <vector>

class FailingCalls {
public:
    enum Call { Fsync, Close, Rename, Write };
    struct Logged {
        Call call;
        bool folder; // fsync and close: the descriptor is a folder's
    };

    FailingCalls();
    ~FailingCalls();
    FailingCalls(const FailingCalls&) = delete;
    FailingCalls& operator=(const FailingCalls&) = delete;

    // The nth call (from 1) of the kind on a regular file fails with the error number; 0 lets
    // them all through. With a name, only the calls on files whose path holds it count (for
    // rename, the new name).
    void Fail(Call call, int nth, int error, std::string name = {});
    const std::vector<Logged>& Log() const { return m_log; }

    // For the interposed calls: whether this call fails, and with which error.
    static int Decide(Call call, bool folder, const std::string& path);

private:
    struct Plan {
        Call call;
        int nth;
        int error;
        std::string name;
        int seen = 0;
    };
    std::vector<Plan> m_plans;
    std::vector<Logged> m_log;
    FailingCalls* m_previous;
};
