#pragma once
// Runs the real `mandap` binary as a child process and keeps what it said:
// the end-to-end tests judge the program by its exit code and its output.

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

struct MandapRun {
    int code = -1;  // the exit code; 128 + n when killed by signal n
    std::string out;
    std::string err;
    // For a failing assertion: the command's output, both streams.
    std::string transcript() const;
};

// Runs MANDAP_EXE with args in folder cwd, feeding `input` on standard input.
MandapRun runMandap(const std::vector<std::string>& args, const std::string& cwd,
                    const std::string& input = {});

// The same with standard input read from `stdinFrom` and standard output
// written to `stdoutTo` (a device such as /dev/full, a folder); an empty name
// leaves that stream closed. Standard error is kept as usual.
MandapRun runMandapStreams(const std::vector<std::string>& args, const std::string& cwd,
                           const std::string& stdinFrom, const std::string& stdoutTo);

std::string readFile(const std::string& path);

// The width and height of a PNG file from its header; false when it is not one.
bool pngSize(const std::string& path, int& width, int& height);
