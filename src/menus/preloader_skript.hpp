#pragma once
// The loading scene "_scene_medzi": every change between the menu and a level,
// and every restart, passes through it. It shows a bar while the scene named
// by `_menu::scena_po_medziscene` loads in the background, and lets that scene
// in once the bar is full and the load is ready.
//
// The bar first only pretends (0.5 a second) up to `akoze_nahrava_do`; then
// the real load starts and the bar follows whichever of the pretended and the
// real progress is slower. So it is full no sooner than 2 s after the loading
// scene began, however fast the load. The bar counts real (unscaled) time: a
// time scale left over by the scene before cannot rush it or freeze it.
//
// A scene the build does not have (such as "chyba", asked for after the store
// was erased) brings the menu instead; so does a scene whose file fails to load.
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Image;
class SceneLoad;
}  // namespace engine

class preloader_skript : public engine::Component {
public:
    float akoze_nahrava_do = 0.2f;     // the bar only pretends up to this fill; then the real load starts
    bool spustene = false;             // the real load has been started
    engine::Handle<engine::Image> bar; // "Canvas/bar", drawn by its fill amount 0..1
    float progress_fake = 0;           // pretended progress, 0.5 a second
    float progress = 0;                // real progress of the load, 0..1
    float progress_zobrazeny = 0;      // what the bar shows

    // Back to the system cursor and full volume (a level mutes before it
    // leaves); nothing of the scene before keeps running.
    void start() override;
    // The bar, the start of the real load, and the hand-over once both are done.
    void update() override;

    // The scene that a request for `scena` brings: itself when the build has
    // it (a name or a scene file), else the menu.
    static std::string ciel(const std::string& scena);

    // The last part of leaving a scene, once its cover is fully in. With no
    // loading scene in the build (`priamo`) the next scene `ciel` is read
    // here, as the loading scene would, and comes at the end of this frame,
    // so a replayed run changes scene on the same frame every time (`ciel`
    // is cleared). Otherwise the loading scene `ao`, loading in the
    // background, is let in once ready; a failed load is logged and dropped.
    static void pusti_dalej(bool priamo, std::string& ciel, std::shared_ptr<engine::SceneLoad>& ao);

private:
    // Starts loading `scena` in the background one frame from now, activation held back.
    void AsynchronousLoad(const std::string& scena);
    void nastav_bezca(float naplnenie);

    std::shared_ptr<engine::SceneLoad> ao_;
    std::string ciel_;          // what is being loaded
    engine::ObjRef bezec_;      // the rex running along the bar ("Canvas/bar_rex"), if the scene has one
    double cas_behu_ = 0;       // its stride clock, unscaled seconds
};
