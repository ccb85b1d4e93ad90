/*
 * Finds the face renderers once in OnInit and gives them sprites at each showing, so a pooled box
 * takes the current style. Both boxes call the base first and leave the faces alone when there is
 * no record. The long box also turns itself to match its cells.
 */
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/RectangleBox.h"

#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "GameMain/Scripts/Definition/EntityType.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/TileSprites.h"

namespace RunTime {

namespace {
constexpr int SideFaceCount = 4;
}

void BoxTile::FeedBack(FreeBackData freeBackData) {
    TakeBulletHit(freeBackData, {1501, 1502, 1503});
}

std::shared_ptr<Engine::Sprite> RectangleBox::RectangleSprite() const {
    return TileSprites::Entity(static_cast<int>(EntityType::RectangleBox), 0);
}

std::shared_ptr<Engine::Sprite> RectangleBox::SquareSprite() const {
    return TileSprites::Entity(static_cast<int>(EntityType::SquareBox), 0);
}

void RectangleBox::OnInit(const Framework::UserData& userData) {
    BoxTile::OnInit(userData);
    // Side faces get keys from 1 up, so four of them fill 1 to 4. A missing face reads as null in
    // OnShow and is skipped.
    _dic.clear();
    _dic[0] = TileSprites::RendererOf(transform(), "Front Face");
    auto sides = ChildRenderers("Side Face", SideFaceCount);
    for (std::size_t i = 0; i < sides.size(); ++i)
        _dic[static_cast<int>(i) + 1] = sides[i];
}

void RectangleBox::OnShow(const Framework::UserData& userData) {
    BoxTile::OnShow(userData);
    if (!_data) return;
    // Faces 0, 1 and 3 are long, 2 and 4 the square ends; each face asks the style anew.
    for (int key = 0; key <= SideFaceCount; ++key)
        if (auto* r = _dic[key]) r->SetSprite(key == 2 || key == 4 ? SquareSprite() : RectangleSprite());
    const auto& cells = _data->HoldGrid();
    // Cells (4,2) and (4,3) share x, so the box turns 90 degrees; (4,2) and (5,2) leave it flat,
    // as does a single cell.
    bool upright = cells.size() >= 2 && cells[0].x == cells[1].x;
    transform()->SetLocalEulerAngles({0, 0, upright ? 90.0f : 0.0f});
    // The offset is local to the turned box: after 90 degrees, (-2, 0) points down the parent's y
    // axis. The flat case writes zero to undo an earlier upright showing.
    if (Engine::Transform* shadow = transform()->Find("Shadow"))
        shadow->SetLocalPosition(upright ? Engine::Vector3(-2, 0, 0) : Engine::Vector3(0, 0, 0));
}

std::shared_ptr<Engine::Sprite> SquareBox::Sprite() const {
    return TileSprites::Entity(_data, 0);
}

void SquareBox::OnInit(const Framework::UserData& userData) {
    BoxTile::OnInit(userData);
    _faces.clear();
    // A missing front is left out, because OnShow uses the stored faces without a null test.
    if (auto* front = TileSprites::RendererOf(transform(), "Front Face")) _faces.push_back(front);
    for (auto* r : RenderersUnder("Side Face"))
        _faces.push_back(r);
}

void SquareBox::OnShow(const Framework::UserData& userData) {
    BoxTile::OnShow(userData);
    if (!_data) return;
    for (auto* face : _faces)
        face->SetSprite(Sprite());
}

} // namespace RunTime
