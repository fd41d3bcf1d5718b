#pragma once
// Erasing stamps gathered between two drawing calls and applied to a canvas in
// one pass. A stroke puts down a stamp per point and neighbours overlap almost
// entirely, so the stamps' opaque spans are merged row by row and only their
// soft edge pixels are combined one by one; the result is what stamping one at
// a time gives (each stamp keeps dst * (1 - alpha)), at whole pixels.

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct Picture;

// A brush scaled once, as the alpha it removes: each row's fully erasing runs
// and its partly erasing pixels.
struct StampBrush {
    struct Run {
        int begin, end;  // [begin, end) in brush pixels
    };
    struct Soft {
        int x;
        uint8_t alpha;
    };
    int width = 0, height = 0;
    std::vector<std::vector<Run>> solid;  // per row
    std::vector<Run> onlyRun;             // per row, its one solid run; empty if not one
    std::vector<std::vector<Soft>> soft;  // per row, left to right
    // Per row, the soft pixels grouped where they touch: a group that lies
    // wholly inside another stamp's solid span needs no work.
    std::vector<std::vector<Run>> softGroups;  // [begin, end) indices into soft[row]
    // The same groups in one array: row r's are [groupStart[r], groupStart[r + 1]),
    // each its first pixel's x, its length and where its alphas start in flatAlpha.
    struct Group {
        int x, length, alphaAt;
    };
    std::vector<Group> groups;
    std::vector<int> groupStart;  // height + 1 entries
    std::vector<uint8_t> flatAlpha;
};

// The picture scaled by (sx, sy) (a negative scale flips it) with its alpha
// times opacity; cached per picture, scale and opacity. Null when it covers no
// pixel.
std::shared_ptr<const StampBrush> erasingBrush(const std::shared_ptr<const Picture>& picture,
                                               double sx, double sy, uint8_t opacity);
// A rectangle that erases every pixel it covers.
std::shared_ptr<const StampBrush> clearingBrush(int width, int height);

class StampBatch {
  public:
    // The brush's top-left pixel at (x, y) of the target (y down).
    void add(std::shared_ptr<const StampBrush> brush, int x, int y);
    bool empty() const { return stamps_.empty(); }
    // Applies every stamp to an ARGB32 surface and forgets them.
    void apply(cairo_surface_t* target);

  private:
    struct Stamp {
        const StampBrush* brush;
        int x, y;
    };
    using Run = StampBrush::Run;
    std::vector<std::shared_ptr<const StampBrush>> brushes_;
    std::vector<Stamp> stamps_;
    std::vector<std::vector<Run>> rows_;
    std::vector<Run> last_;
    std::vector<Run> oneRun_;  // per row after merging: its one run, empty if not one
    // Per row of the batch's box, where its soft pixels outside solid runs lie.
    std::vector<int> softFrom_, softTo_;
    std::vector<uint8_t> erase_;
};

}  // namespace engine
