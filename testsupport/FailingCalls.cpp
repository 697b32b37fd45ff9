/*
 * Stands in for write, fsync, close and rename so that a test can make a chosen call fail with a
 * chosen error. While a FailingCalls object is alive on the calling thread, the wrappers put their
 * calls to Decide, which logs them, apart from writes, and checks them against the plans. A
 * nonzero answer becomes errno with a result of -1; otherwise the real function runs.
 */
#include "FailingCalls.h"

#include <cerrno>
#include <dlfcn.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <sys/stat.h>

namespace {

// Per thread, so calls made on other threads go straight through. Objects nest, each restoring the
// one before it, and must end in reverse order.
thread_local FailingCalls* t_current = nullptr;

// RTLD_NEXT finds the definition after this one; an ordinary lookup could return the wrapper
// itself and recurse.
template <class F> F Real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

bool IsFolder(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

std::string PathOf(int fd) {
    char link[4096];
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    // readlink adds no terminating zero, so the length comes from n. A failure gives an empty
    // path, which matches only plans without a name.
    const ssize_t n = ::readlink(proc.c_str(), link, sizeof link);
    return n > 0 ? std::string(link, size_t(n)) : std::string();
}

} // namespace

FailingCalls::FailingCalls() : m_previous(t_current) { t_current = this; }
FailingCalls::~FailingCalls() { t_current = m_previous; }

void FailingCalls::Fail(Call call, int nth, int error, std::string name) {
    m_plans.push_back({call, nth, error, std::move(name)});
}

int FailingCalls::Decide(Call call, bool folder, const std::string& path) {
    FailingCalls* self = t_current;
    if (!self)
        return 0;
    if (call != Write)
        self->m_log.push_back({call, folder});
    // Calls on folders are logged but neither fail nor count towards a plan.
    if (folder)
        return 0;
    // The count goes up only for calls that match the plan, and it fires once, when the count
    // equals nth. Plans after a firing one do not see that call.
    for (Plan& plan : self->m_plans)
        if (plan.call == call && (plan.name.empty() || path.find(plan.name) != std::string::npos) &&
            ++plan.seen == plan.nth)
            return plan.error;
    return 0;
}

extern "C" {

ssize_t write(int fd, const void* bytes, size_t count) {
    static const auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    if (t_current) {
        struct stat st {};
        // Only writes to regular files fail: the test's own output goes on.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
            if (const int error = FailingCalls::Decide(FailingCalls::Write, false, PathOf(fd))) {
                errno = error;
                return -1;
            }
    }
    return real(fd, bytes, count);
}

int fsync(int fd) {
    static const auto real = Real<int (*)(int)>("fsync");
    if (const int error = t_current ? FailingCalls::Decide(FailingCalls::Fsync, IsFolder(fd), PathOf(fd)) : 0) {
        errno = error;
        return -1;
    }
    return real(fd);
}

int close(int fd) {
    static const auto real = Real<int (*)(int)>("close");
    if (t_current) {
        // Folder and path are looked up first, because the descriptor can no longer be asked once
        // it is closed.
        const bool folder = IsFolder(fd);
        if (const int error = FailingCalls::Decide(FailingCalls::Close, folder, PathOf(fd))) {
            // The descriptor is closed all the same, as the system does when close reports an
            // error of the write-back.
            real(fd);
            // Set after the real close, which could overwrite it.
            errno = error;
            return -1;
        }
    }
    return real(fd);
}

int rename(const char* from, const char* to) {
    static const auto real = Real<int (*)(const char*, const char*)>("rename");
    // Plans are matched against the destination path, and a planned failure leaves both names
    // untouched.
    if (const int error = t_current ? FailingCalls::Decide(FailingCalls::Rename, false, to ? to : "") : 0) {
        errno = error;
        return -1;
    }
    return real(from, to);
}

} // extern "C"
