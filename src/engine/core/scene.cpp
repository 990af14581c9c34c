/*
 * Builds the scene's root object, links it to the scene and marks it active.
 */
#include "engine/core/scene.hpp"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)), root_(std::make_unique<Object>("<scene>")) {
    root_->is_scene_root_ = true;
    root_->scene_ = this;
    root_->active_in_hierarchy_ = true;
}

Scene::~Scene() = default;

}  // namespace engine
