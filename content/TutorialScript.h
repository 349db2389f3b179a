#pragma once

#include "engine/Resources.h"

#include <string>
#include <string_view>
#include <vector>

namespace Rivo
{

class CardBase;
class ContentReader;
class RelicHolder;

// The authored steps of the tutorial battle: per step its turn, the hint and the line of
// dialogue it shows, and the cards and active relics it asks for. The battle scene builds its
// hint panels and objectives from it.
class TutorialScript : public Engine::Asset
{
public:
	static constexpr std::string_view TYPE = "TutorialScript";
	static constexpr std::string_view PATH = "Tutorial/Objectives";

	class Step
	{
	public:
		bool Read(ContentReader &reader);

		int turnNumber = 0;
		std::string goalKey;     // the hint's text key
		std::string goal;        // its English text
		std::string dialogueKey; // the line of dialogue beside it (may be empty)
		std::string dialogue;
		std::vector<Engine::AssetRef<CardBase>> cards; // a card twice asks for two plays
		std::vector<Engine::AssetRef<RelicHolder>> relics;
	};

	bool Load(const nlohmann::json &json, Engine::AssetReport &report);
	bool Read(ContentReader &reader);

	std::vector<Step> steps;                // in play order
	Engine::AssetRef<RelicHolder> relic;    // the relic the tutorial gives
	std::string welcomeKey, welcome;        // the opening panel
	std::string endKey, end;                // the end screen
};

} // namespace Rivo
