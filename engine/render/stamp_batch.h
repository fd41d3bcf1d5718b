#pragma once
// Erasing stamps gathered between two drawing calls and applied to a canvas in
// one pass. A stroke puts down a stamp per point and neighbours overlap almost
// entirely, so the stamps' opaque spans are merged row by row, and each stamp's
// soft edge is combined only where no stamp erases wholly and the stamps before
// it have not yet erased wholly; the result is what stamping one at a time
// gives (each stamp keeps dst * (1 - alpha)), at whole pixels.

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct Picture;

// A brush scaled once, as the alpha it removes: each row's fully erasing runs
// and what each of its pixels keeps.
struct StampBrush {
    struct Run {
        int begin, end;  // [begin, end) in brush pixels
    };
    int width = 0, height = 0;
    std::vector<std::vector<Run>> solid;  // per row
    std::vector<Run> onlyRun;             // per row, its one solid run; empty if not one
    bool oneRunRows = true;               // no row has more than one solid run
    Run solidRows{0, 0};                  // from the first row with a solid run past the last
    // onlyRun again, as two flat arrays of 16 bits a few rows longer than
    // the brush (a brush wider than the widest box has none: oneRunRows is
    // then false).
    std::vector<int16_t> runBegin, runEnd;
    // softSpan the same way, a row without soft pixels empty the same way.
    std::vector<int16_t> softBegin, softEnd;
    // Per row, from its first partly erasing pixel to just past its last one;
    // empty if it has none.
    std::vector<Run> softSpan;
    bool soft = false;  // has any partly erasing pixel
    // 255 - alpha of every pixel, row after row, with 16 bytes of 255 before
    // and after: the combining works 16 pixels at a time and may read past a
    // row's either end.
    std::vector<uint8_t> keep;
};

// The picture scaled by (sx, sy) (a negative scale flips it) with its alpha
// times opacity; cached per picture, scale and opacity. Null when it covers no
// pixel.
std::shared_ptr<const StampBrush> erasingBrush(const std::shared_ptr<const Picture>& picture,
                                               double sx, double sy, uint8_t opacity);
// A rectangle that erases every pixel it covers.
std::shared_ptr<const StampBrush> clearingBrush(int width, int height);

// Which code combines the soft stamps: the fastest this machine has (AVX2
// where it has it) or the code every machine of its kind has (SSE2 on
// x86-64; elsewhere the same code). Both give the same pixels; the choice is
// for tests and benchmarks.
enum class StampCode { FASTEST, SSE2 };

class StampBatch {
  public:
    // The brush's top-left pixel at (x, y) of the target (y down).
    void add(const std::shared_ptr<const StampBrush>& brush, int x, int y);
    bool empty() const { return stamps_.empty(); }
    // Applies every stamp to an ARGB32 surface and forgets them.
    void apply(cairo_surface_t* target, StampCode code = StampCode::FASTEST);

  private:
    struct Stamp {
        const StampBrush* brush;
        int x, y;
    };
    using Run = StampBrush::Run;
    // Returns whether any stamp is soft.
    bool mergeSolid(int x0, int y0, int bw, int bh);
    void combineSoft(int x0, int y0, int bw, int bh);
    void combineInside(const StampBrush& brush, int rFrom, int rTo, int rowFrom, int shift, int bw);
    void combineInsideAvx2(const StampBrush& brush, int rFrom, int rTo, int rowFrom, int shift,
                           int bw);
    void combineInsideHere(const StampBrush& brush, int rFrom, int rTo, int rowFrom, int shift,
                           int bw);
    void combineClipped(const StampBrush& brush, int rFrom, int rTo, int rowFrom, int shift,
                        int bw);
    void combineBetween(int row, int from, int to, const uint8_t* keep, uint8_t* line, int shift);
    void finish(cairo_surface_t* target, int x0, int y0, int bw, int bh);

    StampCode code_ = StampCode::FASTEST;  // of the batch being applied
    std::vector<std::shared_ptr<const StampBrush>> brushes_;
    std::vector<Stamp> stamps_;
    std::vector<std::vector<Run>> rows_;
    std::vector<int16_t> lastBegin_, lastEnd_;
    // Per row of the batch's box after merging, its solid runs, sorted:
    // row r's are [runAt_[r], runAt_[r + 1]) in runs_.
    std::vector<Run> runs_;
    std::vector<int> runAt_;
    // The same runs, each grown over the pixels next to it that the soft
    // stamps have since erased wholly: no later stamp can change those.
    std::vector<Run> erased_;
    // A row's span where it has just one, as 16 bits (kRowPad rows more).
    std::vector<int16_t> erasedBegin_, erasedEnd_;
    // Per row of the box, where the soft stamps' pixels lie (kRowPad rows more).
    std::vector<int16_t> softFrom_, softTo_;
    // What the soft stamps keep of each pixel of the box, 0..255, row after
    // row (bw a row) and 16 bytes more; all 255 between batches.
    std::vector<uint8_t> kept_;
};

}  // namespace engine
