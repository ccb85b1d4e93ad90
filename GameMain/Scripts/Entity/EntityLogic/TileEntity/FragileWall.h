#pragma once
// The walls of a level. A wall draws its front and side faces from the style and an outline
// against its neighbours: an edge on each side without a wall, a corner where two sides meet
// outside, and an inner corner where two walled sides meet around an open diagonal. The outline is
// worked out once per showing. FragileWall and SturdyWall behave alike and differ only in their
// tile data: a wall with hit points -1 ignores every hit.
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/BreakableTile.h"
#include <map>
#include <memory>
#include <vector>

namespace Engine {
class Sprite;
}

namespace RunTime {

class WallTile : public BreakableTile {
public:
    std::shared_ptr<Engine::Sprite> FrontFace() const;
    std::shared_ptr<Engine::Sprite> SideFace() const;
    std::shared_ptr<Engine::Sprite> Corner() const;
    std::shared_ptr<Engine::Sprite> Edge() const;
    // Whether the cell at the wall's first cell plus offset lies in the grid and holds a wall.
    bool HasWall(const GameGridPos& offset) const;

    void FeedBack(FreeBackData freeBackData) override;

protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnShow(const Framework::UserData& userData) override;

private:
    std::vector<Engine::SpriteRenderer*> _faces;
    // 0-3: the edges up, right, down, left; 4-7: the corners between them.
    std::map<int, Engine::SpriteRenderer*> _borderDic;
};

class FragileWall : public WallTile {};

class SturdyWall : public WallTile {};

} // namespace RunTime
