#include "host/desktop/desktop_platform.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

extern char** environ;

namespace desktop {

// A browser that is still open must not hold up quitting; init adopts it.
DesktopPlatform::~DesktopPlatform() {
    reapBrowsers();
}

void DesktopPlatform::openUrl(const std::string& address) {
    if (!window_) return;
    reapBrowsers();
    // The address goes to xdg-open as one argument and never through a shell;
    // one that starts with '-' would be read as an option instead.
    if (address.empty() || address.front() == '-') {
        engine::log("openUrl: refused the address '" + address + "'");
        return;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-open";
    std::string arg = address;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) {
        engine::log("openUrl: cannot start xdg-open: " + std::string(std::strerror(rc)));
        return;
    }
    browsers_.push_back(pid);
}

void DesktopPlatform::messageBox(const std::string& text, const std::string& title) {
    if (!window_) return;
    if (!showMessageBox_) {
        engine::log("messageBox: no window: " + text);
        return;
    }
    std::string error = showMessageBox_(title.empty() ? "Mandap" : title, text);
    if (!error.empty()) engine::log("messageBox: " + error + ": " + text);
}

void DesktopPlatform::reapBrowsers() {
    std::erase_if(browsers_, [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

}  // namespace desktop
