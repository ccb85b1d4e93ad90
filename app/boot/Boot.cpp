#include "app/boot/Boot.h"

#include "Bridge/Services/DesktopServices.h"
#include "Engine/App/Application.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/Debug.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Screen.h"
#include "Engine/UI/UI.h"
#include "Framework/Base/FrameworkEntry.h"
#include "Framework/Entity/EntityComponent.h"
#include "Framework/Procedure/ProcedureComponent.h"
#include "Framework/Sound/SoundComponent.h"
#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/BuiltinData/BuiltinDataComponent.h"
#include "GameMain/Scripts/Component/CameraComponent.h"
#include "GameMain/Scripts/Component/PathRenderer.h"
#include "GameMain/Scripts/DataTable/DataTableExtension.h"
#include "GameMain/Scripts/Entity/EntityLogic/Player/PlayerTypes.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyTypes.h"
#include "GameMain/Scripts/Entity/EntityTypes.h"
#include "GameMain/Scripts/GorvGA.h"
#include "GameMain/Scripts/Procedure/LoadFailure.h"
#include "GameMain/Scripts/Procedure/ProcedureInitResources.h"
#include "GameMain/Scripts/Procedure/ProcedureLaunch.h"
#include "GameMain/Scripts/Procedure/ProcedureSplash.h"
#include "GameMain/Scripts/Procedure/ProcedureUpdatableResources.h"
#include "GameMain/Scripts/Procedure/Procedure_InitGameMode.h"
#include "GameMain/Scripts/Procedure/Procedure_LoadDataTable.h"
#include "GameMain/Scripts/Procedure/Procedure_LoadOnlyAsset.h"
#include "GameMain/Scripts/ScriptableObject/StyleAssets.h"
#include "GameMain/Scripts/UI/GameUISetup.h"
#include "GameMain/Scripts/UI/UIExtension.h"
#include "GameSDK/SDK.QuarnAds/QuarnAdsPanel.h"
#include "GameSDK/SDK.QuarnAds/QuarnAdsUtils.h"
#include "GameSDK/SDK.Runtime/SDKBoot.h"
#include "Scripts/TarvGAManager.h"
#include "Test/TestBehaviours.h"
#include "app/boot/StandInQuarnTransport.h"
#include <SDL.h>

namespace Boot {

void Start(Engine::Application& app, const BootOptions& options) {
    // Engine modules: input first (Poll phase), assets before the managers that load through
    // them, physics on the fixed steps, then the world render pass and audio.
    Engine::Input::Install();
    Engine::Assets::Install(app);
    Engine::Physics2D::Install(app);
    Engine::RenderPass::Install(app);
    Engine::AudioSystem::Install(app);
    Engine::UI::Install(app);
    Engine::UI::RegisterComponents();
    if (!app.options().safeArea.empty()) {
        if (auto area = Engine::Screen::ParseSafeArea(app.options().safeArea))
            Engine::Screen::SetSafeArea(*area);
        else
            Engine::Debug::LogWarning("--safe-area: expected x,y,w,h: " + app.options().safeArea);
    }
    // The SDK's preferences live beside the player settings, in a file of their own.
    if (!options.dataDir.empty()) Engine::PlayerPrefs::Open(options.dataDir + "/prefs.json");

    // The Java side (desktop stand-ins), then the SDK before the first scene: it needs the
    // preferences store and the Java side, and the game's data registers on its reward value.
    Bridge::Services::InstallDesktopServices(app, options.dataDir);
    SDK::Runtime::SDKBoot::BeforeFirstScene();
    TarvGAManager::CreatePersistent();
    // The native icon ad asks the offline stand-in exchange on desktop. Its panel is the SDK's
    // own overlay on a canvas of its own, at the left edge below the top bar.
    SDK::ZQuarnAds::QuarnAdsUtils::SetTransport(std::make_shared<StandInQuarnTransport>());
    SDK::ZQuarnAds::QuarnAdsPanel::CreatePersistent(app.scene());
    // The studio stub's hook (on the first frame) and the developer tools' names for templates.
    Gorv::GorvGA::InstallStartupHook(app);
    Test::TestBehaviours::RegisterComponents();

    // The framework and the game's entry on its persistent object.
    Engine::GameObject* root = Framework::FrameworkEntry::Init(app, {options.dataDir});
    root->AddComponent<RunTime::BuiltinDataComponent>();
    root->AddComponent<RunTime::PathRenderer>();
    RunTime::DataTableExtension::RegisterDataRows();
    RunTime::EntityTypes::RegisterFieldTypes();
    RunTime::EnemyTypes::RegisterEnemyTypes();
    RunTime::PlayerTypes::Register();
    RunTime::CameraComponent::Install(root);
    // The game's forms: their classes for the templates, the root canvas with the form groups,
    // the message and gem layers.
    RunTime::GameUISetup::RegisterComponents();
    if (auto* ui = Framework::FrameworkEntry::Get<Framework::UIComponent>())
        RunTime::GameUISetup::CreateUIRoot(app.scene(), *ui);
    auto* entry = app.scene().CreateGameObject("GameEntry");
    app.scene().DontDestroyOnLoad(entry);
    entry->AddComponent<RunTime::GameEntry>();
    // Looked up now as well, so services built below can reach the components before the
    // entry's first frame.
    RunTime::GameEntry::InitBuiltinComponents();
    RunTime::GameEntry::InitCustomComponents();
    RunTime::RegisterStoredAssetLoaders();
    // Form depths reach drawing through each form's own canvas.
    if (auto* ui = Framework::FrameworkEntry::Get<Framework::UIComponent>())
        ui->SetDepthApplier([](Engine::GameObject* formRoot, int order) {
            if (auto* canvas = formRoot ? formRoot->GetComponent<Engine::Canvas>() : nullptr) {
                canvas->SetOverrideSorting(true);
                canvas->SetSortingOrder(order);
            }
        });
    // The entity groups the tables name (EntityAssets, Bullet, EnemyWeapon, EnemyFOV, EnemySkin,
    // PlayerSkin) and the sound groups the launch sets up from the player's switches.
    if (auto* entity = Framework::FrameworkEntry::Get<Framework::EntityComponent>())
        for (const char* group :
             {"Player", "Camera", "Effects", "Tile", "Enemy", "EnemyPart", "Props", "Block", "Bullet"})
            entity->AddEntityGroup(group);
    if (auto* sound = Framework::FrameworkEntry::Get<Framework::SoundComponent>())
        for (auto [group, agents] : {std::pair{"Music", 2}, std::pair{"Sound", 16}, std::pair{"UISound", 4}})
            if (!sound->HasSoundGroup(group)) sound->AddSoundGroup(group, agents);
    if (options.startGameFlow) StartGameFlow(app);
}

void StartGameFlow(Engine::Application& app) {
    // A start-up failure quits the game; a windowed run shows it in a message box first (the
    // executable prints it and exits with a failure status either way).
    RunTime::LoadFailure::Reset();
    if (!app.headless())
        RunTime::LoadFailure::SetNativePresenter([&app](const std::string& message) {
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quietblade cannot start", message.c_str(),
                                     app.window());
        });
    else
        RunTime::LoadFailure::SetNativePresenter(nullptr);
    RunTime::UIExtension::SetNativeDialogQuery([] {
        auto* procedures = Framework::FrameworkEntry::Get<Framework::ProcedureComponent>();
        auto* current =
            procedures ? dynamic_cast<RunTime::ProcedureBase*>(procedures->CurrentProcedure()) : nullptr;
        return current && current->UseNativeDialog();
    });

    // The procedure chain, entered at the launch.
    if (auto* procedures = Framework::FrameworkEntry::Get<Framework::ProcedureComponent>()) {
        std::vector<std::unique_ptr<Framework::ProcedureBase>> list;
        list.push_back(std::make_unique<RunTime::ProcedureLaunch>());
        list.push_back(std::make_unique<RunTime::ProcedureSplash>());
        list.push_back(std::make_unique<RunTime::ProcedureInitResources>());
        list.push_back(std::make_unique<RunTime::ProcedureCheckVersion>());
        list.push_back(std::make_unique<RunTime::ProcedureUpdateVersion>());
        list.push_back(std::make_unique<RunTime::ProcedureVerifyResources>());
        list.push_back(std::make_unique<RunTime::ProcedureCheckResources>());
        list.push_back(std::make_unique<RunTime::ProcedureUpdateResources>());
        list.push_back(std::make_unique<RunTime::Procedure_LoadDataTable>());
        list.push_back(std::make_unique<RunTime::Procedure_LoadOnlyAsset>());
        list.push_back(std::make_unique<RunTime::Procedure_InitGameMode>());
        procedures->Initialize(std::move(list));
        procedures->StartProcedure<RunTime::ProcedureLaunch>();
    }
}

} // namespace Boot
