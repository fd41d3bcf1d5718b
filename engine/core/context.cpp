#include "engine/core/context.h"

#include <cstdio>

namespace engine {
namespace detail {

Context* currentContext = nullptr;

// The current context is destroyed when the program ends, as the engine's
// state always was; the first one made registers that, so it happens after
// whatever was made before it.
struct ContextOwner {
    static Context& make() {
        static ContextOwner atExit;
        currentContext = new Context();
        return *currentContext;
    }
    static void end() {
        delete currentContext;
        currentContext = nullptr;
    }
    ~ContextOwner() { end(); }
};

Context& firstContext() {
    return ContextOwner::make();
}

}  // namespace detail

namespace {

// The part stays reachable while it is dropped: a scene's destructor still
// asks the director for its dispatcher. True when there was one to drop.
template <typename T>
bool drop(ContextPart<T>& part) {
    if (!part.p) return false;
    part.drop(part.p);
    part.p = nullptr;
    return true;
}

}  // namespace

Context::Context()
    : logSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }) {}

Context::~Context() {
    // Scenes end first: they may still reach the services and caches. A part
    // first used while another is dropped is made then, and dropped by the
    // next round.
    bool dropped = true;
    while (dropped) {
        dropped = false;
        dropped |= drop(director);
        dropped |= drop(pool);
        dropped |= drop(ahead);
        dropped |= drop(labels);
        dropped |= drop(resamplings);
        dropped |= drop(brushes);
        dropped |= drop(tints);
        dropped |= drop(particles);
        dropped |= drop(pictureSizes);
        dropped |= drop(pictures);
        dropped |= drop(fonts);
        dropped |= drop(canvas);
        dropped |= drop(services);
        dropped |= drop(renderSettings);
    }
}

void remakeContext() {
    LogSink sink = context().logSink;
    detail::ContextOwner::end();
    detail::ContextOwner::make().logSink = std::move(sink);
}

}  // namespace engine
