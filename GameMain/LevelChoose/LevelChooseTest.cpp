/*
 * Fills the tool's fields from template JSON, turning asset paths into loaded objects; when the
 * level or style key is absent, that pointer keeps its value.
 */
#include "GameMain/LevelChoose/LevelChooseTest.h"

#include "Engine/Render/RenderJson.h"
#include "Test/TestAssets.h"
#include <nlohmann/json.hpp>

namespace RunTime {

void LevelChooseTest::Deserialize(const nlohmann::json& f) {
    Engine::RenderJson::Read(f, "isUseLevelChooseTest", isUseLevelChooseTest);
    if (auto it = f.find("levelData"); it != f.end()) levelData = Test::LoadLevelMap(it->get<std::string>());
    if (auto it = f.find("style"); it != f.end()) style = Test::LoadStyle(it->get<std::string>());
}

} // namespace RunTime
