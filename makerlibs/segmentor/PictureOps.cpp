#include "makerlibs/segmentor/PictureOps.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace {

constexpr const char* kPlugin = "libSegmentorOpenCv.so";

// The plug-in beside this library, where the build and an installation put it, and only there:
// a bare name would take whatever the library search path finds first.
std::string PluginPath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&segmentor::PictureOps), &info) && info.dli_fname) {
        std::string path = info.dli_fname;
        const std::size_t slash = path.rfind('/');
        if (slash != std::string::npos)
            return path.substr(0, slash + 1) + kPlugin;
    }
    return std::string();
}

segmentor::IPictureOps* Load() {
    const std::string path = PluginPath();
    void* library = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        throw std::runtime_error(std::string("The picture library ") + kPlugin + " could not be loaded: " +
                                 (why ? why : "not found"));
    }
    using Entry = segmentor::IPictureOps* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(library, "SegmentorPictureOps"));
    segmentor::IPictureOps* ops = entry ? entry() : nullptr;
    if (!ops)
        throw std::runtime_error(std::string("The picture library ") + kPlugin + " is damaged.");
    // Kept loaded for the rest of the process: its operations are what it serves.
    return ops;
}

} // namespace

namespace segmentor {

IPictureOps& PictureOps() {
    // Loaded once, by the first thread that asks; a load that threw is tried again on the next use.
    static IPictureOps* const ops = Load();
    return *ops;
}

} // namespace segmentor
