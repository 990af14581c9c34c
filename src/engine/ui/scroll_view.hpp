#pragma once
// A paged horizontal scroll view (the level select): `content` holds the
// items side by side, `items_per_page` to a page, one page `page_width` wide
// (0: this object's rectangle width). Page p shows when the content sits
// p page widths left of where it was at the start.
//
// Dragging with a pointer that pressed inside the view moves the content
// (past the first and last page at half speed) once the pointer has moved
// kDragThreshold of the screen's height; from then on the press is no click
// for the control under it. On release the view turns one page when the drag
// went further than swipe_fraction of a page or faster than swipe_speed, and
// otherwise settles back; go_to_page / next_page / previous_page turn it from
// code or from buttons. Settling eases out over snap_time of unscaled time
// and ends exactly on the page, so the view works while the game is paused. The previous / next buttons are
// hidden on the first / last page.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {

class RectTransform;

class ScrollView : public Component {
public:
    ObjRef content;
    int items_per_page = 4;
    int page_count = 0;        // 0: the content's children / items_per_page, rounded up
    float page_width = 0;      // canvas units; 0: the view's own width
    int page = 0;              // the page shown, or being settled on
    float snap_time = 0.25f;
    float swipe_fraction = 0.2f;
    float swipe_speed = 800;   // canvas units per second
    ObjRef previous_button;
    ObjRef next_button;

    static constexpr float kDragThreshold = 0.01f;  // of the screen height

    int pages() const;
    float page_step() const;
    void go_to_page(int p);    // settles there
    void set_page(int p);      // at once
    void next_page();
    void previous_page();
    void update_arrows();
    // How far the content is from page 0, in pages (fractional while moving).
    float position() const;
    bool dragging() const { return dragging_; }

    // ---- for the UI system ------------------------------------------------
    // `screen` is the pointer in screen pixels.
    void begin_drag(Vec2 screen);
    void drag(Vec2 screen, double dt);
    void end_drag();
    // Settling, once a frame (unscaled seconds).
    void step(double dt);

private:
    RectTransform* content_rect() const;
    float content_local_x(Vec2 screen) const;
    bool ensure_rest();
    void write_offset();

    bool has_rest_ = false;
    float rest_x_ = 0;
    float offset_ = 0;         // content x minus its rest x
    bool dragging_ = false;
    float drag_from_x_ = 0, drag_from_offset_ = 0;
    float last_x_ = 0;
    float velocity_ = 0;       // canvas units per second, smoothed
    bool settling_ = false;
    float settle_from_ = 0, settle_to_ = 0;
    double settle_time_ = 0;
};

}  // namespace engine
