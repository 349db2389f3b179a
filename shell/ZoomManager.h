#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine
{
class Camera;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace Engine

namespace Rivo
{

class CardBase;
class CardHook;
class TooltipHook;

// The full-screen card zoom of the battle scene: the card large in the centre of a carousel of four
// slots over seven positions (the centre at 3), the cards it creates for the player to its left,
// the upgraded version behind a button, and tooltip areas over its cost, name, type and keywords.
// A tap on a side card brings it to the centre. The HUD opens it (showing its panel) and its close
// control hides it; emptying it readies the slots for the next card.
class ZoomManager : public Engine::Component
{
public:
	static constexpr int SLOTS = 4;
	static constexpr int POSITIONS = 7;
	static constexpr int CENTRE = 3;

	void LoadCardZoom(std::shared_ptr<CardBase> cb);
	void LoadUpgradedCard(std::shared_ptr<CardBase> improvedCard);
	// Brings a side card to the centre; the centre card or a slot not shown changes nothing.
	void MoveCard(CardHook &ch);
	void ShowArt();
	void ClearTitle();
	void CloseZoom();
	void ActivateTooltip(const TooltipHook &t);
	void DeactivateAllTooltips();
	void ShowKeyWordsTooltip(const CardBase &c);
	// Whether the upgraded version may be previewed (some cards never show it).
	static bool ShowsUpgrade(const CardBase &c);

	// Authored.
	std::uint32_t zoomLayer = 0; // layer mask of the tooltip areas
	Engine::Ref<Engine::Camera> overlayCamera;
	Engine::Ref<Engine::GameObject> costTooltip;
	Engine::Ref<Engine::GameObject> nameAndRarityTooltip;
	Engine::Ref<Engine::GameObject> typeTooltip;
	Engine::Ref<Engine::GameObject> might;
	Engine::Ref<Engine::GameObject> agility;
	Engine::Ref<Engine::GameObject> exposed;
	Engine::Ref<Engine::GameObject> impaired;
	Engine::Ref<Engine::GameObject> brittle;
	Engine::Ref<Engine::GameObject> vanish;
	Engine::Ref<Engine::GameObject> ephemeral;
	Engine::Ref<Engine::GameObject> hold;
	Engine::Ref<Engine::GameObject> stun;
	Engine::Ref<Engine::GameObject> lifesteal;
	Engine::Ref<Engine::GameObject> created;
	Engine::Ref<Engine::GameObject> stackingBullet;
	Engine::Ref<Engine::GameObject> blind;
	Engine::Ref<Engine::Text> createdText;
	std::array<Engine::Ref<Engine::GameObject>, SLOTS> cards;
	std::array<Engine::Ref<Engine::RectTransform>, POSITIONS> cardPositions;
	Engine::Ref<Engine::Image> cardImage;
	Engine::Ref<Engine::Text> title;
	Engine::Ref<Engine::Text> tip;
	Engine::Ref<Engine::GameObject> upgradedPanel;
	Engine::Ref<CardHook> upgradedCardHook;
	Engine::Ref<Engine::GameObject> normalPanel;
	Engine::Ref<Engine::GameObject> upgradeBoton;
	float moveSeconds = 0.2f; // a carousel step

	// State.
	std::array<Engine::Ref<CardHook>, SLOTS> cardHooks;
	std::shared_ptr<CardBase> currentCardBase;
	bool clear = false; // the slots were emptied once: every later zoom rebuilds the arched title

protected:
	void Awake() override;
	void Update() override;

private:
	// Shows slot at position and loads card into it; false (reported) when there is no room.
	bool Place(int slot, int position, std::shared_ptr<CardBase> card);
	void PutAt(int slot, int position);
	Engine::Routine HideLater();
};

} // namespace Rivo
