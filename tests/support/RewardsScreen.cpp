/*
 * Finds the rewards screen and drives it by direct calls instead of taps: pick a card, then
 * continue at once.
 */
#include "support/RewardsScreen.h"

#include "battle/CardHook.h"
#include "battle/UIRewards.h"
#include "engine/GameObject.h"
#include "run/RewardManager.h"

namespace Rivo::Testing
{

RewardManager *ShownRewards()
{
	return Engine::GameObject::FindFirst<RewardManager>();
}

bool TakeCardAndLeave(int index)
{
	RewardManager *rewards = ShownRewards();
	if (!rewards || index < 0 || index >= static_cast<int>(rewards->displayedRewards.size()))
		return false;
	// An empty first slot is taken to mean that no rewards were drawn yet, so they are drawn
	// before the card is looked up.
	if (!rewards->displayedRewards[0].Get())
		rewards->RandomRewards();
	CardHook *card = rewards->displayedRewards[static_cast<std::size_t>(index)].Get();
	UIRewards *ui = card ? card->GetGameObject().GetComponent<UIRewards>() : nullptr;
	if (!ui)
		return false;
	rewards->AddRewardFromUIIndex(*ui);
	rewards->Continue();
	return true;
}

} // namespace Rivo::Testing
