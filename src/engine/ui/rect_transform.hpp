#pragma once
// A UI rectangle: where a UI object sits in its parent's rectangle.
//
// Units are canvas units: pixels of the canvas' reference resolution
// (1920 x 1080 unless the canvas says otherwise), scaled to the screen.
//
// - Anchors (anchor_min, anchor_max) are points of the parent's rectangle,
//   0..1 from its bottom-left corner. Equal anchors pin the object to that
//   point; different ones stretch it with the parent.
// - The own size is the anchors' span plus size_delta.
// - pivot (0..1 of the own rectangle) is where the object's origin sits: its
//   local rotation and scale turn and grow the rectangle about it.
// - anchored_position is the pivot's offset from the anchor reference point
//   (the anchors' span interpolated by the pivot).
// The parent's rectangle is its RectTransform's, or the canvas' for the
// canvas object's children; a parent without either is a point at its origin.
//
// The transform and the rectangle stay in step both ways: the layout (run by
// the UI system at the start of each frame and again after late update)
// writes the local position x, y from anchored_position; when the transform
// was moved instead (set_position, a physics pose), it takes anchored_position
// from the transform. When both changed since the last layout,
// anchored_position wins. z, rotation and scale stay the object's own. A
// scene file's "position" x, y of a UI rectangle is replaced by its anchored
// position. set_anchored_position() moves the transform at once.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

// An axis-aligned rectangle.
struct UiRect {
    Vec2 min{0, 0}, max{0, 0};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const UiRect&) const = default;
};

class RectTransform : public Component {
public:
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchored_position{0, 0};
    Vec2 size_delta{100, 100};

    // The parent's rectangle, in the parent's local space.
    UiRect parent_rect() const;
    Vec2 size() const;
    // The own rectangle in the object's local space (the pivot at the origin).
    UiRect rect() const;
    // The same for a given parent rectangle.
    UiRect rect_in(const UiRect& parent) const;
    // Sets size_delta so that the size becomes `s`.
    void set_size(Vec2 s);
    // Sets anchored_position and moves the transform now.
    void set_anchored_position(Vec2 p);
    // World positions of the rectangle's corners: bottom-left, bottom-right,
    // top-right, top-left.
    void world_corners(Vec3 out[4]) const;
    // The world point's place in the rectangle's own local plane.
    Vec2 world_to_local(const Vec3& world) const;

    // ---- for the UI system ------------------------------------------------
    // Applies the layout against the parent's rectangle `pr`.
    void apply_layout(const UiRect& pr);
    // The anchor reference point in the parent's local space.
    Vec2 anchor_reference(const UiRect& pr) const;

private:
    bool laid_out_ = false;
    Vec2 last_local_{0, 0};
    Vec2 last_ref_{0, 0};
    Vec2 last_anchored_{0, 0};
};

// The rectangle a UI object's children are laid out in: its RectTransform's,
// the canvas' for a canvas object, else a point at the origin.
UiRect ui_rect_of(const Object& o);

}  // namespace engine
