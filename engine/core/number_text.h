#pragma once
// How a float reads in the dumps and the trace: printf's %g (0.5, 1, 1e+06),
// so the tree dump, the globals dump and both audio recorders spell a value
// the same way.

#include <string>

namespace engine {

std::string numberText(float value);

}  // namespace engine
