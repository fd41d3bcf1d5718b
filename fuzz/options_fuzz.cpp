// Fuzzes the command line: the input is split into arguments at NUL bytes, as
// the kernel hands them to main().
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "host/desktop/options.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One empty argument exists from the start, so args.back() and args.front() are valid even for
    // empty input. Bytes 61 00 62 give "a" and "b"; a trailing NUL leaves an empty last argument.
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    // The input's length picks displayAvailable: odd sizes run with a display, even ones without,
    // and no input byte is spent on the choice.
    desktop::OptionDefaults defaults{.displayAvailable = (size & 1) != 0,
                                     .storePath = "/data/mandap/store.db",
                                     .assetDir = "/exe/assets",
                                     .clockSeed = 4242};
    desktop::Options options;
    std::string error;
    if (desktop::parseOptions(args, defaults, options, error)) {
        fuzz::require(options.width >= 1 && options.width <= 16384 && options.height >= 1 &&
                          options.height <= 16384,
                      "window size within its bounds");
        fuzz::require(!options.storePath.empty() && !options.assetDir.empty(),
                      "store and asset paths are never empty");
    } else {
        fuzz::require(!error.empty(), "a refused command line says why");
    }
    // Called directly as well, so the size bounds are checked even when parseOptions refuses the
    // arguments.
    int w = 0, h = 0;
    if (desktop::parseSize(args.front(), w, h))
        fuzz::require(w >= 1 && w <= 16384 && h >= 1 && h <= 16384, "parseSize bounds");
    return 0;
}
