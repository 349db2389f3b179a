#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "run/SessionManager.h"
#include "shell/TextAnim.h"

#include <gtest/gtest.h>

#include <string>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;

namespace
{

// A bubble whose typewriter starts when the test shows it.
struct Bubble
{
	explicit Bubble(HeadlessBattle &battle, const std::string &phrase)
	{
		battle.Define<Engine::AnimatorController>("Animators/Test/Bubble", R"({"parameters": [],
			"states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "dialog Dissappears", "length": 1}]})");
		Engine::GameObject &root = Engine::GameObject::Create("Bubble");
		root.SetActive(false);
		anim = &root.AddComponent<Engine::Animator>(
		    [](Engine::Animator &a) { a.controller = Engine::Resources::Load<Engine::AnimatorController>("Animators/Test/Bubble"); });
		Engine::GameObject &line = Engine::GameObject::Create("Line", root);
		line.AddComponent<Engine::RectTransform>();
		text = &line.AddComponent<Engine::Text>();
		typewriter = &line.AddComponent<TextAnim>(
		    [&](TextAnim &t)
		    {
			    t.frase = phrase;
			    t.texto = *text;
			    t.fontSize = 44;
		    });
		this->root = &root;
	}
	void Show() { root->SetActive(true); }

	Engine::GameObject *root = nullptr;
	Engine::Animator *anim = nullptr;
	Engine::Text *text = nullptr;
	TextAnim *typewriter = nullptr;
};

} // namespace

// "*" and a digit d pause d seconds, neither shown; the pace then returns to the authored speed.
TEST(TextAnim, TypesAtItsPaceWithPauses)
{
	HeadlessBattle battle;
	Bubble bubble(battle, "Hi*3yo");
	bubble.Show();
	battle.Step(1);
	EXPECT_EQ(bubble.text->text(), "H");
	battle.RunFor(0.1f);
	EXPECT_EQ(bubble.text->text(), "Hi");
	battle.RunFor(2.8f);
	EXPECT_EQ(bubble.text->text(), "Hi");
	EXPECT_FLOAT_EQ(bubble.typewriter->speed, 3);
	battle.RunFor(0.3f);
	EXPECT_EQ(bubble.text->text(), "Hiyo");
	EXPECT_FLOAT_EQ(bubble.typewriter->speed, 0.02f);
	EXPECT_FALSE(bubble.typewriter->nextIsSpeed);
	// The mobile layout's size.
	EXPECT_FLOAT_EQ(bubble.text->settings.fontSize, 44);
}

// A character of a Japanese line is typed whole; a "*" that no digit follows is shown.
TEST(TextAnim, TypesWholeCharactersAndPlainStars)
{
	HeadlessBattle battle;
	Bubble bubble(battle, "紅の*森");
	bubble.Show();
	battle.Step(1);
	EXPECT_EQ(bubble.text->text(), "紅");
	battle.RunFor(0.04f);
	EXPECT_EQ(bubble.text->text(), "紅の");
	battle.RunFor(0.2f);
	EXPECT_EQ(bubble.text->text(), "紅の*森");
}

// Six seconds after the last character the bubble plays its disappearing state; in the tutorial
// the line stays.
TEST(TextAnim, TheLineGoesSixSecondsAfterItsEndOutsideTheTutorial)
{
	for (bool tutorial : {false, true})
	{
		SCOPED_TRACE(tutorial);
		HeadlessBattle battle;
		SessionManager::singleton().loadTutorial = tutorial;
		Bubble bubble(battle, "Ok");
		bubble.Show();
		battle.RunFor(0.1f);
		ASSERT_EQ(bubble.text->text(), "Ok");
		battle.RunFor(5.8f);
		EXPECT_EQ(bubble.anim->CurrentStateName(), "Idle");
		battle.RunFor(0.3f);
		EXPECT_EQ(bubble.anim->CurrentStateName(), tutorial ? "Idle" : "dialog Dissappears");
		EXPECT_EQ(battle.Log().CountContaining("InDialog Dissappears"), tutorial ? 0u : 1u);
		SessionManager::singleton().loadTutorial = false;
	}
}

// ShowMessage looks the key up again, empties the text and types from the start.
TEST(TextAnim, ShowMessageTypesTheLineAgain)
{
	HeadlessBattle battle;
	Bubble bubble(battle, "Old");
	bubble.Show();
	battle.RunFor(0.2f);
	bubble.typewriter->keyPhrase = "New line key";
	bubble.typewriter->ShowMessage();
	EXPECT_EQ(bubble.text->text(), "N");
	battle.RunFor(0.5f);
	// Without the HUD's lookup the key itself is the line.
	EXPECT_EQ(bubble.text->text(), "New line key");
	EXPECT_EQ(battle.Log().CountContaining("TextAnim ShowMessage()"), 1u);
}

// A second message while the first is still typing (here in the middle of a "*3" pause) replaces
// it: only the new line is typed, at the authored pace, and only its own end hides the bubble.
TEST(TextAnim, ASecondMessageStopsTheFirst)
{
	HeadlessBattle battle;
	Bubble bubble(battle, "Ab*3cdef");
	bubble.Show();
	battle.RunFor(0.5f); // "Ab" typed, paused
	EXPECT_EQ(bubble.text->text(), "Ab");
	bubble.typewriter->frase = "Xyz";
	bubble.typewriter->ShowMessage();
	battle.RunFor(0.2f);
	EXPECT_EQ(bubble.text->text(), "Xyz") << "the new line at 0.02 s a character";
	battle.RunFor(3.5f); // past where the old pause would have ended
	EXPECT_EQ(bubble.text->text(), "Xyz");
	battle.RunFor(2.0f); // 5.7 s after the new line's end
	EXPECT_EQ(bubble.anim->CurrentStateName(), "Idle");
	battle.RunFor(0.8f);
	EXPECT_EQ(bubble.anim->CurrentStateName(), "dialog Dissappears");
	EXPECT_EQ(battle.Log().CountContaining("InDialog Dissappears"), 1u);
}
