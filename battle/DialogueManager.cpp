/*
 * Chooses which line is spoken and in which bubble, then starts the bubble and its typewriter. The
 * prologue search looks for an enemy with lines for the chosen character, while the player search
 * serves rests and act introductions. Both end in ShowLine, which handles a hidden bubble and one
 * already on screen differently. Lists are indexed by character or act minus one, and an index out
 * of range ends the request without a bubble.
 */
#include "battle/DialogueManager.h"

#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "content/Characters.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "run/SessionManager.h"
#include "shell/TextAnim.h"

#include <array>

namespace Rivo
{

namespace
{

// Acts without introduction lines: the castle and the endless battles.
constexpr std::array<int, 2> ACTS_WITHOUT_INTRODUCTION = {5, 6};

// A uniform pick of a list, by the game's generator; null for an empty list.
template <class T> const T *Pick(const std::vector<T> &list)
{
	if (list.empty())
		return nullptr;
	// The index is tested again after the draw, so a result outside the list gives null instead of
	// a bad pointer.
	const int index = GameRandom::Range(0, static_cast<int>(list.size()));
	return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

const ControllerHook *FirstOfRank(const std::vector<Engine::Ref<ControllerHook>> &enemies, RankType rank)
{
	for (const auto &ref : enemies)
		if (const ControllerHook *enemy = ref.Get(); enemy && enemy->character && enemy->character->rankType == rank)
			return enemy;
	return nullptr;
}

} // namespace

void DialogueManager::SearchPrologueDialogue(const std::vector<Engine::Ref<ControllerHook>> &enemyControllers)
{
	// Set before anything else because MeetsRequirements reads it.
	charIndex = SessionManager::singleton().selectedCharacter - 1;
	// Only the first enemy of each rank may speak for its rank.
	for (RankType rank : {RankType::finalBoss, RankType::boss, RankType::elite})
		if (const ControllerHook *speaker = FirstOfRank(enemyControllers, rank); speaker && MeetsRequirements(*speaker))
		{
			// If the first boss has no lines, a second boss is not tried here, but it can still be
			// drawn from the candidates below.
			SelectDialog(*speaker);
			return;
		}
	std::vector<const ControllerHook *> candidates;
	for (const auto &ref : enemyControllers)
		if (const ControllerHook *enemy = ref.Get(); enemy && MeetsRequirements(*enemy))
			candidates.push_back(enemy);
	// Pick returns a pointer to the list's element, itself a pointer, hence the double
	// dereference.
	if (const ControllerHook *const *speaker = Pick(candidates))
		SelectDialog(**speaker);
}

void DialogueManager::SearchPlayerDialogue(const std::string &type)
{
	const SessionManager &run = SessionManager::singleton();
	const int c = run.selectedCharacter - 1;
	if (c < 0 || c >= static_cast<int>(dialogues.size()))
		return;
	const Dialogue &lines = dialogues[static_cast<std::size_t>(c)];
	if (type == "Rest")
	{
		if (!localization)
			return;
		if (const BreakDialogue *line = Pick(lines.restDialogues))
			SetPlayerDialog(line->restDialogue);
	}
	else if (type == "Act")
	{
		// Act 1 reads entry 0. The two excluded acts return even if the list has entries for them.
		const int a = run.currentAct - 1;
		if (a < 0 || run.currentAct == ACTS_WITHOUT_INTRODUCTION[0] || run.currentAct == ACTS_WITHOUT_INTRODUCTION[1] ||
		    a >= static_cast<int>(lines.actDialogues.size()) || !localization)
			return;
		if (const std::string *line = Pick(lines.actDialogues[static_cast<std::size_t>(a)].dialogues))
		{
			// The player's own picture goes up before the line; a character without an entry
			// passes an empty path, which hides the picture.
			ShowPortrait(c < static_cast<int>(characterPortraits.size()) ? characterPortraits[static_cast<std::size_t>(c)]
			                                                             : std::string());
			SetPortraitDialog(*line);
		}
	}
}

bool DialogueManager::MeetsRequirements(const ControllerHook &enemy) const
{
	// charIndex is -1 until the first prologue search, so until then no enemy qualifies.
	if (!enemy.character || charIndex < 0)
		return false;
	const auto &perCharacter = enemy.character->characterDialogue;
	return charIndex < static_cast<int>(perCharacter.size()) &&
	       !perCharacter[static_cast<std::size_t>(charIndex)].playerDialogues.empty();
}

void DialogueManager::SelectDialog(const ControllerHook &ch)
{
	// Reads the selected character afresh instead of charIndex, so it also works without an
	// earlier prologue search.
	const int index = SessionManager::singleton().selectedCharacter - 1;
	if (!ch.character || index < 0 || index >= static_cast<int>(ch.character->characterDialogue.size()))
		return;
	if (const std::string *line = Pick(ch.character->characterDialogue[static_cast<std::size_t>(index)].playerDialogues))
	{
		ShowPortrait(ch.character->bestiaryImage);
		SetPortraitDialog(*line);
	}
}

void DialogueManager::SetPlayerDialog(const std::string &text)
{
	ShowLine(playerAnimDialog.Get(), textPlayer.Get(), text);
}

void DialogueManager::SetPortraitDialog(const std::string &text)
{
	ShowLine(portraitAnimDialog.Get(), textPortrait.Get(), text);
}

void DialogueManager::ShowPortrait(const std::string &sprite)
{
	Engine::Image *picture = portrait.Get();
	if (!picture)
		return;
	// A picture that is not there leaves the frame empty rather than a blank square.
	picture->sprite = sprite.empty() ? nullptr : Engine::Resources::Load<Engine::Sprite>(sprite);
	// An empty path and a sprite that fails to load both end here as a disabled image.
	picture->SetEnabled(picture->sprite != nullptr);
}

void DialogueManager::ShowLine(Engine::Animator *bubble, TextAnim *text, const std::string &key)
{
	if (!bubble || !text)
		return;
	// The key is stored first because both paths below lead to the typewriter reading it.
	text->keyPhrase = key;
	Engine::GameObject &object = bubble->GetGameObject();
	if (object.activeSelf())
	{
		// An active object gets no new activation to start the typewriter, so the message is
		// started by the routine. The old text is blanked so that it does not stand there during
		// the delay.
		bubble->SetTrigger("Appears");
		if (Engine::Text *shown = text->texto.Get())
			shown->SetText("");
		StartRoutine(ShowMessageWithDelay(*text));
		return;
	}
	// Shown for the first time: the typewriter starts by itself once it is active.
	object.SetActive(true);
	bubble->SetTrigger("Appears");
}

Engine::Routine DialogueManager::ShowMessageWithDelay(Engine::Ref<TextAnim> text)
{
	// The bubble can be destroyed during the wait, so the reference is resolved only afterwards.
	co_await Engine::Wait(RETYPE_DELAY);
	if (TextAnim *typewriter = text.Get())
		typewriter->ShowMessage();
}

} // namespace Rivo
