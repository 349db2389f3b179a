#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

namespace Engine
{
class Animator;
class GameObject;
class Image;
} // namespace Engine

namespace Rivo
{

class ControllerHook;
class LocalizationUtility;
class TextAnim;

// The speech bubbles of the battle scene: the player bubble over the player's character and the
// portrait bubble beside a speaker's portrait. It picks the line (a localisation key) at the start
// of a battle (an enemy's prologue, or the act's introduction before the run's first node is done)
// and when a rest opens; the bubble's typewriter looks the key up, types it and hides the bubble.
class DialogueManager : public Engine::Component
{
public:
	struct BreakDialogue
	{
		std::string restDialogue; // key of one rest line
	};
	struct ActDialogue
	{
		std::vector<std::string> dialogues; // keys of the act's introduction lines
	};
	// The lines of one player character.
	struct Dialogue
	{
		std::vector<BreakDialogue> restDialogues;
		std::vector<ActDialogue> actDialogues; // by act - 1
	};

	// At a battle's start, with the enemies in list order: the first final boss, else the first
	// boss, else the first elite speaks when it has lines for the chosen character; otherwise a
	// random enemy of those that have lines. Nobody with lines: no bubble.
	void SearchPrologueDialogue(const std::vector<Engine::Ref<ControllerHook>> &enemyControllers);
	// "Act": an introduction line of the current act (acts 1 to 4) in the portrait bubble; "Rest": a
	// rest line in the player bubble. Either needs the text lookup; other types do nothing.
	void SearchPlayerDialogue(const std::string &type);
	// The enemy has lines for the selected character.
	bool MeetsRequirements(const ControllerHook &enemy) const;
	// A random line of ch for the selected character, in the portrait bubble.
	void SelectDialog(const ControllerHook &ch);
	void SetPlayerDialog(const std::string &text);
	void SetPortraitDialog(const std::string &text);

	// Authored.
	Engine::Ref<Engine::Animator> playerAnimDialog;
	Engine::Ref<Engine::Animator> portraitAnimDialog;
	Engine::Ref<TextAnim> textPlayer;
	Engine::Ref<TextAnim> textPortrait;
	Engine::Ref<LocalizationUtility> localization;
	std::vector<Dialogue> dialogues; // by character - 1
	// The speaker's picture beside the portrait bubble; an act's introduction is the player's own
	// line and shows the character (sprite paths by character - 1).
	Engine::Ref<Engine::Image> portrait;
	std::vector<std::string> characterPortraits;

	int charIndex = -1; // selected character - 1, from the last prologue search

	// Seconds between an already shown bubble appearing again and its new line being typed.
	static constexpr float RETYPE_DELAY = 1;

private:
	void ShowLine(Engine::Animator *bubble, TextAnim *text, const std::string &key);
	void ShowPortrait(const std::string &sprite);
	Engine::Routine ShowMessageWithDelay(Engine::Ref<TextAnim> text);
};

} // namespace Rivo
