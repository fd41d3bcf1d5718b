/*
 * Picks a cairo operator by testing the factor pair in order, special pairs before general ones,
 * with plain OVER for whatever is left.
 */
#include "engine/render/blend_mode.h"

namespace engine {

BlendMode blendMode(const BlendFunc& f) {
    using F = BlendFactor;
    // Cairo's colours are already multiplied by their alpha, so SRC_ALPHA is treated like ONE.
    const bool srcIsOne = f.src == F::ONE || f.src == F::SRC_ALPHA;
    if (f.src == F::ZERO) {
        switch (f.dst) {
            case F::ZERO:
                return {CAIRO_OPERATOR_CLEAR, true, false};
            case F::ONE:
                return {CAIRO_OPERATOR_OVER, false, true};
            case F::SRC_ALPHA:
                return {CAIRO_OPERATOR_DEST_IN, true, false};
            case F::SRC_COLOR:
                return {CAIRO_OPERATOR_MULTIPLY, false, false};
            default:
                return {CAIRO_OPERATOR_DEST_OUT, false, false};
        }
    }
    if (f.dst == F::ONE) {
        // Must come before the ADD below, which would otherwise take every remaining pair with dst
        // ONE.
        if (f.src == F::ONE_MINUS_DST_ALPHA) return {CAIRO_OPERATOR_DEST_OVER, false, false};
        return {CAIRO_OPERATOR_ADD, false, false};
    }
    if (f.src == F::DST_COLOR) return {CAIRO_OPERATOR_MULTIPLY, false, false};
    if (srcIsOne && f.dst == F::ONE_MINUS_SRC_COLOR) return {CAIRO_OPERATOR_SCREEN, false, false};
    if (srcIsOne && f.dst == F::ZERO) return {CAIRO_OPERATOR_SOURCE, true, false};
    if (f.src == F::ONE_MINUS_DST_ALPHA) return {CAIRO_OPERATOR_DEST_OVER, false, false};
    return {CAIRO_OPERATOR_OVER, false, false};
}

}  // namespace engine
