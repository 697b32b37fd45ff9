// Fetching a short text over HTTPS: certificates checked, redirects followed only within the same
// origin, at most a given size, given up after a time-out. Qt's network and the libraries it
// brings (Kerberos, the proxy finder) live in the plug-in libPlatformWeb.so beside this library,
// loaded on the first fetch: linked, they cost every program's start some 1,000 symbol look-ups.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class IWebFetch {
public:
    virtual ~IWebFetch() = default;
    // Fetches the address (https only); done gets the text, or ok false and the cause in words when
    // the fetch failed, it broke a bound or it ended anywhere but at an https address. done is
    // called once, from the event loop, unless Cancel came first; a new fetch cancels the one before.
    virtual void Fetch(const std::string& address, std::size_t maxBytes, int timeoutMs,
                       std::function<void(bool ok, std::string text)> done) = 0;
    virtual void Cancel() = 0;
};

// A fetcher of the plug-in; throws std::runtime_error naming the plug-in when it cannot be loaded.
std::unique_ptr<IWebFetch> NewWebFetch();
