/*
 * Chooses the folder for saved photos and writes a PNG there under the first free number. The
 * environment is read in photoFolder alone; savePhotoIn works on whatever folder it is handed and
 * turns an empty one into a refusal. Failures come back as text in PhotoSaved.
 */
#include "host/desktop/photo_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace desktop {

namespace {

// Far more photos than a child takes; past it something else is wrong.
constexpr int kMostPhotos = 100000;

// Unset, empty and relative values all give an empty string; for an empty value the first
// character is the terminator, not '/'.
std::string absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return {};
    return value;
}

PhotoSaved failed(const std::string& reason) {
    return {false, {}, reason};
}

// write may take only part of the bytes, so the loop goes on from where it stopped and repeats a
// call broken by a signal. A result of 0 sets no errno, so it is reported as a full disk.
bool writeAll(int fd, const std::string& bytes, int& error) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string photoFolder() {
    std::string pictures = absoluteVariable("XDG_PICTURES_DIR");
    if (pictures.empty()) {
        const std::string home = absoluteVariable("HOME");
        if (home.empty()) return {};
        pictures = home + "/Pictures";
    }
    return pictures + "/Mandap";
}

PhotoSaved savePhotoIn(const std::string& folder, const std::string& png) {
    if (folder.empty()) return failed("no pictures folder");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return failed(ec.message());
    for (int n = 1; n <= kMostPhotos; ++n) {
        const std::string path = folder + "/mandap-photo-" + std::to_string(n) + ".png";
        // With photos 1 and 3 present, this fails with EEXIST for 1 and creates 2.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return failed(std::strerror(errno));
        }
        int error = 0;
        bool written = writeAll(fd, png, error);
        // close can be the first to report a failed write, so its error counts too, but it does
        // not replace an earlier one.
        if (::close(fd) != 0 && written) {
            written = false;
            error = errno;
        }
        if (!written) {
            ::unlink(path.c_str());
            return failed(std::strerror(error));
        }
        return {true, path, {}};
    }
    return failed("too many photos in " + folder);
}

}  // namespace desktop
