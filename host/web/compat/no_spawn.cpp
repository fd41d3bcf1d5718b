// A page starts no programs: the desktop platform's browser launch, which the
// page never takes (it opens addresses in a tab), links against this.
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*,
                            const posix_spawnattr_t*, char* const[], char* const[]) {
    return ENOSYS;
}
