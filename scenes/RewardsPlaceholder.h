#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <array>
#include <string_view>

namespace Engine
{
class Button;
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Rivo
{

// Stands in for the rewards scene "Rewards" until the rewards screen exists: it shows the won
// battle's three reward cards; taking one adds a copy to the run deck, skipping takes none. Either
// way leaving records the battle log and returns to the map through the run state.
class RewardsPlaceholder : public Engine::Component
{
public:
	static constexpr std::string_view NAME = "Rewards";
	static void Register();
	static void Build();

	// Takes reward card index (0 to 2) into the run deck and leaves; an index without a card
	// only leaves.
	void Take(int index);
	void Skip();

	// Authored.
	std::array<Engine::Ref<Engine::GameObject>, 3> cards;
	std::array<Engine::Ref<Engine::Text>, 3> names;
	std::array<Engine::Ref<Engine::Text>, 3> descriptions;
	std::array<Engine::Ref<Engine::Image>, 3> arts;

protected:
	void Start() override;

private:
	void Leave();
	bool left = false;
};

} // namespace Rivo
