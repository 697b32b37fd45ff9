// What a generation run on a worker asks of the application while the window thread waits for
// it: the workers it keeps, the window kept alive meanwhile and the generator's progress.
#pragma once

#include "platform/core/base/Types.h"

#include <functional>

class CGenerationPool;

class IGenerationHost {
public:
    virtual ~IGenerationHost() = default;

    // A progress message of a generator, sent to the main window at once.
    virtual LONG_PTR SendProgressMessage(DWORD message, DWORD wParam, DWORD lParam) = 0;
    // The window thread waits for a generation that runs on a worker thread: the application
    // calls `finished` until it answers true (each call waits a few tens of milliseconds at most,
    // and sends the generator's progress on). Meanwhile it keeps the window alive: the wait
    // cursor shows, and between calls it handles the messages that have come in, except the
    // user's input, so that repaints and progress go on while nothing can change the design.
    virtual void WaitWhileWorking(const std::function<bool()>& finished) = 0;
    // The workers that generations run on, kept by the application from one generation to the
    // next (none: each generation starts a thread of its own).
    virtual CGenerationPool* GetGenerationPool() { return nullptr; }

protected:
    IGenerationHost() = default;
    IGenerationHost(const IGenerationHost&) = default;
    IGenerationHost& operator=(const IGenerationHost&) = default;
};
