#include "scenes/RunScenes.h"

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "run/SessionManager.h"
#include "scenes/ForestScene1.h"
#include "scenes/MapCopyScene.h"
#include "scenes/RewardsPlaceholder.h"
#include "scenes/StandInPanel.h"

#include <algorithm>
#include <string>

namespace Rivo
{

namespace
{

using Choice = StandInPanel::Choice;

constexpr const char *BATTLE_SCENE = "Forest Scene 1";
constexpr int REGIONS = 4;
constexpr int CASTLE = 5;

const char *CharacterName(int character)
{
	return character == 2 ? "The Huntress" : "The Accursed";
}

// The loading screen of the act screen: after its wait it adds the battle scene and, once that is
// loaded, removes the act screen and the title.
class LoadingHandOver : public Engine::Component
{
public:
	// Starts the hand-over; the screen says so and takes no second choice.
	void Begin()
	{
		begun = true;
		for (Engine::Button *button : GetGameObject().GetComponentsInChildren<Engine::Button>())
			button->GetGameObject().SetActive(false);
		const std::vector<Engine::Text *> texts = GetGameObject().GetComponentsInChildren<Engine::Text>();
		if (!texts.empty())
			texts.back()->SetText("The road opens...");
		StartRoutine(HandOver());
	}
	bool begun = false;

private:
	Engine::Routine HandOver()
	{
		co_await Engine::Wait(RunScenes::LOADING_SECONDS);
		co_await Engine::SceneManager::LoadSceneAsync(BATTLE_SCENE, Engine::LoadSceneMode::Additive);
		Engine::SceneManager::UnloadSceneAsync("Main");
		Engine::SceneManager::UnloadSceneAsync("Acts");
	}
};

void NewRun(int character)
{
	SessionManager &run = SessionManager::singleton();
	// A new game replaces the saved run; the title's own flow adds its predicted souls first.
	if (run.gameSaved)
		run.AbandonGame(nullptr);
	run.RestartGame();
	run.selectedCharacter = character;
	// The tutorial battle belongs to the title's first launch; the stand-in goes straight to the acts.
	run.loadTutorial = false;
	run.loadTutorial2 = false;
	run.SetDeck();
	Engine::SceneManager::LoadSceneAsync("Acts", Engine::LoadSceneMode::Single);
}

void BuildMain()
{
	SessionManager &run = SessionManager::singleton();
	std::vector<std::string> lines = {"A roguelike of cards in feudal Japan"};
	std::vector<Choice> choices;
	if (run.gameSaved)
	{
		lines.push_back(std::string("Saved run: ") + CharacterName(run.savedCharacter ? run.savedCharacter : 1) +
		                (run.bossCheckPoint ? ", between acts" : ", on the map"));
		choices.push_back({"CONTINUE", [] { SessionManager::singleton().Continue(); }});
	}
	lines.push_back("Souls: " + std::to_string(run.collectedSouls));
	choices.push_back({"NEW RUN: THE ACCURSED", [] { NewRun(1); }});
	choices.push_back({"NEW RUN: THE HUNTRESS", [] { NewRun(2); }});
	choices.push_back({"QUIT", [] { SessionManager::singleton().QuitGame(); }});
	StandInPanel::Build("Title", "RIVO", lines, choices);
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
	const Choice enter = {"ENTER " + name, [act, name]
	                      {
		                      LoadingHandOver *loading = Engine::GameObject::FindFirst<LoadingHandOver>();
		                      if (!loading || loading->begun)
			                      return;
		                      SessionManager &session = SessionManager::singleton();
		                      session.LoadAct(act);
		                      session.actName = name;
		                      loading->Begin();
	                      }};
	StandInPanel::Build("Acts", "CHOOSE YOUR ROAD", lines, {enter}).AddComponent<LoadingHandOver>();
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
	Engine::SceneManager::RegisterScene("Main", &BuildMain);
	Engine::SceneManager::RegisterScene("Acts", &BuildActs);
	ForestScene1::Register();
	MapCopyScene::Register();
	RewardsPlaceholder::Register();
	BuildLeadBack("shop", "THE MERCHANT", "LEAVE", [] { SessionManager::singleton().UnloadShop(); });
	BuildLeadBack("SpecialNode", "A STRANGE PLACE", "CONTINUE",
	              []
	              {
		              Engine::SceneManager::UnloadSceneAsync("SpecialNode");
		              SessionManager::singleton().ActivateMap();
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
