#pragma once
// The UI system: lays the canvases out, finds what each pointer is over and
// tells the components on UI objects, runs text fields and scroll views.
//
// When (frame order, system.hpp):
//   - scene loaded: layout (before any start()).
//   - pointer phase (step 2, also at time scale 0): layout, then for every
//     pointer (the mouse once it has been seen, each touch) the hit test,
//     enter / leave, down / up / click, drags of scroll views, then the
//     focused text field's typing, scroll views settling, selectables' tints.
//   - after late update (step 9): layout again, so a camera canvas follows the
//     camera moved in late update and everything drawn and hit next frame
//     sits where the camera looks.
//
// Pointer events:
//   - Hover is re-checked every frame, so a control that moves under a still
//     pointer, appears or disappears is entered or left.
//   - The objects entered are the one hit and all its ancestors up to the
//     canvas; each gets on_pointer_enter once when it joins that chain and
//     on_pointer_exit once when it leaves it (deepest first).
//   - A touch is a pointer only while the finger is down: when it ends (or is
//     cancelled) its up and click come first, then one leave for everything
//     it was over. A touch is never also the mouse.
//   - A hovered object that is deactivated is left at the next pointer phase;
//     that leave reaches its enabled components though the object is now
//     inactive, so a hover effect (a highlight, the hand cursor) is always
//     undone. Otherwise events only reach enabled components on active
//     objects.
//   - Only the left mouse button presses.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/system.hpp"
#include "engine/ui/pointer.hpp"
#include "engine/ui/ui_mesh.hpp"

namespace engine {

class Canvas;
class Graphic;
class InputField;
class ScrollView;
class Selectable;

class UiSystem : public System {
public:
    static constexpr int kAnyPointer = -2;

    const char* name() const override { return "ui"; }
    int order() const override { return -900; }  // after input
    void init(Engine& e) override;
    void pointer(Engine& e) override;
    void after_late_update(Engine& e) override;
    void scene_loaded(Engine& e, Scene& s) override;
    void object_destroyed(Engine& e, Object& o) override;
    void scene_unloading(Engine& e, Scene& s) override;

    // ---- queries ------------------------------------------------------------
    // Whether the pointer (PointerEvent::kMouse, a finger id, or kAnyPointer)
    // was over a UI graphic that takes hits at this frame's pointer phase.
    bool pointer_over_ui(int pointer_id = kAnyPointer) const;
    // The deepest UI object under the pointer (null: none).
    Object* hovered_object(int pointer_id = PointerEvent::kMouse) const;
    // Every UI object under a screen point, topmost first (graphics that take
    // hits, in hit order; the first one is what a press there would hit).
    std::vector<Object*> raycast(Vec2 screen);
    // Lays every canvas out now.
    void layout();

    // ---- drawing (the renderer calls these) ----------------------------------
    // Canvases in drawing order (bottom first).
    std::vector<Canvas*> canvases_in_order();
    // A canvas' triangles in its world (overlay: screen pixels), clipped, in
    // drawing order. `output_scale` is output pixels per screen pixel.
    void build_canvas(const Canvas& c, float output_scale, UiMesh& out) const;

    // ---- for components -----------------------------------------------------
    void add_canvas(Canvas* c);
    void remove_canvas(Canvas* c);
    void set_focus(InputField* f);
    InputField* focused_field() const;

private:
    struct Hit {
        Graphic* graphic = nullptr;
        UiRect clip;
        bool clipped = false;
        UiRect rect;  // the graphic's rectangle in its local plane
    };
    struct CanvasPass {
        Canvas* canvas = nullptr;
        std::vector<Hit> graphics;  // drawing order
        double key[5] = {0, 0, 0, 0, 0};
    };
    struct PointerState {
        int id = -1;
        bool touch = false;
        bool seen = false;            // still present this frame
        Vec2 pos{0, 0}, press_pos{0, 0};
        ObjRef hit;
        std::vector<ObjRef> chain;    // hit and its ancestors, deepest first
        bool down = false;
        bool click_ok = false;
        ObjRef pressed;
        Handle<ScrollView> scroll;    // the view a drag would move
        bool dragging = false;
        bool over_ui = false;
    };

    // Layout writes transforms (canvas placement, rectangles); collecting only
    // reads: it lists each canvas' graphics in drawing order with their clips,
    // and the controls, for this frame's hit tests.
    std::vector<Canvas*> root_canvases();
    void lay_out();
    void lay_out_subtree(Object& o, const UiRect& parent_rect);
    struct Controls {
        std::vector<Selectable*> selectables;
        std::vector<ScrollView*> views;
        std::vector<InputField*> fields;
    };
    void collect();
    static void collect_canvas(const Canvas& c, std::vector<Hit>& out, Controls* controls);
    static void collect_subtree(Object& o, const UiRect& parent_rect, std::vector<Hit>& out, const UiRect* clip,
                                Controls* controls);
    Object* hit_test(Vec2 screen, std::vector<Object*>* all) const;
    void update_pointer(PointerState& p, bool pressed_now, bool released_now, bool ends, double dt);
    void set_chain(PointerState& p, Object* hit);
    PointerState& state_for(int id, bool touch, bool& existed);

    std::vector<Handle<Canvas>> canvases_;
    std::vector<CanvasPass> passes_;
    Controls controls_;                     // this frame's pointer phase only
    std::vector<int> over_ui_;              // pointers over the UI at this frame's pointer phase
    bool stale_ = true;                     // passes_ may name freed objects
    std::vector<PointerState> pointers_;
    Handle<InputField> focus_;
};

// The engine's UI system (null without an engine or with systems off).
UiSystem* ui_system();
// Shorthand: is the pointer (any, by default) over the UI this frame.
bool pointer_over_ui(int pointer_id = UiSystem::kAnyPointer);

}  // namespace engine
