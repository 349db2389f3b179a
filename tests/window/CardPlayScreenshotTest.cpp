#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "battle/CardInput.h"
#include "combat/CharacterUI.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/TextRenderer.h"
#include "engine/sdl/Screenshot.h"
#include "scenes/CardInputLayout.h"
#include "support/ShotGame.h"

#include <gtest/gtest.h>

using namespace Rivo;

namespace
{

constexpr const char *ENEMY = "Enemies/Act 1/Scriptables/Hollow Ashigaru";
constexpr Engine::Vector3 ENEMY_AT{6, -0.4f, 0};

// Until enemies have their own presentation: the enemy's bar text over its head.
class HealthLabel : public Engine::Component
{
public:
	Engine::Ref<ControllerHook> enemy;
	Engine::Ref<Engine::TextRenderer> text;

protected:
	void LateUpdate() override
	{
		if (ControllerHook *e = enemy.Get())
			if (CharacterUI *bar = e->barWidgets.Get())
				if (Engine::TextRenderer *t = text.Get())
					t->SetText(e->Name() + "\n" + bar->healthText.Get());
	}
};

// One enemy placed the way the enemy placement will: a model, a health bar, its definition.
ControllerHook &PlaceEnemy(BattleManager &bm)
{
	const Characters *definition = Engine::Resources::Load<Characters>(ENEMY);
	EXPECT_NE(definition, nullptr);
	if (!Engine::Resources::Load<Engine::Template>(definition->modelTemplate))
		Engine::Template::Register(definition->modelTemplate,
		                           [art = definition->bestiaryImage](Engine::GameObject &root)
		                           {
			                           root.GetTransform().SetLocalScale(Engine::Vector3(1.6f, 1.6f, 1));
			                           root.AddComponent<Engine::SpriteRenderer>(
			                               [&](Engine::SpriteRenderer &r)
			                               {
				                               r.sprite = Engine::Resources::Load<Engine::Sprite>(art);
				                               r.color = *Engine::Color::Parse("#B9D98C");
				                               r.sortingOrder = 10;
			                               });
		                           });
	Engine::GameObject &object = Engine::GameObject::Create("Hollow Ashigaru");
	object.GetTransform().SetPosition(ENEMY_AT);
	Engine::GameObject &bar = Engine::GameObject::Create("Health Bar", object);
	CharacterUI &widgets = bar.AddComponent<CharacterUI>();
	ControllerHook &enemy =
	    object.AddComponent<ControllerHook>([&](ControllerHook &hook) { hook.enemyHealthBar = bar; });
	enemy.Init(*definition);
	enemy.barWidgets = widgets;
	CardInputLayout::MakeTargetable(enemy, 3, 4);
	bm.enemyControllers.emplace_back(enemy);

	Engine::GameObject &label = Engine::GameObject::Create("Health Label", object);
	label.GetTransform().SetLocalPosition({0, 2.7f, 0});
	Engine::TextRenderer &text = label.AddComponent<Engine::TextRenderer>(
	    [](Engine::TextRenderer &t)
	    {
		    t.settings.font = "number";
		    t.settings.fontSize = 0.5f;
		    t.settings.alignment = Engine::TextAnchor::MiddleCenter;
		    t.color = *Engine::Color::Parse("#E0584A");
		    t.size = {5, 1.4f};
		    t.sortingOrder = 20;
	    });
	label.AddComponent<HealthLabel>(
	    [&](HealthLabel &h)
	    {
		    h.enemy = enemy;
		    h.text = text;
	    });
	enemy.SetHealthBar();
	return enemy;
}

} // namespace

// A person at the window: the mouse picks an attack card from the first hand, the arrow follows
// it to the enemy, a click plays it; the action points drop, the enemy's health drops and the card
// flies to the discard pile. Pictures at 1920 x 1080, before, while aiming, and after.
TEST(CardPlayScreenshot, AMouseAimsACardAtAnEnemyAndPlaysIt)
{
	Testing::ShotGame game;
	Engine::HeadlessApp &app = game.App();
	BattleManager *bm = game.BootBattle(4.5f);
	ASSERT_NE(bm, nullptr);
	ControllerHook &enemy = PlaceEnemy(*bm);
	// The first hand is dealt and the input is open.
	for (int i = 0; i < 900 && bm->standby; ++i)
		app.Step();
	app.RunFor(0.6f);
	ASSERT_FALSE(bm->standby);
	ControllerHook &player = *bm->playerController.Get();
	player.criticalRate = 0; // the picture shows a plain hit

	int pick = -1;
	for (std::size_t i = 0; i < bm->handCards.size(); ++i)
		if (bm->handCards[i]->cardBase->targetType == TargetType::enemy)
			pick = static_cast<int>(i);
	ASSERT_GE(pick, 0) << "no attack card in the first hand";
	CardHook &card = *bm->handCards[static_cast<std::size_t>(pick)].Get();
	const int cost = card.cardBase->cardCost;
	const int ap = bm->actionPoints;
	const int health = enemy.health;
	const Engine::Vector2 cardPoint = CardInput::ScreenPoint(card.unhighlight);
	const Engine::Vector2 enemyPoint = CardInput::ScreenPoint(enemy.GetTransform().Position());
	game.Shoot("cardplay-1-before");

	Engine::HeadlessInput &input = Engine::Input::Headless();
	input.MoveMouse(cardPoint);
	input.Wait(20);
	input.Click(cardPoint);
	input.MoveMouse(cardPoint + Engine::Vector2(60, 360));
	input.Wait(10);
	input.MoveMouse(enemyPoint);
	input.Wait(30);
	while (!input.Idle())
		app.Step();
	ASSERT_EQ(bm->currentCard.Get(), &card);
	ASSERT_TRUE(bm->arrowOn);
	ASSERT_TRUE(enemy.targetIndicator->activeSelf());
	game.Shoot("cardplay-2-aiming");

	input.Click(enemyPoint);
	app.Step(3);
	EXPECT_EQ(bm->actionPoints, ap - cost);
	EXPECT_EQ(enemy.health, health - 6);
	EXPECT_FALSE(bm->arrowOn);
	ASSERT_EQ(bm->discardCards.size(), 1u);
	EXPECT_EQ(bm->discardCards[0].Get(), &card);
	app.RunFor(0.2f);
	game.Shoot("cardplay-3-flying");
	// The mouse leaves the enemy; over it a while, it would open the enemy's tooltip.
	input.MoveMouse(CardInput::ScreenPoint({0, 3.5f, 0}));
	app.RunFor(1.5f);
	EXPECT_EQ(enemy.barWidgets->healthText,
	          std::to_string(health - 6) + "/" + std::to_string(enemy.maxHealth));
	game.Shoot("cardplay-4-after");
	EXPECT_EQ(app.Log().Count(Engine::LogLevel::Error), 0u);
}
