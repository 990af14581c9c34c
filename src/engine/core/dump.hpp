#pragma once
// The state dump: the scene name, frame count, game time, every object with
// its transform and every component's registered fields, and the registered
// statics, with a state_hash over all of it (FNV-1a 64 of the canonical text).
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;

nlohmann::json dump_state(Engine& e);
uint64_t state_hash(const nlohmann::json& state_without_hash);
// dump_state plus "state_hash" (hex string).
nlohmann::json dump_with_hash(Engine& e);

}  // namespace engine
