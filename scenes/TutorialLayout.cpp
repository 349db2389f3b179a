#include "scenes/TutorialLayout.h"

#include "battle/BattleManager.h"
#include "content/CardBase.h"
#include "content/RelicHolder.h"
#include "content/TutorialScript.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "run/SessionManager.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneParts.h"
#include "shell/TutorialManager.h"
#include "shell/UIManager.h"

namespace Rivo
{

namespace
{

using Engine::GameObject;
using Engine::Vector2;
using namespace MenuParts;

constexpr const char *LOCK_ANIMATOR = "Animators/Tutorial Lock";
const Engine::Color SHADE{0.05f, 0.02f, 0.02f, 0.86f};
constexpr int MAP_HINT_ORDER = 90; // over the map's frame (60) and legends (80)

// A text with its key looked up, or the English text when there is no key.
void Words(GameObject &parent, const std::string &key, const std::string &english, const char *font, float size,
           Engine::Color color, Vector2 position, Vector2 area)
{
	Text(parent, "Text", key.empty() ? english : key, !key.empty(), font, size, color, position, area);
}

// A hint: the goal along the top of the screen, under the act title and clear of the player's panel
// and the battle log at the top left, and the ronin's line under it, over the enemy's side.
GameObject &Hint(GameObject &root, std::size_t index, const TutorialScript::Step &step, UIManager &hud)
{
	GameObject &hint = GameObject::Create("Hint " + std::to_string(index + 1), root);
	hint.AddComponent<Engine::RectTransform>().Stretch();
	// A little right of the centre: the battle log's top right corner reaches under the centred box.
	GameObject &goal = SceneParts::Element(hint, "Goal", {0.5f, 1}, {0.5f, 1}, {26, -100}, {860, 120});
	goal.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SceneParts::SpriteAt("Sprites/UI/Panel Sliced");
		    image.type = Engine::ImageType::Sliced;
		    image.raycastTarget = false;
	    });
	Words(goal, step.goalKey, step.goal, "heading", 30, BONE, {0, 0}, {820, 104});
	hud.tutorialTextPanels.emplace_back(goal);
	if (!step.dialogue.empty() || !step.dialogueKey.empty())
	{
		GameObject &line = SceneParts::Element(hint, "Dialogue", {0.5f, 1}, {0.5f, 1}, {330, -236}, {720, 76});
		line.AddComponent<Engine::Image>(
		    [](Engine::Image &image)
		    {
			    image.sprite = SceneParts::SpriteAt("Sprites/UI/Panel Sliced");
			    image.type = Engine::ImageType::Sliced;
			    image.color = Engine::Color(1, 1, 1, 0.85f);
			    image.raycastTarget = false;
		    });
		Words(line, step.dialogueKey, step.dialogue, "body", 26, GOLD, {0, 0}, {680, 66});
		hud.tutorialDialogPanels.emplace_back(line);
	}
	hint.SetActive(index == 0);
	return hint;
}

// The lock over the end-turn control: a sibling drawn over it that takes its taps.
Engine::Animator *EndTurnLock(UIManager &hud)
{
	Engine::Button *endTurn = hud.endTurnButton.Get();
	const Engine::RectTransform *rect =
	    endTurn ? endTurn->GetGameObject().GetComponent<Engine::RectTransform>() : nullptr;
	Engine::Transform *parent = endTurn ? endTurn->GetTransform().Parent() : nullptr;
	if (!rect || !parent)
		return nullptr;
	GameObject &holder = GameObject::Create("End Turn Lock", parent->GetGameObject());
	holder.AddComponent<Engine::RectTransform>().Set(rect->anchorMin(), rect->anchorMax(), rect->pivot(),
	                                                 rect->anchoredPosition(), rect->sizeDelta());
	GameObject &lock = GameObject::Create("Lock", holder);
	lock.AddComponent<Engine::RectTransform>().Stretch(-6, -6, -6, -6);
	lock.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SceneParts::SpriteAt("Sprites/UI/Button Sliced");
		    image.type = Engine::ImageType::Sliced;
		    image.color = Engine::Color(0.35f, 0.3f, 0.3f, 1);
		    image.raycastTarget = true;
	    });
	Picture(lock, "Padlock", SceneParts::SpriteAt("Icons/padlock"), {-100, 0}, {54, 54}, GOLD);
	Text(lock, "Text", "L_Tut_Locked", true, "heading", 26, BONE, {30, 0}, {200, 80});
	Engine::Animator &animator = holder.AddComponent<Engine::Animator>(
	    [](Engine::Animator &a) { a.controller = Engine::Resources::Load<Engine::AnimatorController>(LOCK_ANIMATOR); });
	holder.SetActive(false);
	return &animator;
}


// The act map's hint after the tutorial battle, on its own layer over the map and its legends. The
// map always takes touch, so the one hint serves both layouts; its control frees the map's input.
GameObject *MapHint(BattleManager &battle, TutorialManager &manager)
{
	GameObject *mapCanvas = battle.mapCanvas.Get();
	const Engine::Canvas *root = mapCanvas ? mapCanvas->GetComponent<Engine::Canvas>() : nullptr;
	if (!root)
		return nullptr;
	GameObject &hint = GameObject::Create("Map Hint", *mapCanvas);
	hint.AddComponent<Engine::RectTransform>().Stretch();
	hint.AddComponent<Engine::Canvas>(
	    [&](Engine::Canvas &canvas)
	    {
		    canvas.renderMode = root->renderMode;
		    canvas.renderCamera = root->renderCamera;
		    canvas.overrideSorting = true;
		    canvas.sortingOrder = MAP_HINT_ORDER;
	    });
	GameObject &cover = Cover(hint, "Cover", Engine::Color(0, 0, 0, 0.45f));
	GameObject &panel = Panel(cover, "Panel", {0, -20}, {1100, 400});
	Text(panel, "Text", "L_Tut_Map", true, "heading", 34, BONE, {0, 50}, {1000, 240});
	const Engine::Ref<GameObject> shown(hint);
	const Engine::Ref<TutorialManager> owner(manager);
	Button(panel, "Map Hint Ok", "L_Tut_MapOk", {0, -125}, {480, 96},
	       [shown, owner]
	       {
		       Engine::SetActive(shown, false);
		       if (TutorialManager *tutorial = owner.Get())
			       tutorial->SetStandby(false);
	       });
	hint.SetActive(false);
	return &hint;
}
} // namespace

TutorialManager &TutorialLayout::Build(GameObject &canvas, BattleManager &battle, UIManager &hud)
{
	const TutorialScript *script = Engine::Resources::Load<TutorialScript>(TutorialScript::PATH);

	GameObject &root = GameObject::Create("Tutorial", canvas);
	root.AddComponent<Engine::RectTransform>().Stretch();
	// The manager runs on its own object: the overlay stays hidden outside the tutorial.
	TutorialManager &manager = GameObject::Create("Tutorial Manager").AddComponent<TutorialManager>();
	manager.principalDirector = root;
	if (const RelicHolder *relic = script ? script->relic.Get() : nullptr)
		manager.tutorialRelic = Engine::Resources::Clone(*relic);
	if (Engine::Animator *lock = EndTurnLock(hud))
		manager.lockedEndTurn = *lock;

	if (script)
		for (std::size_t i = 0; i < script->steps.size(); ++i)
		{
			const TutorialScript::Step &step = script->steps[i];
			TutorialObjectives objective;
			objective.turnNumber = step.turnNumber;
			objective.turnTutorialObject = Hint(root, i, step, hud);
			for (const auto &card : step.cards)
				objective.cards.push_back(card.Get());
			for (const auto &relic : step.relics)
				objective.relics.push_back(relic.Get());
			manager.objectives.push_back(std::move(objective));
		}

	// The opening panel pauses the cards while it is up; its button resumes them.
	GameObject &welcome = Cover(root, "Welcome", Engine::Color(0, 0, 0, 0.55f));
	welcome.AddComponent<SetStandbyCaller>();
	GameObject &welcomePanel = Panel(welcome, "Panel", {0, 40}, {1100, 420});
	if (script)
		Words(welcomePanel, script->welcomeKey, script->welcome, "heading", 36, BONE, {0, 60}, {1000, 220});
	const Engine::Ref<GameObject> shownWelcome(welcome);
	const Engine::Ref<BattleManager> bound(battle);
	Button(welcomePanel, "Begin", "L_Tut_Ok", {0, -130}, {520, 100},
	       [shownWelcome, bound]
	       {
		       Engine::SetActive(shownWelcome, false);
		       if (BattleManager *bm = bound.Get())
			       bm->SetStandby(false);
	       });

	// The tutorial's settings button (the HUD doubles its size) opens the battle's settings panel,
	// whose skip button the settings show while the tutorial runs.
	const Engine::Ref<UIManager> boundHud(hud);
	Engine::Button &settings = IconButton(canvas, "Settings Tutorial", SceneParts::SpriteAt("Icons/cog"), {0, 0}, 48,
	                                      [boundHud]
	                                      {
		                                      if (UIManager *h = boundHud.Get())
		                                      {
			                                      Engine::SetActive(h->settingsPanel, true);
			                                      h->SetUI();
		                                      }
	                                      });
	settings.GetGameObject().GetComponent<Engine::RectTransform>()->Set({0, 1}, {0, 1}, {0.5f, 0.5f}, {66, -404}, {48, 48});
	settings.GetGameObject().SetActive(false);
	hud.settingsTutorial = settings.GetGameObject();

	// The end screen, over everything the tutorial shows (its settings button too): its control leads on
	// to the act screen.
	GameObject &end = Cover(canvas, "Tutorial End", SHADE);
	GameObject &endPanel = Panel(end, "Panel", {0, 0}, {1200, 560});
	Text(endPanel, "Title", "L_Tut_EndTitle", true, "title", 80, GOLD, {0, 170}, {1100, 120});
	if (script)
		Words(endPanel, script->endKey, script->end, "heading", 36, BONE, {0, 10}, {1080, 180});
	const Engine::Ref<TutorialManager> owner(manager);
	Button(endPanel, "Continue", "L_Tut_Continue", {0, -180}, {560, 100},
	       [owner]
	       {
		       if (TutorialManager *tutorial = owner.Get())
			       tutorial->ReloadActs();
	       });
	end.SetActive(false);
	manager.finalScene = end;

	if (GameObject *mapHint = MapHint(battle, manager))
	{
		manager.tutorial = *mapHint;
		manager.mobiletutorial = *mapHint;
	}

	battle.tutorialManager = manager;
	root.SetActive(false);
	return manager;
}

} // namespace Rivo
