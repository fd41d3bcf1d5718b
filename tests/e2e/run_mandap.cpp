/*
 * Runs the mandap binary in a child process and gathers its exit code and output, with small
 * readers for files and PNG sizes. Both public runners share one routine and differ only in where
 * standard input and output lead. The streams go through files, not pipes, so the parent can wait
 * for the child to end and read afterwards without a full pipe blocking it.
 */
#include "tests/e2e/run_mandap.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace fs = std::filesystem;

std::string MandapRun::transcript() const {
    return "exit " + std::to_string(code) + "\n--- stdout\n" + out + "--- stderr\n" + err;
}

namespace {

MandapRun run(const std::vector<std::string>& args, const std::string& cwd,
              const std::string* stdinFrom, const std::string* stdoutTo, const std::string& input) {
    TempDir io;
    std::string inPath = io.file("stdin"), outPath = io.file("stdout"), errPath = io.file("stderr");
    std::ofstream(inPath) << input;
    if (stdinFrom) inPath = *stdinFrom;
    if (stdoutTo) outPath = *stdoutTo;

    std::vector<std::string> argv = {MANDAP_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    // These pointers reach into argv's strings, so argv must not change from here until execve.
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);

    // Headless whatever the machine running the tests has.
    std::vector<std::string> env;
    // The pictures folder is dropped here and set again below, as an absolute path because the
    // child changes folder before the program starts.
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (v.starts_with("DISPLAY=") || v.starts_with("WAYLAND_DISPLAY=")) continue;
        if (v.starts_with("XDG_PICTURES_DIR=")) continue;
        env.push_back(v);
    }
    // A photo taken in a test stays in its folder, out of the real home.
    env.push_back("XDG_PICTURES_DIR=" + fs::absolute(fs::path(cwd) / "Pictures").string());
    std::vector<char*> cenv;
    for (auto& v : env) cenv.push_back(v.data());
    cenv.push_back(nullptr);

    MandapRun result;
    pid_t pid = fork();
    if (pid == 0) {
        // A folder opens read-only, as a shell's `< dir` would.
        int in = inPath.empty() ? -1 : open(inPath.c_str(), O_RDONLY);
        // The streams are opened before chdir, so relative names count from the test's own folder,
        // not from cwd.
        int out = outPath.empty() ? -1 : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if ((in < 0 && !inPath.empty()) || (out < 0 && !outPath.empty()) || err < 0 ||
            chdir(cwd.c_str()) != 0)
            _exit(126);
        in < 0 ? close(0) : dup2(in, 0);
        out < 0 ? close(1) : dup2(out, 1);
        dup2(err, 2);
        // Descriptors 0 to 2 are the streams themselves, and -1 marks one left closed.
        for (int fd : {in, out, err})
            if (fd > 2) close(fd);
        execve(cargs[0], cargs.data(), cenv.data());
        _exit(127);
    }
    int status = 0;
    // If fork or waitpid fails, code keeps its -1.
    if (pid > 0 && waitpid(pid, &status, 0) == pid) {
        result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // A caller's own target, perhaps a device, is not read back, so out stays empty.
    if (!stdoutTo) result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
}

}  // namespace

MandapRun runMandap(const std::vector<std::string>& args, const std::string& cwd,
                    const std::string& input) {
    return run(args, cwd, nullptr, nullptr, input);
}

MandapRun runMandapStreams(const std::vector<std::string>& args, const std::string& cwd,
                           const std::string& stdinFrom, const std::string& stdoutTo) {
    return run(args, cwd, &stdinFrom, &stdoutTo, {});
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool pngSize(const std::string& path, int& width, int& height) {
    std::string bytes = readFile(path);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return false;
    // Without the unsigned casts a byte of 0x80 or more could turn negative and spoil the sum.
    // Bytes 0, 0, 3, 0 give 768.
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) |
               static_cast<unsigned char>(bytes[at + 3]);
    };
    width = be32(16);
    height = be32(20);
    return true;
}
