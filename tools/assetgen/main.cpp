// Entry point of the asset generator; everything else lives in assetgen_lib.
#include <string>
#include <vector>

#include "tools/assetgen/cli.h"

int main(int argc, char** argv) {
    return assetgen::runMain(std::vector<std::string>(argv + 1, argv + argc));
}
