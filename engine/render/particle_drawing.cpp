/*
 * Draws each live particle as a scaled, turned and tinted copy of one picture through
 * paintSurface. drawParticles chooses the space the positions are measured in, then builds a
 * matrix and a tint per particle. Outside naive mode colours are rounded first, so that many
 * particles share one cached tintedSurface.
 */
#include "engine/render/particle_drawing.h"

#include <cmath>

#include "engine/nodes/draw_list.h"
#include "engine/render/picture_drawing.h"
#include "engine/render/render_settings.h"
#include "engine/services/picture_cache.h"

namespace engine {
namespace {

// Particle colours drift every frame; 32 levels a channel keep the tinted
// copies few and the steps below what the eye sees on a moving speck.
uint8_t quantise(float v) {
    // 0.5 becomes level 16 of 31 and so 132; 0.99 becomes level 31 and so 255, which counts as
    // white and needs no tinted copy.
    float c = std::clamp(v, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::lround(std::round(c * 31.0f) * 255.0f / 31.0f));
}

uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void drawParticles(cairo_t* cr, const DrawItem& item, const Affine& rootWorld,
                   double targetHeight) {
    const PicturePtr& picture = *item.picture;
    if (!item.simulated || !picture || !picture->surface() || picture->width <= 0) return;
    Affine space;
    switch (item.space) {
        case ParticleSpace::Free:
            space = rootWorld;
            break;
        case ParticleSpace::Relative:
            space = item.parentWorld;
            break;
        case ParticleSpace::Grouped:
            space = item.world;
            break;
    }
    BlendMode mode = blendMode(item.blend);
    bool naive = renderSettings().naive;
    const float w = static_cast<float>(picture->width), h = static_cast<float>(picture->height);
    const Affine centre = Affine::translation(-w / 2, -h / 2);
    for (size_t i = 0; i < item.particles.count; ++i) {
        const DrawnParticle& p = item.particles[i];
        float alpha = std::clamp(p.a, 0.0f, 1.0f) * item.opacity;
        if (alpha <= 0.0f || p.size <= 0.0f) continue;
        // The size is the drawn width: 32 for a picture 64 wide gives 0.5, and the height follows
        // in proportion.
        float s = p.size / w;
        Affine t = space * Affine::translation(p.x, p.y);
        if (p.rotation != 0.0f) t = t * Affine::rotationClockwise(p.rotation);
        // The rightmost step acts first: the picture's middle goes to the origin, so scaling and
        // rotation turn about it before the move to the particle's place.
        t = t * Affine::scaling(s, s) * centre;
        Color3B tint = naive ? Color3B{toByte(p.r), toByte(p.g), toByte(p.b)}
                             : Color3B{quantise(p.r), quantise(p.g), quantise(p.b)};
        SurfaceSource src{picture->surface(), picture->width, picture->height, false};
        bool owned = false;
        if (tint != Color3B::WHITE) src.surface = tintedSurface(picture, tint, &owned);
        paintSurface(cr, src, pictureMatrix(t, h, targetHeight), alpha, mode);
        // Only naive mode hands over a copy to destroy; otherwise the tint cache keeps it.
        if (owned) cairo_surface_destroy(src.surface);
    }
}

}  // namespace engine
