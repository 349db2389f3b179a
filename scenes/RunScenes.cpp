/*
 * Registers the scenes of a run in one call by passing the request on to each scene class in turn.
 * The run loads its scenes by name, so this has to come before the first such load.
 */
#include "scenes/RunScenes.h"

#include "battle/BattleManager.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "run/SessionManager.h"
#include "shell/InitSceneHook.h"
#include "scenes/ActsScene.h"
#include "scenes/BattleLogScene.h"
#include "scenes/ForestScene1.h"
#include "scenes/MainScene.h"
#include "scenes/MapCopyScene.h"
#include "scenes/RewardsScene.h"
#include "scenes/ShopScene.h"
#include "scenes/SpecialNodeScene.h"
#include "scenes/VictoryScene.h"
#include "scenes/UpgradesScene.h"

#include <algorithm>
#include <memory>
#include <string>

namespace Rivo
{

void RunScenes::Register()
{
	// The boot hook goes first, then the scenes; a new scene class needs its own line here.
	InitSceneHook::Register();
	MainScene::Register();
	ActsScene::Register();
	ForestScene1::Register();
	MapCopyScene::Register();
	RewardsScene::Register();
	SpecialNodeScene::Register();
	ShopScene::Register();
	UpgradesScene::Register();
	BattleLogScene::Register();
	VictoryScene::Register();
}

} // namespace Rivo
