/*
 * Draws a wall's faces and its outline, and passes bullet hits on. OnInit collects the renderers
 * once; OnShow then sets their sprites from the style and asks HasWall about the neighbouring
 * cells to decide which edges and corners are visible. The outline depends on the grid as it is at
 * that moment and does not follow later changes. The border children must stand in a fixed order,
 * four edges before four corners, because they are addressed by index.
 */
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/FragileWall.h"

#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/TileSprites.h"
#include "GameMain/Scripts/ScriptableObject/StyleAssets.h"
#include <stdexcept>

namespace RunTime {

namespace {
constexpr int EdgeCount = 4;
constexpr int BorderCount = 8;
// The edges take indices 0 to 3 and the corners 4 to 7.
constexpr int FirstWallId = 200;
constexpr int LastWallId = 299;
} // namespace

std::shared_ptr<Engine::Sprite> WallTile::FrontFace() const {
    return TileSprites::Entity(_data, 0);
}

std::shared_ptr<Engine::Sprite> WallTile::SideFace() const {
    return TileSprites::Entity(_data, 1);
}

std::shared_ptr<Engine::Sprite> WallTile::Corner() const {
    StyleBase* style = TileEntityData::Style();
    return style ? style->GetCornerSprite() : nullptr;
}

std::shared_ptr<Engine::Sprite> WallTile::Edge() const {
    StyleBase* style = TileEntityData::Style();
    return style ? style->GetEdgeSprite() : nullptr;
}

// Looks for a tile id from 200 to 299 among those listed in the neighbouring cell. A cell outside
// the grid counts as open, so a wall at the rim of the level gets an outline there.
bool WallTile::HasWall(const GameGridPos& offset) const {
    if (!_data || _data->HoldGrid().empty()) return false;
    const GameGrid& grid = TileEntityData::GridMap();
    GameGridPos p(_data->HoldGrid()[0].x + offset.x, _data->HoldGrid()[0].y + offset.y);
    if (!grid.Contains(p.x, p.y)) return false;
    for (int id : grid.At(p.x, p.y).TileIdList)
        if (id >= FirstWallId && id <= LastWallId) return true;
    return false;
}

void WallTile::OnInit(const Framework::UserData& userData) {
    BreakableTile::OnInit(userData);
    _faces.clear();
    if (auto* front = TileSprites::RendererOf(transform(), "Front Face")) _faces.push_back(front);
    for (auto* r : RenderersUnder("Side Face"))
        _faces.push_back(r);
    _borderDic.clear();
    if (Engine::Transform* border = transform()->Find("Border"))
        for (int i = 0; i < border->childCount(); ++i)
            _borderDic[i] = border->GetChild(i)->gameObject()->GetComponent<Engine::SpriteRenderer>();
}

void WallTile::OnShow(const Framework::UserData& userData) {
    BreakableTile::OnShow(userData);
    if (!_data) return;
    for (auto* face : _faces)
        face->SetSprite(face->name() == "Front Face" ? FrontFace() : SideFace());
    // Keys run from 0 without gaps, so a size of 8 guarantees that key 7 exists before at() reads
    // it.
    if (_borderDic.size() < BorderCount || !_borderDic.at(BorderCount - 1))
        throw std::runtime_error("wall template: 'Border' needs 8 children with sprite renderers");
    for (int i = 0; i < BorderCount; ++i)
        _borderDic[i]->SetSprite(i < EdgeCount ? Edge() : Corner());

    bool wall[EdgeCount];
    for (int i = 0; i < EdgeCount; ++i) {
        wall[i] = HasWall(Constant::Setting::FourWayArray[static_cast<std::size_t>(i)]);
        _borderDic[i]->gameObject()->SetActive(!wall[i]);
    }
    // Corner i lies between side i and the next one clockwise; the modulo pairs the last side with
    // the first.
    for (int i = 0; i < EdgeCount; ++i) {
        Engine::GameObject* corner = _borderDic[EdgeCount + i]->gameObject();
        float angle = 270.0f - 90.0f * static_cast<float>(i);
        bool a = wall[i], b = wall[(i + 1) % EdgeCount];
        // With just one of the two sides walled, the outline runs straight on and needs no corner.
        if (a != b) {
            corner->SetActive(false);
        } else if (!a) {
            corner->SetActive(true);
            // An outer corner turns by a quarter per step: 270 degrees for i = 0, then 180, 90 and
            // 0.
            corner->transform()->SetEulerAngles({0, 0, angle});
        } else if (HasWall(Constant::Setting::FourAngleArray[static_cast<std::size_t>(i)])) {
            // Both sides and the diagonal are walls, so this spot is inside a solid block and has
            // no outline.
            corner->SetActive(false);
        } else {
            corner->SetActive(true);
            // An inner corner is the same sprite turned half round, so i = 0 gives 450 degrees,
            // which is 90.
            corner->transform()->SetEulerAngles({0, 0, angle + 180.0f});
        }
    }
}

void WallTile::FeedBack(FreeBackData freeBackData) {
    // A wall that cannot be destroyed takes no hits at all.
    if (CurHp == -1.0f) return;
    TakeBulletHit(freeBackData, {1701, 1702});
}

} // namespace RunTime
