#include "engine/core/context.h"

#include <cstdio>

namespace engine {
namespace detail {

Context* currentContext = nullptr;

namespace {

// The context made by a first use is destroyed when the program ends, as the
// engine's state always was; made at that first use, it is destroyed after
// whatever was made before it.
struct EndOfProcess {
    ~EndOfProcess() {
        delete currentContext;
        currentContext = nullptr;
    }
};

}  // namespace

static Context& makeContext() {
    static EndOfProcess atExit;
    currentContext = new Context();
    return *currentContext;
}

Context& firstContext() {
    return makeContext();
}

}  // namespace detail

namespace {

template <typename T>
void make(ContextPart<T>& part) {
    part.p = makeContextPart(static_cast<T*>(nullptr));
    part.drop = &dropContextPart;
}

// The part stays reachable while it is dropped: a scene's destructor still
// asks the director for its dispatcher.
template <typename T>
void drop(ContextPart<T>& part) {
    if (part.p) part.drop(part.p);
    part.p = nullptr;
}

}  // namespace

Context::Context()
    : logSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }) {
    // The one current context while it is made: a part made later may ask
    // for one made before it.
    Context* before = detail::currentContext;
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
    if (before) detail::currentContext = before;
}

Context::~Context() {
    // Current while it ends, so that what its scenes' destructors reach is its
    // own. Scenes end first: they may still reach the services and caches.
    Context* before = detail::currentContext;
    detail::currentContext = this;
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
    detail::currentContext = before == this ? nullptr : before;
}

void remakeContext() {
    LogSink sink = context().logSink;
    delete detail::currentContext;
    detail::currentContext = nullptr;
    detail::makeContext().logSink = std::move(sink);
}

}  // namespace engine
