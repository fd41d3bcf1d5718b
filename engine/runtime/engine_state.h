#pragma once
// The engine as it is when the program loads: the current context destroyed
// (its scenes first) and a new one made in its place. Fixtures and benchmarks
// call it between cases; hosts call it at start and end.

namespace engine {

void resetEngineState();

}  // namespace engine
