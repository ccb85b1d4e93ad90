/*
 * Ties component classes to the strings that scene templates use for them, in the engine's
 * component registry. Boot::Start calls it before it creates the framework root and before the
 * procedure chain starts, so the names are known to whatever those load.
 */
#include "Test/TestBehaviours.h"

#include "Engine/Assets/Template.h"
#include "GameMain/LevelChoose/LevelChooseTest.h"
#include "Scripts/Common/HideBornMesh.h"
#include "Scripts/Common/HideTriggerMesh.h"
#include "Scripts/Common/JsonFileLoader.h"
#include "Scripts/Common/Loading.h"
#include "Scripts/Common/ScaleShake.h"
#include "Test/AnimatorTest.h"
#include "Test/CatmullRomSpline.h"
#include "Test/GCTest.h"
#include "Test/MeshDraw.h"
#include "Test/MoveTest.h"
#include "Test/PathBuild.h"
#include "Test/RotationTest.h"
#include "Test/TestMono.h"

namespace Test {

void TestBehaviours::RegisterComponents() {
    using Engine::ComponentRegistry;
    // The string, not the C++ name, is what a template has to match: a class can be renamed
    // freely, but changing its string breaks the templates that carry it.
    ComponentRegistry::Register<RotationTest>("RotationTest");
    ComponentRegistry::Register<AnimatorTest>("AnimatorTest");
    ComponentRegistry::Register<CatmullRomSpline>("CatmullRomSpline");
    ComponentRegistry::Register<GCTest>("GCTest");
    ComponentRegistry::Register<MeshDraw>("MeshDraw");
    ComponentRegistry::Register<MoveTest>("MoveTest");
    ComponentRegistry::Register<PathBuild>("PathBuild");
    ComponentRegistry::Register<TestMono>("TestMono");
    // The string leaves out the namespace, so classes from different namespaces share one flat set
    // of names.
    ComponentRegistry::Register<RunTime::LevelChooseTest>("LevelChooseTest");
    ComponentRegistry::Register<JsonFileLoader>("JsonFileLoader");
    ComponentRegistry::Register<Loading>("Loading");
    ComponentRegistry::Register<HideBornMesh>("HideBornMesh");
    ComponentRegistry::Register<HideTriggerMesh>("HideTriggerMesh");
    ComponentRegistry::Register<ScaleShake>("ScaleShake");
}

} // namespace Test
