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

template <typename T>
void make(ContextPart<T>& part) {
    part.p = makeContextPart(static_cast<T*>(nullptr));
}

// The part stays reachable while it is dropped: a scene's destructor still
// asks the director for its dispatcher.
template <typename T>
void drop(ContextPart<T>& part) {
    if (part.p) dropContextPart(part.p);
    part.p = nullptr;
}

}  // namespace

Context::Context()
    : logSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }) {
    // Current while it is made, since a part made later may ask for one made
    // before it; it stays current until it ends.
    detail::currentContext = this;
    make(renderSettings);
    make(services);
    make(canvas);
    make(pictures);
    make(pictureSizes);
    make(particles);
    make(tints);
    make(brushes);
    make(resamplings);
    make(labels);
    make(fonts);
    make(ahead);
    make(pool);
    make(director);
}

Context::~Context() {
    // Scenes end first: they may still reach the services and caches.
    drop(director);
    drop(pool);
    drop(ahead);
    drop(labels);
    drop(resamplings);
    drop(brushes);
    drop(tints);
    drop(particles);
    drop(pictureSizes);
    drop(pictures);
    drop(fonts);
    drop(canvas);
    drop(services);
    drop(renderSettings);
}

void remakeContext() {
    LogSink sink = context().logSink;
    detail::ContextOwner::end();
    detail::ContextOwner::make().logSink = std::move(sink);
}

}  // namespace engine
