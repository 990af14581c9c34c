/*
 * Reports the engine's last frame profile in two ways, as a CSV row and as text on a canvas.
 * init() opens the CSV and sets the starting visibility. render() writes the row first and then,
 * if shown, refreshes the text; shutdown() writes a profile still outstanding before it closes the
 * file. Both outputs share the counting and memory helpers, and profiling stays on as long as
 * either one needs it.
 */
#include "engine/render/debug_overlay.hpp"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

#include "engine/app/app.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace engine {

ENGINE_SYSTEM(DebugOverlay)

namespace {

double heap_mb() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    // mallinfo2() came with glibc 2.33. uordblks covers blocks in use inside the arenas and hblkhd
    // the large blocks mapped on their own, so both are needed for a total.
    struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
#else
    return 0;
#endif
}

// Resident memory of the process (Linux; 0 elsewhere).
double rss_mb() {
    // The second field of statm is the resident size in pages, hence the page size below. If the
    // file can't be opened or parsed, resident is 0 and so is the result.
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Counts {
    int objects = 0, bodies = 0;
};

// Inactive objects still count as objects, but a body counts only if its object is active in the
// hierarchy and the component is enabled.
Counts count(Engine& e) {
    Counts c;
    e.walk([&](Object& o) {
        ++c.objects;
        if (o.active_in_hierarchy())
            for (size_t i = 0; i < o.component_count(); ++i)
                if (auto* rb = dynamic_cast<Rigidbody2D*>(o.component(i)); rb && rb->enabled()) ++c.bodies;
        return true;
    });
    return c;
}

int draw_calls(Engine& e) {
    auto* rs = e.system<RenderSystem>();
    return rs ? rs->last_frame().batches : 0;
}

}  // namespace

const char* DebugOverlay::csv_header() {
    return "frame,total_ms,cpu_ms,input_ms,logic_ms,physics_ms,animation_ms,rendering_ms,audio_ms,draw_calls,objects,bodies,"
           "heap_mb,rss_mb\n";
}

void DebugOverlay::init(Engine& e) {
    const AppOptions& o = app_options();
    if (!o.frame_csv.empty()) {
        csv_ = std::fopen(o.frame_csv.c_str(), "w");
        // A CSV that can't be opened is logged and csv_ stays null, which turns off row writing
        // while the run goes on.
        if (!csv_)
            log::error("--frame-csv " + o.frame_csv + ": cannot write the file");
        else
            std::fputs(csv_header(), csv_);
    }
    shown_ = o.overlay && !e.config().headless;
    e.set_profiling(csv_ || shown_);
}

void DebugOverlay::shutdown(Engine& e) {
    if (csv_) {
        write_row(e);
        std::fclose(csv_);
        csv_ = nullptr;
    }
}

void DebugOverlay::input(Engine& e) {
    // The qualifier is needed because the member input() hides the engine's function of the same
    // name.
    if (engine::input().key_down("f2")) set_shown(e, !shown_);
}

void DebugOverlay::set_shown(Engine& e, bool on) {
    shown_ = on;
    // Hiding takes effect here at once, while showing waits for the next render(), which creates
    // or reactivates the canvas.
    if (!on && canvas_) canvas_->set_active(false);
    e.set_profiling(csv_ || shown_);
}

void DebugOverlay::write_row(Engine& e) {
    const FrameProfile& p = e.last_profile();
    // Each frame number is written once, so the extra call from shutdown() adds no duplicate row.
    // Returning here also avoids walking all objects when there is nothing to write.
    if (!csv_ || p.frame < 0 || p.frame == written_) return;
    written_ = p.frame;
    Counts c = count(e);
    std::fprintf(csv_, "%lld,%.3f,%.3f", p.frame, p.total_ms, p.cpu_ms);
    // The order of part_ms and of the figures below must match the columns in csv_header().
    for (double ms : p.part_ms) std::fprintf(csv_, ",%.3f", ms);
    std::fprintf(csv_, ",%d,%d,%d,%.1f,%.1f\n", draw_calls(e), c.objects, c.bodies, heap_mb(), rss_mb());
}

void DebugOverlay::render(Engine& e) {
    write_row(e);
    if (!shown_) return;
    const FrameProfile& p = e.last_profile();
    // Frames per second over the last half second of real time.
    fps_window_ms_ += e.time().unscaled_delta() * 1000.0;
    ++fps_frames_;
    // For example, 31 frames that add up to 504 ms give 31 * 1000 / 504, about 61.5 fps; until the
    // window fills, the previous figure stays on screen.
    if (fps_window_ms_ >= 500) {
        fps_ = fps_frames_ * 1000.0 / fps_window_ms_;
        fps_window_ms_ = 0;
        fps_frames_ = 0;
    }
    if (!canvas_) {
        Object* root = e.create_object("debug_overlay");
        e.dont_destroy_on_load(root);
        auto* cv = root->add_component<Canvas>();
        cv->order = 32000;
        Object* t = e.create_object("figures", root);
        auto* rt = t->add_component<RectTransform>();
        // Bottom left, clear of the game's own counters at the top.
        rt->anchor_min = {0, 0};
        rt->anchor_max = {0, 0};
        rt->pivot = {0, 0};
        rt->anchored_position = {12, 12};
        rt->size_delta = {720, 140};
        auto* tx = t->add_component<Text>();
        tx->font_size = 18;
        tx->color = Color(1, 0.95f, 0.3f, 1);
        tx->raycast_target = false;
        tx->rich_text = false;
        canvas_ = root;
        text_ = tx;
    }
    canvas_->set_active(true);
    if (!text_) return;
    Counts c = count(e);
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "%.0f fps   frame %.2f ms (cpu %.2f)\n"
                  "input %.2f  logic %.2f  physics %.2f\n"
                  "animation %.2f  rendering %.2f  audio %.2f\n"
                  "draw calls %d   objects %d   bodies %d\n"
                  "heap %.1f MB   resident %.1f MB",
                  fps_, p.total_ms, p.cpu_ms, p.part_ms[FrameProfile::input], p.part_ms[FrameProfile::logic],
                  p.part_ms[FrameProfile::physics], p.part_ms[FrameProfile::animation],
                  p.part_ms[FrameProfile::rendering], p.part_ms[FrameProfile::audio], draw_calls(e), c.objects,
                  c.bodies, heap_mb(), rss_mb());
    text_->text = buf;
}

}  // namespace engine
