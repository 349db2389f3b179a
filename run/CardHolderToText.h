#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}

namespace Rivo
{

class RewardManager;

// Writes the plain name, text and cost of the rewards screen's cards into the labels "Name",
// "Description" and "Cost" of one display each, when its object starts.
class CardHolderToText : public Engine::Component
{
public:
	// Authored.
	Engine::Ref<RewardManager> manager;
	std::vector<Engine::Ref<Engine::GameObject>> cardDisplays;

	std::string rewardName;
	std::string rewardCost;
	std::string rewardDesc;

protected:
	void Start() override;
};

} // namespace Rivo
