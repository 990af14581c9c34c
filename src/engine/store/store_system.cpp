/*
 * Ties one key-value store to the engine's life: init opens it, and pausing, quitting and shutdown
 * commit it, where a commit with no changes writes nothing.
 */
#include "engine/store/store_system.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace engine {

ENGINE_SYSTEM(StoreSystem)

void StoreSystem::init(Engine& e) { store_ = std::make_unique<KeyValueStore>(e.config().data_dir); }

void StoreSystem::shutdown(Engine&) { store_->commit(); }

void StoreSystem::application_pause(Engine&, bool paused) {
    if (paused) store_->commit();
}

void StoreSystem::application_quit(Engine&) { store_->commit(); }

KeyValueStore& store() {
    if (Engine* e = Engine::current())
        if (auto* s = e->system<StoreSystem>()) return s->store();
    // Being static, it is shared by all calls that find no engine store.
    static KeyValueStore stand_in;
    static bool told = false;
    if (!told) {
        told = true;
        log::error("store: no engine with a store is running; values are kept in memory only");
    }
    return stand_in;
}

}  // namespace engine
