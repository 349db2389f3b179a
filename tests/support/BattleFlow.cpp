/*
 * Builds by hand the scene objects a headless battle needs and lets tests fill in the run's deck
 * and the enemies from JSON. Both constructors end in Build, which wires anchors, card template
 * and HUD controls into the manager and HUD that the HeadlessBattle member owns or reaches.
 * SetDeck and SetBattle then write to the SessionManager singleton, so they belong before the act
 * is started. Banner and EndTurnInteractable read back the same objects Build handed to the HUD.
 */
#include "support/BattleFlow.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "content/BattleHolder.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "run/SessionManager.h"
#include "scenes/BattleCardTemplate.h"
#include "shell/UIManager.h"

namespace Rivo::Testing
{

BattleFlow::BattleFlow() : BattleFlow(HeadlessBattle::Options()) {}

BattleFlow::BattleFlow(const HeadlessBattle::Options &options) : headless(options)
{
	// Build works through the headless member, so it can run only once that member has been
	// constructed.
	Build();
}

void BattleFlow::Build()
{
	BattleManager &bm = headless.Battle();
	deckSpawn = &Engine::GameObject::Create("Deck Spawn");
	deckSpawn->GetTransform().SetPosition({-12, -6, 0});
	discardPos = &Engine::GameObject::Create("Discard Position");
	discardPos->GetTransform().SetPosition({12, -6, 0});
	handAnchor = &Engine::GameObject::Create("Hand Anchor");
	handAnchor->GetTransform().SetPosition({0, -5, 0});
	bm.deckSpawn = deckSpawn->GetTransform();
	bm.discardPos = discardPos->GetTransform();
	bm.init = handAnchor->GetTransform();
	bm.deckCardTemplate = BattleCardTemplate::Get();
	// The normal speed mode's wait after each enemy action, as the scene's first run sets it.
	bm.enemyAttacksDelay = bm.timeBetweenEnemyAttacks;

	Engine::GameObject &canvas = Engine::GameObject::Create("Canvas");
	canvas.AddComponent<Engine::RectTransform>();
	canvas.AddComponent<Engine::Canvas>();
	bannerCanvas = &Engine::GameObject::Create("Info Canvas", canvas);
	bannerCanvas->AddComponent<Engine::RectTransform>();
	Engine::GameObject &text = Engine::GameObject::Create("Text", *bannerCanvas);
	text.AddComponent<Engine::RectTransform>();
	bannerText = &text.AddComponent<Engine::Text>();
	Engine::GameObject &image = Engine::GameObject::Create("Image", *bannerCanvas);
	image.AddComponent<Engine::RectTransform>();
	Engine::Image &infoImage = image.AddComponent<Engine::Image>();
	// The banner starts hidden, so Banner returns an empty string until something activates this
	// object.
	bannerCanvas->SetActive(false);
	Engine::GameObject &button = Engine::GameObject::Create("End Turn", canvas);
	button.AddComponent<Engine::RectTransform>();
	endTurn = &button.AddComponent<Engine::Button>();

	UIManager &hud = headless.Hud();
	hud.infoText = *bannerText;
	hud.infoImage = infoImage;
	hud.infoTextCanvas = *bannerCanvas;
	hud.endTurnButton = *endTurn;
}

void BattleFlow::SetDeck(const std::vector<std::string> &cardJsons, int count)
{
	std::vector<const CardBase *> definitions;
	for (const std::string &json : cardJsons)
		definitions.push_back(&headless.DefineCard(json));
	SessionManager &run = SessionManager::singleton();
	run.sessionDeck.clear();
	// The modulo deals the definitions in turn: two cards A and B with count 5 give A B A B A. An
	// empty list leaves the deck empty, and the test for it also keeps the modulo from dividing by
	// zero.
	for (int i = 0; i < count && !definitions.empty(); ++i)
		run.sessionDeck.push_back(Engine::Resources::Clone(*definitions[static_cast<std::size_t>(i) % definitions.size()]));
}

void BattleFlow::SetBattle(const std::vector<std::string> &enemyJsons)
{
	nlohmann::json group = nlohmann::json::array();
	for (const std::string &json : enemyJsons)
	{
		nlohmann::json definition = nlohmann::json::parse(json);
		const std::string name = definition.value("enemyName", std::string("Enemy"));
		// The default path comes from the name, so two enemies with the same name and no model of
		// their own share one model path.
		if (!definition.contains("modelTemplate"))
			definition["modelTemplate"] = "Models/Test/" + name;
		const Characters &enemy = headless.DefineEnemy(definition.dump());
		headless.DefineModel(enemy);
		group.push_back(enemy.resourcePath);
	}
	// The counter gives each call its own path, "Battles/Test 1", then "Battles/Test 2", so a
	// later battle of this flow does not reuse the path of an earlier one.
	const std::string path = "Battles/Test " + std::to_string(++battles);
	headless.Define<BattleHolder>(path, nlohmann::json{{"enemyGroups", {{{"enemies", group}}}}}.dump());
	SessionManager::singleton().currentBattle = path;
	headless.Battle().hookTemplate = headless.EnemyTemplate();
}

void BattleFlow::SetIdleEnemy(int health)
{
	// The enemy below refers to this card by its path, so the card is defined first, and its name
	// and that path must change together.
	headless.DefineCard(R"({"cardName": "Idle Wait", "targetType": "self", "onPlayAnim": "cast"})");
	SetBattle({R"({"enemyName": "Idler", "health": )" + std::to_string(health) +
	           R"(, "characterState": [{"abilityCards": ["Cards/Test/Idle Wait"]}]})"});
}

std::string BattleFlow::Banner() const
{
	return bannerCanvas->activeSelf() ? bannerText->text() : std::string();
}

bool BattleFlow::EndTurnInteractable() const
{
	return endTurn->interactable();
}

std::vector<std::string> BattleFlow::Names(const std::vector<Engine::Ref<CardHook>> &pile)
{
	// A dead reference or a card without a cardBase becomes "?", which keeps one name per pile
	// entry, so indexes match the pile.
	std::vector<std::string> names;
	for (const auto &ref : pile)
		names.push_back(ref.Get() && ref->cardBase ? ref->cardBase->cardName : std::string("?"));
	return names;
}

} // namespace Rivo::Testing
