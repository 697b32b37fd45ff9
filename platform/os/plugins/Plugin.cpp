/*
 * Finds the folder of the calling library through the address of one of its functions, loads the
 * named file from there and returns the address of its entry function.
 */
#include "platform/os/plugins/Plugin.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace Plugins {

void* Entry(void (*anchor)(), const char* file, const char* entry, const char* what) {
    std::string path;
    Dl_info info{};
    // Without a slash in the library's name the path stays empty, and the load fails without
    // asking dlopen.
    if (dladdr(reinterpret_cast<void*>(anchor), &info) && info.dli_fname) {
        const std::string library = info.dli_fname;
        const std::size_t slash = library.rfind('/');
        if (slash != std::string::npos)
            path = library.substr(0, slash + 1) + file;
    }
    // A second load of the same file hands back the library already loaded.
    void* library = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror is asked only when dlopen ran; otherwise its text could belong to an earlier
        // call.
        const char* why = path.empty() ? nullptr : dlerror();
        throw std::runtime_error(std::string(what) + " " + file + " could not be loaded: " +
                                 (why ? why : "not found"));
    }
    void* function = dlsym(library, entry);
    if (!function)
        throw std::runtime_error(std::string(what) + " " + file + " is damaged.");
    return function;
}

} // namespace Plugins
