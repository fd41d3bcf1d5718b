/*
 * Turns the argument list into options, then carries them out: writing icons, listing recipe
 * names, or generating assets into a folder. Parsing touches no files and gives either options or
 * a message, so a wrong line stops the run before any work starts. Exit code 2 means a wrong
 * command line, 1 a broken recipe list or a file that failed, 0 success. Errors go to standard
 * error, names and the summary to standard output.
 */
#include "tools/assetgen/cli.h"

#include <cstdio>
#include <iostream>

#include "tools/assetgen/app_icon.h"
#include "tools/assetgen/generate.h"
#include "tools/assetgen/registry.h"

namespace assetgen {

ParsedArgs parseArgs(const std::vector<std::string>& args) {
    Options o;
    bool inOnly = false;
    bool sawOnly = false;
    bool inIcons = false;
    for (const std::string& a : args) {
        if (inIcons) {
            o.iconDir = a;
            inIcons = false;
        } else if (a == "--icons") {
            inIcons = true;
        } else if (a == "--list") {
            o.list = true;
            inOnly = false;
        } else if (a == "--only") {
            inOnly = sawOnly = true;
        } else if (a.starts_with("--")) {
            return {std::nullopt, "unknown option '" + a + "'"};
        } else if (inOnly) {
            // Plain words after --only are file names until --list ends them, so "--only a --list
            // out" gives only = [a] and outDir = out.
            o.only.push_back(a);
        } else if (o.outDir.empty()) {
            o.outDir = a;
        } else {
            return {std::nullopt, "unexpected argument '" + a + "' (one OUTDIR only)"};
        }
    }
    if (inIcons) return {std::nullopt, "--icons needs a folder"};
    if (!o.iconDir.empty()) {
        if (!o.outDir.empty() || o.list || sawOnly)
            return {std::nullopt, "--icons takes only its folder"};
        return {o, ""};
    }
    if (sawOnly && o.only.empty()) return {std::nullopt, "--only needs at least one file name"};
    if (o.outDir.empty() && !o.list) return {std::nullopt, "missing OUTDIR"};
    return {o, ""};
}

int runMain(const std::vector<std::string>& args) {
    ParsedArgs parsed = parseArgs(args);
    if (!parsed.options) {
        std::cerr << "assetgen: " << parsed.error << "\n" << kUsage << "\n";
        return 2;
    }
    const Options& o = *parsed.options;
    if (!o.iconDir.empty()) {
        std::vector<std::string> errors = writeAppIcons(o.iconDir);
        for (const std::string& e : errors) std::cerr << "assetgen: " << e << "\n";
        return errors.empty() ? 0 : 1;
    }
    const Registry* registry = nullptr;
    try {
        // Only the lookup sits in the try, so an exception from generate is not reported as a
        // broken list.
        registry = &allRecipes();
    } catch (const std::exception& e) {
        std::cerr << "assetgen: the recipe list is broken: " << e.what() << "\n";
        return 1;
    }
    if (o.list) {
        for (const Recipe& r : registry->recipes()) std::cout << r.name << "\n";
        // With an output folder given too, the names are printed and generation still follows.
        if (o.outDir.empty()) return 0;
    }
    GenerateResult r = generate(*registry, o.outDir, o.only, currentBuildId());
    for (const std::string& e : r.errors) std::cerr << "assetgen: " << e << "\n";
    if (!r.errors.empty()) {
        std::cerr << "assetgen: " << r.errors.size() << " asset(s) failed; output folder "
                  << o.outDir << " is incomplete\n";
        return 1;
    }
    std::cout << "assetgen: " << r.written.size() << " written, " << r.unchanged.size()
              << " unchanged, " << r.skipped.size() << " up to date in " << o.outDir << "\n";
    return 0;
}

}  // namespace assetgen
