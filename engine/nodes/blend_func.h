#pragma once
// How a drawn picture combines with what is underneath: result = src * srcFactor
// + dst * dstFactor, in premultiplied alpha.

namespace engine {

enum class BlendFactor {
    ZERO,
    ONE,
    SRC_COLOR,
    ONE_MINUS_SRC_COLOR,
    SRC_ALPHA,
    ONE_MINUS_SRC_ALPHA,
    DST_ALPHA,
    ONE_MINUS_DST_ALPHA,
    DST_COLOR,
    ONE_MINUS_DST_COLOR,
};

struct BlendFunc {
    BlendFactor src = BlendFactor::ONE;
    BlendFactor dst = BlendFactor::ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc& o) const = default;

    // Normal drawing of premultiplied pictures.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    // Additive glow (particles).
    static const BlendFunc ADDITIVE;
    // {ZERO, ONE_MINUS_SRC_ALPHA}: removes what is under the picture's opaque parts.
    static const BlendFunc ERASE;
    // {ZERO, ZERO}: every covered pixel becomes transparent.
    static const BlendFunc CLEAR;
};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFactor::ONE,
                                                          BlendFactor::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFactor::SRC_ALPHA, BlendFactor::ONE};
inline constexpr BlendFunc BlendFunc::ERASE{BlendFactor::ZERO, BlendFactor::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::CLEAR{BlendFactor::ZERO, BlendFactor::ZERO};

}  // namespace engine
