#pragma once
// `bench=1`: the scene frame benchmark in the page. One frame (update and
// draw at 768x1024, only what changed) of every scene of the scene table, two
// to three seconds after it opened, as bench_scene_frame measures it on the
// desktop, one "bench SCENE MEAN-MS" line each.

#include <iosfwd>
#include <string>

namespace web {

void benchScenes(const std::string& assetDir, std::ostream& out);

}  // namespace web
