#pragma once
// The boxes of a level: a square box on one cell and a long box over two neighbouring cells,
// turned upright when its cells are stacked. Bullets always damage a box and break it at zero
// hit points, whatever its table value.
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/BreakableTile.h"
#include <map>
#include <memory>
#include <vector>

namespace Engine {
class Sprite;
}

namespace RunTime {

class BoxTile : public BreakableTile {
public:
    void FeedBack(FreeBackData freeBackData) override;
};

class RectangleBox : public BoxTile {
public:
    // The long and the square box sprites, whatever the tile id.
    std::shared_ptr<Engine::Sprite> RectangleSprite() const;
    std::shared_ptr<Engine::Sprite> SquareSprite() const;

protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnShow(const Framework::UserData& userData) override;

private:
    // 0: the front face; 1, 2, ...: the side faces in child order.
    std::map<int, Engine::SpriteRenderer*> _dic;
};

class SquareBox : public BoxTile {
public:
    std::shared_ptr<Engine::Sprite> Sprite() const;

protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnShow(const Framework::UserData& userData) override;

private:
    std::vector<Engine::SpriteRenderer*> _faces;
};

} // namespace RunTime
