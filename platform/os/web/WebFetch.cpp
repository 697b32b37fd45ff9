#include "platform/os/web/WebFetch.h"

#include "platform/os/plugins/Plugin.h"

std::unique_ptr<IWebFetch> NewWebFetch() {
    using Entry = IWebFetch* (*)();
    static const auto entry = reinterpret_cast<Entry>(Plugins::Entry(reinterpret_cast<void (*)()>(&NewWebFetch),
                                                                     "libPlatformWeb.so", "PlatformNewWebFetch",
                                                                     "The network library"));
    return std::unique_ptr<IWebFetch>(entry());
}
