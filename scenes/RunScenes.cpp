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
#include "scenes/ForestScene1.h"
#include "scenes/LoadingScreenLayout.h"
#include "scenes/MainScene.h"
#include "scenes/MapCopyScene.h"
#include "scenes/RewardsScene.h"
#include "scenes/SpecialNodeScene.h"
#include "scenes/StandInPanel.h"

#include <algorithm>
#include <memory>
#include <string>

namespace Rivo
{

namespace
{

using Choice = StandInPanel::Choice;

constexpr int REGIONS = 4;
constexpr int CASTLE = 5;

const char *CharacterName(int character)
{
	return character == 2 ? "The Huntress" : "The Accursed";
}

void BuildActs()
{
	SessionManager &run = SessionManager::singleton();
	const int act = RunScenes::NextOpenAct();
	const std::string name = act >= 1 && act <= static_cast<int>(run.actsNames.size())
	                             ? run.actsNames[static_cast<std::size_t>(act - 1)]
	                             : std::string();
	// What the run carries into the next act, so a continued run can be told from a new one.
	const int maxHealth = run.playerMaxHealth > 0 ? run.playerMaxHealth : run.playerHealth;
	const std::string deck = run.sessionDeck.empty() ? "the starting deck" : std::to_string(run.sessionDeck.size()) + " cards";
	const std::vector<std::string> lines = {
	    std::string(CharacterName(run.selectedCharacter)) + ", act step " + std::to_string(run.currentLevel) + " of 5",
	    "Health " + std::to_string(run.playerHealth) + "/" + std::to_string(maxHealth) + "    Gold " +
	        std::to_string(run.playerGold) + "    Deck: " + deck,
	    "Slain: " + std::to_string(run.enemiesSlain) + " common, " + std::to_string(run.elitesSlain) + " elite, " +
	        std::to_string(run.bossesSlain) + " boss    Nodes " + std::to_string(run.completeNodes) +
	        "    Acts complete " + std::to_string(run.completeActs.size()),
	    ""};
	// The loading screen takes the run into the battle scene once it is shown.
	auto loading = std::make_shared<Engine::Ref<Engine::GameObject>>();
	const Choice enter = {"ENTER " + name, [act, name, loading]
	                      {
		                      if (!loading->Get() || loading->Get()->activeSelf())
			                      return;
		                      SessionManager &session = SessionManager::singleton();
		                      session.LoadAct(act);
		                      session.actName = name;
		                      Engine::SetActive(*loading, true);
	                      }};
	Engine::GameObject &screen = StandInPanel::Build("Acts", "CHOOSE YOUR ROAD", lines, {enter});
	const LoadingScreenLayout::Parts parts = LoadingScreenLayout::Build(screen);
	const std::size_t shown = static_cast<std::size_t>(run.selectedCharacter == 2 ? 1 : 0);
	if (shown < parts.characters.size())
		parts.characters[shown]->SetActive(true);
	*loading = *parts.screen;
}

void BuildVictory()
{
	SessionManager &run = SessionManager::singleton();
	StandInPanel::Build("Victory", "VICTORY",
	                    {"Zevozeze Razado has fallen", "Corruption unlocked: " + std::to_string(run.difficultyLevel)},
	                    {{"BACK TO THE TITLE", []
	                      {
		                      SessionManager &session = SessionManager::singleton();
		                      session.RestartGame();
		                      session.BackToMain();
	                      }},
	                     {"CREDITS", [] { Engine::SceneManager::LoadSceneAsync("Credits"); }}});
}

void BuildCredits()
{
	StandInPanel::Build("Credits", "CREDITS",
	                    {"Rivo", "Icons by Lorc, Delapouite and the other authors of game-icons.net (CC BY 3.0)"},
	                    {{"BACK TO THE TITLE", [] { SessionManager::singleton().BackToMain(); }}});
}

// A node or title screen that is not built yet: it only leads back.
void BuildLeadBack(const char *scene, const char *title, const char *label, std::function<void()> leave)
{
	Engine::SceneManager::RegisterScene(scene,
	                                    [scene, title, label, leave]
	                                    {
		                                    Engine::Debug::Log(std::string("Stand-in scene \"") + scene + "\"");
		                                    StandInPanel::Build(scene, title, {}, {{label, leave}}, 600);
	                                    });
}

} // namespace

void RunScenes::Register()
{
	InitSceneHook::Register();
	MainScene::Register();
	Engine::SceneManager::RegisterScene("Acts", &BuildActs);
	ForestScene1::Register();
	MapCopyScene::Register();
	RewardsScene::Register();
	SpecialNodeScene::Register();
	BuildLeadBack("shop", "THE MERCHANT", "LEAVE",
	              []
	              {
		              // The merchant's scenery goes with the shop.
		              if (BattleManager *bm = BattleManager::singleton.Get())
			              Engine::SetActive(bm->Merchant, false);
		              SessionManager::singleton().UnloadShop();
	              });
	BuildLeadBack("Upgrades", "SOUL STORE", "CLOSE",
	              []
	              {
		              SessionManager::singleton().SaveImprovementData();
		              Engine::SceneManager::UnloadSceneAsync("Upgrades");
	              });
	BuildLeadBack("Battle log", "BATTLE LOG", "CLOSE", [] { Engine::SceneManager::UnloadSceneAsync("Battle log"); });
	Engine::SceneManager::RegisterScene("Victory", &BuildVictory);
	Engine::SceneManager::RegisterScene("Credits", &BuildCredits);
}

int RunScenes::NextOpenAct()
{
	const std::vector<int> &done = SessionManager::singleton().completeActs;
	for (int act = 1; act <= REGIONS; ++act)
		if (std::find(done.begin(), done.end(), act) == done.end())
			return act;
	return CASTLE;
}

} // namespace Rivo
