#pragma once
// Base of every entity a level map places on the grid (floors, walls, boxes, doors, the gate,
// chests, keys, grass, guards). Showing names the entity, gives it the record's hit points,
// places it at the centre of the cells it holds and, when it blocks the way, marks those cells
// unwalkable; hiding frees them and gives the record back to the pool. That is the walkability
// contract the path search and the patrols read.
//
// Freeing a cell removes the entity's tile id from it and makes it walkable only when no other
// blocking tile still stands there; a second removal in one showing (a wall breaks, then hides)
// changes nothing.
#include "Framework/Entity/EntityLogic.h"
#include "GameMain/Scripts/Entity/EntityData/TileEntityData.h"
#include "GameMain/Scripts/Entity/IFeedBack.h"

namespace RunTime {

// The grid side of the contract, shared by every tile entity whatever its record class.
class TileGridState {
public:
    // Marks the cells unwalkable (cells outside the grid are skipped).
    static void Block(GameGrid& grid, const std::vector<GameGridPos>& cells);
    // Removes one occurrence of tileId from each cell, then sets the cell walkable unless a tile
    // whose TileInfo row blocks still stands on it.
    static void Free(GameGrid& grid, const std::vector<GameGridPos>& cells, int tileId);
    // Whether a tile id blocks the way, from its TileInfo row (false without a row).
    static bool IsBlockingTile(int tileId);
    // "[Entity -3]", placed at the centre of the cells.
    static void Place(Framework::EntityLogic& entity, const std::vector<GameGridPos>& cells);
};

template <class T> class TileEntityLogin : public Framework::EntityLogic, public IFeedBack {
    static_assert(std::is_base_of_v<TileEntityData, T>);

public:
    float CurHp = 0;

    void FeedBack(FreeBackData freeBackData) override {}
    // The record of the current showing; null when the entity was shown without one.
    T* Data() const { return _data; }

protected:
    void OnShow(const Framework::UserData& userData) override {
        Framework::EntityLogic::OnShow(userData);
        _data = userData.Get<T>();
        _tileRemoved = false;
        if (!_data) return;
        TileGridState::Place(*this, _data->HoldGrid());
        CurHp = static_cast<float>(_data->MaxHp());
        UpdateGridState();
        InitCustomData();
    }

    void OnHide(bool isShutdown, const Framework::UserData& userData) override {
        Framework::EntityLogic::OnHide(isShutdown, userData);
        if (!_data) return;
        RemoveTile();
        Framework::ReferencePool::Release(_data);
        _data = nullptr;
    }

    virtual void InitCustomData() {}

    virtual void RemoveTile() {
        if (!_data || _tileRemoved) return;
        _tileRemoved = true;
        TileGridState::Free(TileEntityData::GridMap(), _data->HoldGrid(), _data->EntityId());
    }

    virtual void UpdateGridState() {
        if (!_data || _data->CanWalk) return;
        TileGridState::Block(TileEntityData::GridMap(), _data->HoldGrid());
    }

    T* _data = nullptr;

private:
    bool _tileRemoved = false;
};

} // namespace RunTime
