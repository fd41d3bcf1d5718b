#pragma once

namespace engine {
class Node;
}

// A second from now `runner` replaces the running scene with the loading
// scene under a short fade: how every wedding activity is left by home or next.
void leaveForLoadingScene(engine::Node* runner);
