#pragma once
// A scene: the objects of one scene file under a hidden root.
#include <memory>
#include <string>

#include "engine/core/object.hpp"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name = "");
    ~Scene();

    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    const std::string& file() const { return file_; }
    void set_file(std::string f) { file_ = std::move(f); }

    // The hidden root; its children are the scene's root objects.
    Object& root() { return *root_; }
    const Object& root() const { return *root_; }
    size_t root_count() const { return root_->child_count(); }
    Object* root_object(size_t i) const { return root_->child(i); }
    // By path from the scene root ("Canvas/scalovacka/eaten_txt"), inactive included.
    Object* find(std::string_view path) const { return root_->find(path); }

private:
    std::string name_;
    std::string file_;
    std::unique_ptr<Object> root_;
};

}  // namespace engine
