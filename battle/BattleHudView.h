#pragma once

#include "battle/LabelText.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Engine
{
class GameObject;
class Text;
} // namespace Engine

namespace Rivo
{

class BattleManager;
class UIManager;

// Draws what the battle and its HUD keep as text (action points, health, pile counters, the
// vanish badge, the battle console) into the scene's text widgets, once per frame and only
// when a value changed; it sleeps between changes of those records (their change counts wake it).
class BattleHudView : public Engine::Component
{
public:
	// The records drawn: new ones are drawn on the next frame.
	void SetSources(BattleManager *battle, UIManager *hud);

	// Authored.
	Engine::Ref<Engine::Text> actionPoints;
	Engine::Ref<Engine::Text> health;
	Engine::Ref<Engine::Text> characterName;
	Engine::Ref<Engine::Text> deckCount;
	Engine::Ref<Engine::Text> discardCount;
	Engine::Ref<Engine::Text> vanishCount;
	Engine::Ref<Engine::Text> console;
	Engine::Ref<Engine::Text> souls; // the defeat panel's tally
	std::size_t consoleLines = 6; // the latest lines the console shows

protected:
	void LateUpdate() override;

private:
	Engine::Ref<BattleManager> battle;
	Engine::Ref<UIManager> hud;
	// Only this view writes these labels.
	enum Label
	{
		ACTION_POINTS,
		HEALTH,
		CHARACTER_NAME,
		DECK_COUNT,
		DISCARD_COUNT,
		VANISH_COUNT,
		SOULS,
		CONSOLE,
		LABEL_COUNT,
	};
	std::array<ShownText, LABEL_COUNT> shown;
	std::size_t consoleSeen = static_cast<std::size_t>(-1);
	// What the labels were last drawn from: the records and their change counts.
	struct Sources
	{
		const BattleManager *battle = nullptr;
		const UIManager *hud = nullptr;
		std::uint64_t hudTextChanges = 0;
		std::uint64_t labelChanges = 0;
		bool operator==(const Sources &) const = default;
	};
	Sources drawn;
	bool drawnKnown = false;
};

} // namespace Rivo
