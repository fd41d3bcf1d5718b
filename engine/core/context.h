#pragma once
// Everything the engine keeps between frames lives in one Context: the
// director (with its scheduler, action manager and dispatcher), the release
// pool, the services, every cache, the render settings, the log sink and the
// node arrival counter. There is one current context; Director::instance(),
// store(), renderSettings() and the caches' functions are views of it.
// Starting afresh (a host at start and end, a test between cases) destroys the
// context and makes a new one, so nothing can be left out of a reset.
//
// Each module keeps its part's type to itself: the context holds a pointer to
// it, made on the part's first use by a function the module defines
// (ENGINE_CONTEXT_PART_DEFINE), which also hands over how to drop it. So the
// context itself, here in the lowest module, calls into no module above it.

#include <string>

#include "engine/core/log.h"

namespace engine {

// A part of the context, owned by it: made on first use, dropped by the
// context's destructor in an order the context fixes, whatever order the
// parts were made in.
template <typename T>
struct ContextPart {
    T* p = nullptr;
    void (*drop)(T*) = nullptr;
    T& operator*() { return get(); }
    T* operator->() { return &get(); }
    T& get() {
        if (__builtin_expect(p == nullptr, 0)) p = makeContextPart(this);
        return *p;
    }
};

#define ENGINE_CONTEXT_PART_DECLARE(Type) Type* makeContextPart(ContextPart<Type>*);

// In the module's own file, where Type is complete.
#define ENGINE_CONTEXT_PART_DEFINE(Type)              \
    Type* makeContextPart(ContextPart<Type>* part) {  \
        part->drop = [](Type* made) { delete made; }; \
        return new Type();                            \
    }

class Director;
class AutoreleasePool;
struct RenderSettings;
struct ServicesPart;
struct CanvasPart;
struct PicturePart;
struct PictureSizesPart;
struct ParticlePart;
struct TintPart;
struct BrushPart;
struct ResamplePart;
struct LabelPart;
struct FontPart;
struct AheadPart;

ENGINE_CONTEXT_PART_DECLARE(Director)
ENGINE_CONTEXT_PART_DECLARE(AutoreleasePool)
ENGINE_CONTEXT_PART_DECLARE(RenderSettings)
ENGINE_CONTEXT_PART_DECLARE(ServicesPart)
ENGINE_CONTEXT_PART_DECLARE(CanvasPart)
ENGINE_CONTEXT_PART_DECLARE(PicturePart)
ENGINE_CONTEXT_PART_DECLARE(PictureSizesPart)
ENGINE_CONTEXT_PART_DECLARE(ParticlePart)
ENGINE_CONTEXT_PART_DECLARE(TintPart)
ENGINE_CONTEXT_PART_DECLARE(BrushPart)
ENGINE_CONTEXT_PART_DECLARE(ResamplePart)
ENGINE_CONTEXT_PART_DECLARE(LabelPart)
ENGINE_CONTEXT_PART_DECLARE(FontPart)
ENGINE_CONTEXT_PART_DECLARE(AheadPart)

namespace detail {
struct ContextOwner;
}

// Made and ended only as the current context: by its first use and by
// remakeContext().
class Context {
  public:
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Kept apart from the parts: the log outlives every one of them, so what
    // a part says while it is dropped is still heard.
    LogSink logSink;
    std::string assetRoot = ".";
    unsigned long long nodeArrivals = 0;

    ContextPart<RenderSettings> renderSettings;
    ContextPart<ServicesPart> services;
    ContextPart<CanvasPart> canvas;
    ContextPart<PicturePart> pictures;
    ContextPart<PictureSizesPart> pictureSizes;
    ContextPart<ParticlePart> particles;
    ContextPart<TintPart> tints;
    ContextPart<BrushPart> brushes;
    ContextPart<ResamplePart> resamplings;
    ContextPart<LabelPart> labels;
    ContextPart<FontPart> fonts;
    ContextPart<AheadPart> ahead;
    ContextPart<AutoreleasePool> pool;
    ContextPart<Director> director;

  private:
    friend struct detail::ContextOwner;
    Context();
    ~Context();
};

namespace detail {
extern Context* currentContext;
Context& firstContext();
}  // namespace detail

// The current context; the first use makes one.
inline Context& context() {
    Context* c = detail::currentContext;
    if (__builtin_expect(c == nullptr, 0)) return detail::firstContext();
    return *c;
}

// Destroys the current context (scenes first, while everything they may
// reach is still there) and makes a new one. The log sink is carried over:
// it belongs to whoever installed it (a host's trace, a test's capture),
// which puts the one before it back when it ends.
void remakeContext();

}  // namespace engine
