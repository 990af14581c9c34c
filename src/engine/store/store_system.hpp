#pragma once
// The engine's key-value store (key_value_store.hpp), opened in the data dir
// when the engine starts. It commits on its own when the application pauses
// (loses focus, is minimised), when it quits (after the components'
// on_application_quit) and when the engine shuts down; game code commits
// whenever a saved value must not be lost to a crash. A second run on the
// same data dir gets a read-only store, and a commit that fails says so in
// saving(): the menu tells the player.
#include <memory>

#include "engine/core/system.hpp"
#include "engine/store/key_value_store.hpp"

namespace engine {

class StoreSystem : public System {
public:
    const char* name() const override { return "store"; }
    void init(Engine& e) override;
    void shutdown(Engine& e) override;
    void application_pause(Engine& e, bool paused) override;
    void application_quit(Engine& e) override;

    KeyValueStore& store() { return *store_; }

private:
    std::unique_ptr<KeyValueStore> store_ = std::make_unique<KeyValueStore>();
};

// The running engine's store. Without an engine (or one without systems) a
// store kept in memory stands in, and an error says so once.
KeyValueStore& store();

}  // namespace engine
