#pragma once
// Draws the running scene into one design-size ARGB32 frame: what the window
// shows stretched, what a screenshot writes and what tests read back.

#include <cairo.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/nodes/frame_plan.h"
#include "engine/render/frame_damage.h"
#include "engine/render/node_painting.h"

namespace engine {

class Renderer {
  public:
    Renderer(int designWidth, int designHeight);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A size that is not positive is refused with a log line (the frame keeps
    // its size).
    void setDesignSize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // The frame starts opaque black; then what running (the running scene)
    // plans for it: itself, or a scene change with its effect. A null scene
    // leaves the frame black.
    // Only what changed since the frame before is drawn again, unless region
    // redraws are off (or the renderer is the naive one, or a transition runs).
    // An item cairo fails to draw is skipped (logged once by its name) and the
    // frame drawn again whole without it; a frame cairo has put into an error
    // state is made afresh, so one bad item never stops the drawing for good.
    void drawFrame(FrameSource* running);
    // Whether the last drawFrame drew every item it should into a sound
    // frame: false when an item had to be skipped or no frame could be made.
    bool frameDrawn() const { return drawn_; }
    // How many frames so far were not drawn so (see frameDrawn).
    uint64_t framesNotDrawn() const { return framesNotDrawn_; }
    // Whether the last drawFrame changed any pixel (it is true after a frame
    // drawn whole, changed or not).
    bool frameChanged() const { return changed_; }
    // How many drawn frames changed a pixel so far (a window shows the frame
    // again only when this moved).
    uint64_t changedFrames() const { return changedFrames_; }
    // How many of them were drawn again only in part.
    uint64_t partFrames() const { return partFrames_; }
    // The boxes of pixels the last drawFrame may have changed: disjoint,
    // inside the frame; none when it changed nothing, the whole frame when it
    // was drawn whole. A window sends only these to the screen.
    const std::vector<PixelBox>& changedBoxes() const { return changedBoxes_; }
    void setRegionRedraws(bool on);
    // Premultiplied ARGB32 of the design size.
    cairo_surface_t* frame() const { return frame_; }
    // From now on the frame is drawn straight into `pixels`: width() x height()
    // premultiplied ARGB32 rows `stride` bytes apart, such as a window's own
    // pixels, which then need no copy to be shown. The frame drawn so far is
    // carried over, so the next frame may still be drawn only in part. The
    // memory must stay until drawOwnFrame() (or a new design size) lets it
    // go. False, drawing on as before, when the rows are too short or
    // misaligned or cairo cannot draw there.
    bool drawInto(unsigned char* pixels, int stride);
    // Back to drawing into memory of its own, the frame carried over.
    void drawOwnFrame();
    // Whether the frame lies in memory given by drawInto.
    bool drawsElsewhere() const { return elsewhere_; }
    // Writes a temporary file beside `path` and renames it into place, so a
    // full disk or a kill never leaves a cut-short picture under the name. A
    // name held by anything but a regular file (a folder, a device) is refused.
    // False when the file cannot be written, with the system's reason in
    // *error ("Permission denied"), or in a log line when error is null.
    bool writePng(const std::string& path, std::string* error = nullptr) const;

  private:
    void allocate(int width, int height);
    // Makes `to` the frame, with the pixels of the frame so far.
    void moveFrameTo(cairo_surface_t* to, bool elsewhere);
    enum class Pass { UNCHANGED, DRAWN, FAILED };
    Pass drawOnce(const FrameSource* running, bool whole, PaintFaults& faults);
    Pass drawChanges(PaintFaults& faults);
    // Makes the frame afresh when cairo has put it into an error state; false
    // when there is no frame to draw into.
    bool soundFrame();
    void reportFailure(const PaintFaults& faults);

    int width_ = 0, height_ = 0;
    cairo_surface_t* frame_ = nullptr;
    bool elsewhere_ = false;
    unsigned char* elsewherePixels_ = nullptr;  // given by drawInto
    int elsewhereStride_ = 0;
    cairo_surface_t* scratch_ = nullptr;  // for transitions that move a whole scene
    FrameDamage damage_;
    FramePlan plan_;  // of the frame being drawn, kept for its lists' memory
    bool regionRedraws_ = true;
    bool changed_ = true;
    uint64_t changedFrames_ = 0;
    uint64_t partFrames_ = 0;
    std::vector<PixelBox> changedBoxes_;
    bool drawn_ = true;
    uint64_t framesNotDrawn_ = 0;
    std::set<std::string> reported_;  // the items whose failure was logged
};

// Gives every canvas made from now on real pixels drawn by this renderer.
void installCanvasRendering();

}  // namespace engine
