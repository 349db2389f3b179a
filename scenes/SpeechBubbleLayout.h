#pragma once

#include "battle/DialogueManager.h"

#include <vector>

namespace Engine
{
class GameObject;
}

namespace Rivo
{

class LocalizationUtility;

// The speech bubbles of the battle HUD: the player bubble over the player's character, the
// portrait bubble with the speaker's picture at the top of the screen, and the dialogue manager
// with the authored lines (act introductions and rest lines of both characters, by key). Laid out
// for the 1920 x 1080 HUD canvas.
class SpeechBubbleLayout
{
public:
	static constexpr const char *ANIMATOR = "Animators/Speech Bubble";
	static constexpr int ACTS_WITH_INTRODUCTIONS = 4;
	static constexpr int INTRODUCTION_LINES = 3;
	static constexpr int REST_LINES = 5;

	static DialogueManager &Build(Engine::GameObject &canvas, LocalizationUtility &localization);
	// Per character (The Accursed, The Huntress): rest lines, then the introductions of acts 1 to 4.
	static std::vector<DialogueManager::Dialogue> Lines();
};

} // namespace Rivo
