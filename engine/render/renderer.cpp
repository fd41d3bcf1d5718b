/*
 * Turns a scene's plan into pixels in one cairo image surface and writes that surface out as a
 * PNG. Each drawFrame first makes sure the frame is free of cairo errors, then draws either the
 * whole plan or only the boxes that the damage record finds different from the frame before. That
 * record is valid only while the frame holds what was last compared, so the steps that replace or
 * lose pixels make it forget. A failed pass puts the item at fault on a skip list and draws again
 * whole. The frame may lie in its own memory or in the caller's, and its pixels are copied over
 * when it moves.
 */
#include "engine/render/renderer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/log.h"
#include "engine/render/canvas_backend.h"
#include "engine/render/node_painting.h"
#include "engine/render/picture_drawing.h"
#include "engine/render/render_settings.h"
#include "engine/render/resample_cache.h"
#include "engine/render/transition_drawing.h"

namespace engine {
namespace {

// The parts of box outside cut: none, one or up to four boxes.
std::vector<PixelBox> outside(const PixelBox& box, const PixelBox& cut) {
    if (!box.meets(cut)) return {box};
    std::vector<PixelBox> pieces;
    auto keep = [&](const PixelBox& p) {
        if (!p.empty()) pieces.push_back(p);
    };
    // Bands above and below the cut take the full width, and the sides fill only the rows between,
    // so no two pieces overlap. A box 0,0 to 100,100 cut by 20,30 to 60,80 leaves rows 0-30 and
    // 80-100 whole, and columns 0-20 and 60-100 of rows 30-80.
    keep({box.x0, box.y0, box.x1, cut.y0});
    keep({box.x0, cut.y1, box.x1, box.y1});
    const int y0 = std::max(box.y0, cut.y0), y1 = std::min(box.y1, cut.y1);
    keep({box.x0, y0, cut.x0, y1});
    keep({cut.x1, y0, box.x1, y1});
    return pieces;
}

}  // namespace

Renderer::Renderer(int designWidth, int designHeight) {
    if (designWidth <= 0 || designHeight <= 0) {
        log("Renderer: refused a design size of " + std::to_string(designWidth) + "x" +
            std::to_string(designHeight) + ", drawing at 1x1");
        designWidth = designHeight = 1;
    }
    allocate(designWidth, designHeight);
}

Renderer::~Renderer() {
    // Over memory given to drawInto this frees only the cairo surface; the pixels stay the
    // caller's.
    cairo_surface_destroy(frame_);
    if (scratch_) cairo_surface_destroy(scratch_);
}

void Renderer::allocate(int width, int height) {
    if (frame_) cairo_surface_destroy(frame_);
    if (scratch_) cairo_surface_destroy(scratch_);
    scratch_ = nullptr;
    // The new surface holds nothing of the frame before, so the next frame has to be drawn whole.
    damage_.forget();
    width_ = width;
    height_ = height;
    elsewhere_ = false;
    frame_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // On failure cairo returns a surface in an error state, not null, so frame_ can still be asked
    // for its status, and soundFrame tries again at the next frame.
    if (cairo_surface_status(frame_) != CAIRO_STATUS_SUCCESS)
        log("Renderer: no frame of " + std::to_string(width) + "x" + std::to_string(height) + ": " +
            cairo_status_to_string(cairo_surface_status(frame_)));
}

void Renderer::setDesignSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("Renderer: refused a design size of " + std::to_string(width) + "x" +
            std::to_string(height));
        return;
    }
    if (width != width_ || height != height_) allocate(width, height);
}

bool Renderer::drawInto(unsigned char* pixels, int stride) {
    // ARGB32 takes 4 bytes a pixel, so a frame 100 wide needs a stride of at least 400. Pixels are
    // read and written as 32-bit words, hence the alignment of both stride and address.
    if (!pixels || stride < cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width_) ||
        stride % 4 != 0 || reinterpret_cast<uintptr_t>(pixels) % 4 != 0)
        return false;
    // Already drawing there: moving the frame would copy the memory onto itself.
    if (elsewhere_ && cairo_image_surface_get_data(frame_) == pixels &&
        cairo_image_surface_get_stride(frame_) == stride)
        return true;
    cairo_surface_t* to =
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width_, height_, stride);
    if (cairo_surface_status(to) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(to);
        return false;
    }
    moveFrameTo(to, true);
    if (elsewhere_) {
        elsewherePixels_ = pixels;
        elsewhereStride_ = stride;
    }
    return true;
}

void Renderer::drawOwnFrame() {
    if (!elsewhere_) return;
    moveFrameTo(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_), false);
}

// Takes ownership of `to`, which either becomes the frame or is destroyed here. The flush comes
// first because the pixels are then read behind cairo's back.
void Renderer::moveFrameTo(cairo_surface_t* to, bool elsewhere) {
    cairo_surface_flush(frame_);
    const unsigned char* from = cairo_image_surface_get_data(frame_);
    unsigned char* into = cairo_image_surface_get_data(to);
    if (cairo_surface_status(to) != CAIRO_STATUS_SUCCESS || !into) {
        // No memory for a frame of its own: the next frame is drawn whole, in
        // whatever frame there is.
        log(std::string("Renderer: no frame of its own: ") +
            cairo_status_to_string(cairo_surface_status(to)));
        cairo_surface_destroy(to);
        // The caller may free its pixels once drawOwnFrame returns, so the frame must leave them
        // even when that costs the picture drawn so far.
        if (elsewhere_) allocate(width_, height_);
        return;
    }
    if (from) {
        const int fromStride = cairo_image_surface_get_stride(frame_);
        const int toStride = cairo_image_surface_get_stride(to);
        // Row by row, as the two strides may differ; any padding after a row's pixels is left
        // alone.
        for (int y = 0; y < height_; ++y)
            std::memcpy(into + static_cast<size_t>(y) * toStride,
                        from + static_cast<size_t>(y) * fromStride,
                        static_cast<size_t>(width_) * 4);
        cairo_surface_mark_dirty(to);
    } else {
        // A frame in an error state gives no pixels to carry over, so a partial redraw would have
        // nothing to build on.
        damage_.forget();
    }
    cairo_surface_destroy(frame_);
    frame_ = to;
    elsewhere_ = elsewhere;
}

void Renderer::setRegionRedraws(bool on) {
    regionRedraws_ = on;
    damage_.forget();
}

void Renderer::drawFrame(FrameSource* running) {
    if (running) running->prepareFrame();
    forgetGoneTints();
    // A few tries: each skips one more item that failed.
    constexpr int kTries = 4;
    PaintFaults faults;
    drawn_ = false;
    // The skip list lasts for this call only, so an item that failed is tried again next frame.
    // With four tries, three bad items can be skipped and the fourth pass still succeed; a fourth
    // bad item leaves the frame not drawn.
    for (int attempt = 0; attempt < kTries; ++attempt) {
        changedBoxes_.clear();
        if (!soundFrame()) break;
        const Pass pass = drawOnce(running, attempt > 0, faults);
        if (pass == Pass::FAILED) {
            reportFailure(faults);
            // Without an id there is no item to skip, and the next pass just draws everything
            // again whole.
            if (faults.failed.id) faults.skipped.push_back(faults.failed.id);
            faults.failed = {};
            // What the frame before was drawn from no longer says what the
            // frame holds.
            damage_.forget();
            continue;
        }
        changed_ = pass == Pass::DRAWN;
        if (changed_) ++changedFrames_;
        drawn_ = faults.skipped.empty();
        if (!drawn_) ++framesNotDrawn_;
        return;
    }
    // Not drawn: whatever the frame holds is shown again whole.
    changed_ = true;
    ++changedFrames_;
    changedBoxes_.assign(1, PixelBox{0, 0, width_, height_});
    ++framesNotDrawn_;
    // frame() may be read before the next drawFrame, so an errored surface is replaced now.
    soundFrame();
}

bool Renderer::soundFrame() {
    // The scratch surface is only dropped here; drawOnce makes another when a transition needs it.
    if (scratch_ && cairo_surface_status(scratch_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(scratch_);
        scratch_ = nullptr;
    }
    const cairo_status_t status = cairo_surface_status(frame_);
    if (status == CAIRO_STATUS_SUCCESS) return true;
    const std::string why =
        std::string("Renderer: made the frame afresh after cairo failed on it: ") +
        cairo_status_to_string(status);
    if (reported_.insert(why).second) log(why);
    damage_.forget();
    // A new surface over the same memory keeps the caller's pixels in use. If cairo refuses that,
    // allocate moves the frame to memory of its own and elsewhere_ turns false.
    if (elsewhere_) {
        cairo_surface_t* again = cairo_image_surface_create_for_data(
            elsewherePixels_, CAIRO_FORMAT_ARGB32, width_, height_, elsewhereStride_);
        if (cairo_surface_status(again) == CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(frame_);
            frame_ = again;
            return true;
        }
        cairo_surface_destroy(again);
    }
    allocate(width_, height_);
    return cairo_surface_status(frame_) == CAIRO_STATUS_SUCCESS;
}

void Renderer::reportFailure(const PaintFaults& faults) {
    // The name is the key that keeps an item failing in every frame to one log line. Once the set
    // holds 256 entries, further failures go unlogged.
    const std::string what = faults.failed.id ? faults.failed.text() : std::string("the frame");
    // Bounded, for a scene that keeps making new failing items.
    if (reported_.size() >= 256 || !reported_.insert(what).second) return;
    log("Renderer: skipped " + what +
        ", which cairo could not draw: " + cairo_status_to_string(faults.status));
}

Renderer::Pass Renderer::drawOnce(const FrameSource* running, bool whole, PaintFaults& faults) {
    // Whole frame by default; drawChanges narrows it when less is drawn.
    changedBoxes_.assign(1, PixelBox{0, 0, width_, height_});
    double w = width_, h = height_;
    plan_.reset();
    if (running) running->describeFrame(w, h, plan_);
    if (running && !plan_.transition && regionRedraws_ && !renderSettings().naive && !whole)
        return drawChanges(faults);
    // This path draws without comparing, so the record would otherwise describe an older frame
    // than the one the pixels show.
    damage_.forget();
    beginResampleFrame();
    cairo_t* cr = cairo_create(frame_);
    // SOURCE replaces alpha as well as colour, so nothing of the frame before shows through.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    if (plan_.transition && plan_.kind == TransitionKind::SPLIT_COLS && !scratch_)
        scratch_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    bool painted = paintPlannedFrame(cr, frame_, plan_, w, h, scratch_, &faults);
    painted = painted && cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    // When the painting recorded no status, the context's own error is taken first, then that of
    // the scratch surface, the other place a transition can fail.
    if (!painted && faults.status == CAIRO_STATUS_SUCCESS)
        faults.status = cairo_status(cr) != CAIRO_STATUS_SUCCESS || !scratch_
                            ? cairo_status(cr)
                            : cairo_surface_status(scratch_);
    cairo_destroy(cr);
    cairo_surface_flush(frame_);
    return painted ? Pass::DRAWN : Pass::FAILED;
}

Renderer::Pass Renderer::drawChanges(PaintFaults& faults) {
    const Affine root = plan_.first.root;
    DrawList& list = plan_.first.list;
    // Has to run before the list is cut down below: the record needs every item, and its answers
    // go by the items' original indexes.
    FrameDamage::Outcome outcome = damage_.compare(list, root, width_, height_);
    if (outcome == FrameDamage::Outcome::UNCHANGED) {
        changedBoxes_.clear();
        return Pass::UNCHANGED;
    }
    // Comes after the unchanged return on purpose. Each call drops the resampled copies not drawn
    // since the call before, so calling it for frames that paint nothing would empty the cache
    // under a still scene.
    beginResampleFrame();
    cairo_t* cr = cairo_create(frame_);
    // Where the first item drawn paints every pixel opaque (a background),
    // the black beneath it never shows.
    PixelBox opaque;
    if (outcome == FrameDamage::Outcome::REGIONS) {
        ++partFrames_;
        changedBoxes_ = damage_.boxes();
        for (const PixelBox& b : damage_.boxes())
            cairo_rectangle(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
        // Clipping also clears the path, so the fill further down covers only the black pieces
        // added there.
        cairo_clip(cr);
        // What lies wholly outside the boxes would change no pixel.
        size_t kept = 0;
        for (size_t i = 0; i < list.items.size(); ++i) {
            if (!damage_.touchesBoxes(i)) continue;
            if (kept == 0) opaque = damage_.opaqueBox(i);
            // Packs the kept items to the front in order. `kept` never passes `i`, so no item is
            // overwritten before it is read.
            list.items[kept] = list.items[i];
            list.items[kept++].cut = damage_.cutByBoxes(i);
        }
        list.items.resize(kept);
    } else if (!list.items.empty()) {
        opaque = damage_.opaqueBox(0);
    }
    bool black = false;
    // The boxes drawn again (the whole frame unless only some changed).
    for (const PixelBox& b : changedBoxes_)
        for (const PixelBox& piece : outside(b, opaque)) {
            // The pieces gather in one path for a single fill. A background that is opaque over
            // all the boxes leaves no piece, and the fill is skipped.
            cairo_rectangle(cr, piece.x0, piece.y0, piece.x1 - piece.x0, piece.y1 - piece.y0);
            black = true;
        }
    if (black) {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_fill(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    bool painted = paintDrawList(list, {cr, static_cast<double>(height_), frame_, root, &faults});
    if (!painted && faults.status == CAIRO_STATUS_SUCCESS) faults.status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_flush(frame_);
    return painted ? Pass::DRAWN : Pass::FAILED;
}

namespace {

struct PngSink {
    int fd = -1;
    int error = 0;  // the first errno of a failed write
};

cairo_status_t writeAll(void* closure, const unsigned char* data, unsigned int length) {
    auto* sink = static_cast<PngSink*>(closure);
    while (length > 0) {
        // A write may take only part of the data, so the loop goes on from where it stopped, and
        // an interrupted call is simply repeated.
        ssize_t n = ::write(sink->fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so it is reported as a full disk.
            sink->error = n < 0 ? errno : ENOSPC;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        data += n;
        length -= static_cast<unsigned int>(n);
    }
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool Renderer::writePng(const std::string& path, std::string* error) const {
    auto fail = [&](const std::string& reason) {
        if (error)
            *error = reason;
        else
            log("Renderer: could not write " + path + ": " + reason);
        return false;
    };
    // The new file takes the name by a rename, which would put it in place of
    // a device (/dev/full), a pipe or a socket found there, not write into it.
    struct stat existing {};
    if (stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
        return fail(S_ISDIR(existing.st_mode) ? "it is a folder" : "it is not a regular file");
    // Beside the target, so that the rename stays within one file system and replaces the name in
    // one step. mkostemp writes the real name over the X's in this string.
    std::string temporary = path + ".tmp-XXXXXX";
    PngSink sink;
    sink.fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (sink.fd < 0) return fail(std::strerror(errno));
    // mkstemp makes the file for its owner alone; a picture is for anyone.
    fchmod(sink.fd, 0644);
    cairo_status_t status = cairo_surface_write_to_png_stream(frame_, writeAll, &sink);
    int closed = ::close(sink.fd);
    // Some file systems report a failed write only at close. An earlier error is kept, being
    // nearer the cause.
    if (status == CAIRO_STATUS_SUCCESS && closed != 0) sink.error = errno;
    if (status != CAIRO_STATUS_SUCCESS || sink.error != 0) {
        ::unlink(temporary.c_str());
        return fail(sink.error ? std::strerror(sink.error) : cairo_status_to_string(status));
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        // Saved first, since unlink may overwrite errno.
        int why = errno;
        ::unlink(temporary.c_str());
        return fail(std::strerror(why));
    }
    return true;
}

void installCanvasRendering() {
    setCanvasBackendFactory([](int width, int height) -> std::unique_ptr<CanvasBackend> {
        return std::make_unique<CairoCanvasBackend>(width, height);
    });
}

}  // namespace engine
