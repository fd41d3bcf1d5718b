/*
 * Finds the running program through /proc, opens the module lying in the same folder and returns
 * the table its entry function gives, once the version agrees.
 */
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <filesystem>

#include "host/desktop/window_module.h"

namespace desktop {

const WindowModule* loadWindowModule(std::string& error) {
    char exe[PATH_MAX];
    // readlink adds no terminating zero, so one byte of the buffer is kept back for the one stored
    // below.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) {
        error = "cannot find the program's own folder";
        return nullptr;
    }
    exe[n] = '\0';
    const std::string path =
        (std::filesystem::path(exe).parent_path() / kWindowModuleFile).string();
    // Kept loaded until the process ends: SDL's threads and handlers live in it.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror clears its message when read, so it is called once and the result kept.
        const char* why = dlerror();
        error = "cannot load the window module (" + std::string(why ? why : path) + ")";
        return nullptr;
    }
    using Entry = const WindowModule* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, kWindowModuleEntry));
    const WindowModule* module = entry ? entry() : nullptr;
    if (!module || module->version != kWindowModuleVersion) {
        error = "the window module " + path + " is not from this build of mandap";
        return nullptr;
    }
    return module;
}

}  // namespace desktop
