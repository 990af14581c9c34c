#pragma once
// Named references to assets (sprites, sounds, animation clips, materials,
// textures, fonts). The core keeps only the name; the subsystem that owns the
// kind resolves it on first use and may cache what it found in `cache`.
#include <memory>
#include <string>

namespace engine {

template <class Kind>
struct AssetRef {
    std::string name;
    mutable std::shared_ptr<void> cache;  // owned by the resolving subsystem

    AssetRef() = default;
    AssetRef(std::string n) : name(std::move(n)) {}
    AssetRef(const char* n) : name(n) {}
    bool empty() const { return name.empty(); }
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const AssetRef& o) const { return name == o.name; }
    AssetRef& operator=(std::string n) { name = std::move(n); cache.reset(); return *this; }
};

struct SpriteKind { static constexpr const char* kind = "sprite"; };
struct SoundKind { static constexpr const char* kind = "sound"; };
struct ClipKind { static constexpr const char* kind = "clip"; };
struct MaterialKind { static constexpr const char* kind = "material"; };
struct TextureKind { static constexpr const char* kind = "texture"; };
struct ControllerKind { static constexpr const char* kind = "controller"; };
struct FontKind { static constexpr const char* kind = "font"; };

using SpriteRef = AssetRef<SpriteKind>;
using SoundRef = AssetRef<SoundKind>;
using ClipRef = AssetRef<ClipKind>;
using MaterialRef = AssetRef<MaterialKind>;
using TextureRef = AssetRef<TextureKind>;
using ControllerRef = AssetRef<ControllerKind>;
using FontRef = AssetRef<FontKind>;

}  // namespace engine
