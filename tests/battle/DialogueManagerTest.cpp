/*
 * Checks who speaks around a battle, which line is picked and how its bubble types and hides. A
 * rig puts the HUD canvas, the text lookup and the dialogue manager on top of a headless battle;
 * the tests then call the manager directly or let the battle open by itself. Results are read back
 * from the bubbles' active flags, key phrases and typed text. The choice depends on the act, the
 * character and the completed nodes held by the session singleton, so these are set before the
 * call under test.
 */
#include "support/BattleFlow.h"

#include "battle/BattleManager.h"
#include "battle/DialogueManager.h"
#include "combat/ControllerHook.h"
#include "content/Characters.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/StringTable.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "run/SessionManager.h"
#include "scenes/SpeechBubbleLayout.h"
#include "shell/LocalizationUtility.h"
#include "shell/TextAnim.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

using namespace Rivo;
using Rivo::Testing::BattleFlow;

namespace
{

// The path is relative to the working directory, so the tests must start where "resources" lies. A
// file that cannot be opened gives an empty string and no error here.
std::string ShippedFile(const std::string &path)
{
	std::ifstream file("resources/" + path + ".json");
	std::stringstream text;
	text << file.rdbuf();
	return text.str();
}

// The battle with the scene's two bubbles, the dialogue manager and its authored lines, and a
// string table with the few lines the tests show.
class Dialogues
{
public:
	// The string table and the animator controller are defined before Build makes the bubbles, and
	// the lookup joins the canvas before it is handed over. The session is reached through a
	// singleton, so its fields get known values here; character 1 is the one Enemy writes lines
	// for.
	Dialogues()
	{
		Engine::Resources::RegisterType<Engine::StringTable>();
		flow.Headless().Define<Engine::StringTable>(
		    "Localization/vandraLocalization/en",
		    R"({"table": "vandraLocalization", "locale": "en", "entries": {"L_Dlg_Act1_Acc_1": "Maples bleed.",
			"L_Dlg_Act1_Acc_2": "Maples bleed.", "L_Dlg_Act1_Acc_3": "Maples bleed.", "Boss line": "Kneel!",
			"Second line": "Run!"}})");
		Engine::Localization::Reset();
		flow.Headless().Define<Engine::AnimatorController>(SpeechBubbleLayout::ANIMATOR,
		                                                    ShippedFile(SpeechBubbleLayout::ANIMATOR));
		Engine::GameObject &canvas = Engine::GameObject::Create("HUD Canvas");
		LocalizationUtility &lookup = canvas.AddComponent<LocalizationUtility>();
		flow.Headless().Hud().localization = lookup;
		dm = &SpeechBubbleLayout::Build(canvas, lookup);
		flow.Battle().dialogueManager = *dm;
		SessionManager &run = SessionManager::singleton();
		run.selectedCharacter = 1;
		run.currentAct = 1;
		run.completedNodes.clear();
	}
	// This body runs before the members are destroyed, so the localization is reset while the
	// battle still exists.
	~Dialogues() { Engine::Localization::Reset(); }

	// An enemy of a rank with lines for the first character (none: no lines at all).
	ControllerHook &Enemy(const std::string &name, const std::string &rank, std::vector<std::string> lines)
	{
		std::string dialogue;
		// Two lines a and b become "a", "b" inside the JSON array. Nothing is escaped, so a line
		// must not contain a quote or a backslash. With no lines the array stays empty but the
		// character's entry is still there.
		for (const std::string &line : lines)
			dialogue += std::string(dialogue.empty() ? "" : ", ") + "\"" + line + "\"";
		return flow.Headless().AddEnemy(R"({"enemyName": ")" + name + R"(", "modelTemplate": "Models/)" + name +
		                                R"(", "health": 30, "rankType": ")" + rank +
		                                R"(", "characterDialogue": [{"characterIndex": 1, "playerDialogues": [)" +
		                                dialogue + "]}]}");
	}

	bool PortraitShown() const { return dm->portraitAnimDialog->GetGameObject().activeSelf(); }
	bool PlayerShown() const { return dm->playerAnimDialog->GetGameObject().activeSelf(); }
	// The text object can keep a key while its bubble is inactive, so a hidden bubble reads as "".
	std::string PortraitKey() const { return PortraitShown() ? dm->textPortrait->keyPhrase : ""; }
	std::string PortraitText() const { return dm->textPortrait->texto->text(); }
	bool PanelShown(const Engine::Animator &bubble) const
	{
		// The picture is the bubble's first child and is switched separately from the bubble
		// object, which can stay active while the picture is hidden.
		return bubble.GetTransform().GetChild(0)->GetGameObject().activeSelf();
	}

	BattleFlow flow;
	// Points at the manager built on the canvas; the rig does not own it.
	DialogueManager *dm = nullptr;
};

std::vector<Engine::Ref<ControllerHook>> List(std::initializer_list<ControllerHook *> enemies)
{
	std::vector<Engine::Ref<ControllerHook>> list;
	for (ControllerHook *e : enemies)
		list.emplace_back(*e);
	return list;
}

} // namespace

// Who speaks before a battle: the first final boss, boss or elite with lines, in that order; else a
// random enemy of those with lines; nobody without lines.
TEST(DialogueManager, ThePrologueSpeaker)
{
	struct Case
	{
		const char *name;
		std::vector<std::tuple<std::string, std::string, std::vector<std::string>>> enemies;
		std::string expected; // "" for no bubble
	};
	// In the third case the first boss has no lines. The second boss has some but is passed over,
	// and the elite speaks.
	const std::vector<Case> cases = {
	    {"a final boss before an elite",
	     {{"Elite", "elite", {"Elite line"}}, {"Shogun", "finalBoss", {"Boss line"}}},
	     "Boss line"},
	    {"a boss before the commons", {{"Common", "common", {"Common line"}}, {"Boss", "boss", {"Boss line"}}}, "Boss line"},
	    {"only the first boss speaks for the bosses: an elite before a second boss",
	     {{"Quiet", "boss", {}}, {"Second", "boss", {"Second line"}}, {"Elite", "elite", {"Elite line"}}},
	     "Elite line"},
	    {"without a boss, elite or final boss with lines, a common",
	     {{"Quiet", "boss", {}}, {"Common", "common", {"Common line"}}},
	     "Common line"},
	    {"nobody with lines", {{"Quiet", "boss", {}}, {"Mute", "common", {}}}, ""},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		// A new rig per case starts with an inactive bubble. A shared one would still show the
		// previous speaker and spoil the case that expects nobody.
		Dialogues rig;
		std::vector<Engine::Ref<ControllerHook>> enemies;
		for (const auto &[name, rank, lines] : c.enemies)
			enemies.emplace_back(rig.Enemy(name, rank, lines));
		rig.dm->SearchPrologueDialogue(enemies);
		// Character 1, chosen by the rig, is index 0 here.
		EXPECT_EQ(rig.dm->charIndex, 0);
		EXPECT_EQ(rig.PortraitKey(), c.expected);
	}
}

// Random picks are uniform over their list: two commons both speak over many battles, a list of
// one line always gives it, a list of two gives both.
TEST(DialogueManager, RandomPicksReachEveryEntry)
{
	Dialogues rig;
	ControllerHook &a = rig.Enemy("A", "common", {"A line"});
	ControllerHook &b = rig.Enemy("B", "common", {"B line 1", "B line 2"});
	ControllerHook &quiet = rig.Enemy("Quiet", "boss", {});
	std::map<std::string, int> said;
	// A has one line and B two, so 400 draws give about 200 for A and 100 for each line of B. The
	// bounds of 140 and 60 lie more than four standard deviations below that, which keeps chance
	// failures very rare.
	for (int i = 0; i < 400; ++i)
	{
		rig.dm->SearchPrologueDialogue(List({&quiet, &a, &b}));
		++said[rig.PortraitKey()];
	}
	// Three keys also rule out an empty one, a draw without a bubble. The size is read first
	// because the lookups below would insert a missing key.
	EXPECT_EQ(said.size(), 3u);
	EXPECT_GT(said["A line"], 140);
	EXPECT_GT(said["B line 1"], 60);
	EXPECT_GT(said["B line 2"], 60);
	for (int i = 0; i < 20; ++i)
	{
		rig.dm->SelectDialog(a);
		EXPECT_EQ(rig.dm->textPortrait->keyPhrase, "A line");
	}
}

// The type picks the bubble: act lines go to the portrait, rest lines to the player's own bubble.
// The number at the end of a key is left open, so just the prefix is compared.
TEST(DialogueManager, ActAndRestLines)
{
	struct Case
	{
		const char *name;
		std::string type;
		int act;
		int character;
		bool withLookup;
		const char *portraitPrefix; // "" for none
		const char *playerPrefix;
	};
	const Case cases[] = {
	    {"an act line in act 1", "Act", 1, 1, true, "L_Dlg_Act1_Acc_", ""},
	    {"an act line of the second character in act 4", "Act", 4, 2, true, "L_Dlg_Act4_Hun_", ""},
	    {"no act line in the castle", "Act", 5, 1, true, "", ""},
	    {"no act line before an act is chosen", "Act", 0, 1, true, "", ""},
	    {"no act line without the text lookup", "Act", 1, 1, false, "", ""},
	    {"a rest line", "Rest", 2, 2, true, "", "L_Dlg_Rest_Hun_"},
	    {"no rest line without the text lookup", "Rest", 1, 1, false, "", ""},
	    {"another type shows nothing", "Shop", 1, 1, true, "", ""},
	    {"a character without lines", "Rest", 1, 3, true, "", ""},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		Dialogues rig;
		SessionManager &run = SessionManager::singleton();
		run.currentAct = c.act;
		run.selectedCharacter = c.character;
		if (!c.withLookup)
			rig.dm->localization = {};
		rig.dm->SearchPlayerDialogue(c.type);
		// The first character of an empty prefix is the terminator 0, so this expects a bubble
		// exactly when the case names a prefix.
		EXPECT_EQ(rig.PortraitShown(), *c.portraitPrefix != 0);
		if (rig.PortraitShown())
		{
			EXPECT_TRUE(rig.dm->textPortrait->keyPhrase.starts_with(c.portraitPrefix)) << rig.dm->textPortrait->keyPhrase;
		}
		EXPECT_EQ(rig.PlayerShown(), *c.playerPrefix != 0);
		if (rig.PlayerShown())
		{
			EXPECT_TRUE(rig.dm->textPlayer->keyPhrase.starts_with(c.playerPrefix)) << rig.dm->textPlayer->keyPhrase;
		}
		// The last case leaves character 3, who has no lines, selected in the shared session, so
		// character 1 is put back.
		run.selectedCharacter = 1;
	}
}

// A bubble shown for the first time types its line once it is active and goes 6 s after the last
// character; shown again, it appears, empties and types the new line a second later.
TEST(DialogueManager, ABubbleAppearsTypesAndGoes)
{
	Dialogues rig;
	Engine::Animator &bubble = *rig.dm->portraitAnimDialog.Get();
	rig.dm->SetPortraitDialog("Boss line");
	EXPECT_TRUE(rig.PortraitShown());
	rig.flow.Step(2);
	EXPECT_TRUE(rig.PanelShown(bubble));
	EXPECT_EQ(rig.PortraitText(), "K");
	rig.flow.RunFor(0.5f);
	EXPECT_EQ(rig.PortraitText(), "Kneel!");
	// Six seconds after the first letter the bubble must still be up, since its 6 s count from the
	// last letter, typed within the first half second. One more second is then past the end.
	rig.flow.RunFor(5.5f);
	EXPECT_TRUE(rig.PanelShown(bubble));
	rig.flow.RunFor(1);
	EXPECT_EQ(bubble.CurrentStateName(), "Hidden");
	EXPECT_FALSE(rig.PanelShown(bubble));
	EXPECT_TRUE(rig.PortraitShown()); // the object stays; its picture goes

	rig.dm->SetPortraitDialog("Second line");
	EXPECT_EQ(rig.PortraitText(), "");
	rig.flow.Step(2);
	EXPECT_TRUE(rig.PanelShown(bubble));
	// Just short of the one-second wait the text is still empty; half a second later all four
	// characters are typed.
	rig.flow.RunFor(0.9f);
	EXPECT_EQ(rig.PortraitText(), "");
	rig.flow.RunFor(0.5f);
	EXPECT_EQ(rig.PortraitText(), "Run!");
}

// The opening line of a battle: the act's introduction before the run's first node is done, an
// enemy's prologue afterwards.
TEST(DialogueManager, TheBattleOpensWithTheActOrTheEnemy)
{
	for (bool firstNode : {true, false})
	{
		SCOPED_TRACE(firstNode);
		Dialogues rig;
		if (!firstNode)
			SessionManager::singleton().completedNodes = {"ID00"};
		// The boss has a line for character 1 in both rounds, so the first round shows that the
		// act's introduction wins over an available prologue.
		rig.flow.SetBattle({R"({"enemyName": "Warden", "rankType": "boss", "health": 50,
			"characterDialogue": [{"characterIndex": 1, "playerDialogues": ["Boss line"]}]})"});
		rig.flow.Battle().StartAct();
		rig.flow.RunFor(3.4f);
		ASSERT_TRUE(rig.PortraitShown());
		if (firstNode)
			EXPECT_TRUE(rig.dm->textPortrait->keyPhrase.starts_with("L_Dlg_Act1_Acc_"));
		else
			EXPECT_EQ(rig.dm->textPortrait->keyPhrase, "Boss line");
		// The session outlives this round, and a node left in the list would make a later battle
		// look like it is not the run's first.
		SessionManager::singleton().completedNodes.clear();
	}
}
