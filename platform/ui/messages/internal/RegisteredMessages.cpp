#include "platform/ui/messages/internal/RegisteredMessages.h"

#include <map>
#include <mutex>

namespace RegisteredMessages {

namespace {

struct MessageNames {
    std::mutex lock;
    std::map<CString, UINT> byName;
    std::map<UINT, CString> byNumber;
};

MessageNames& Names() {
    static MessageNames names;
    return names;
}

} // namespace

UINT Register(LPCTSTR name) {
    if (!name || !*name)
        return 0;
    // The number follows from the name (FNV-1a, case folded as the window system compares names),
    // so every program of the suite arrives at the same number; a clash within this program moves
    // on to the next free number.
    CString key(name);
    key.MakeLower();
    MessageNames& names = Names();
    std::lock_guard<std::mutex> guard(names.lock);
    if (auto it = names.byName.find(key); it != names.byName.end())
        return it->second;
    DWORD hash = 2166136261u;
    for (char c : key.Std())
        hash = (hash ^ BYTE(c)) * 16777619u;
    UINT number = 0xC000 + hash % 0x4000;
    while (names.byNumber.count(number))
        number = 0xC000 + (number - 0xC000 + 1) % 0x4000;
    names.byName.emplace(key, number);
    names.byNumber.emplace(number, key);
    return number;
}

UINT Find(const CString& name) {
    CString key(name);
    key.MakeLower();
    MessageNames& names = Names();
    std::lock_guard<std::mutex> guard(names.lock);
    auto it = names.byName.find(key);
    return it == names.byName.end() ? 0 : it->second;
}

CString NameOf(UINT number) {
    MessageNames& names = Names();
    std::lock_guard<std::mutex> guard(names.lock);
    auto it = names.byNumber.find(number);
    return it == names.byNumber.end() ? CString() : it->second;
}

} // namespace RegisteredMessages
