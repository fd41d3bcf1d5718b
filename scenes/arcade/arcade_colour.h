#pragma once
// A colour of an arcade game's table as the bytes the scene tints with and the
// wheel pictures paint their sectors with; plain, so the generator can use it.

namespace arcade {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

}  // namespace arcade
