#pragma once
// Sprite look-ups shared by the scenery tiles: the level style asked anew at every call (a style
// may pick at random), and renderers of named template children.
#include <memory>
#include <string>

namespace Engine {
class Sprite;
class SpriteRenderer;
class Transform;
} // namespace Engine

namespace RunTime {

class TileEntityData;

class TileSprites {
public:
    // The style's sprite for the record's tile id and face index; null without a style or record.
    static std::shared_ptr<Engine::Sprite> Entity(const TileEntityData* data, int index);
    static std::shared_ptr<Engine::Sprite> Entity(int tileId, int index);
    // The sprite renderer of the child at path, or null.
    static Engine::SpriteRenderer* RendererOf(Engine::Transform* root, const std::string& path);
};

} // namespace RunTime
