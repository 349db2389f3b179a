#pragma once

#include "battle/CardState.h"
#include "content/ContentEnums.h"
#include "content/CardEffectTarget.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Collider2D;
class GameObject;
class Image;
class Material;
class Sprite;
class SpriteRenderer;
class Text;
class TextRenderer;
} // namespace Engine

namespace Rivo
{

class CardBase;
class CardEffect;
class CardMovement;
class ControllerHook;
class LocalizationUtility;

// The view of one card: the definition it shows and plays, its cost, its description, where it
// is (back, face, discarded), its sorting orders, its hover preview and its requirement outline.
// In battle every card of the deck is a world object built from the card template; the same view
// drives the UI card widgets of other screens when UI is set. Changing the cost changes the
// definition the view holds (for a deck card, the run deck's own copy).
class CardHook : public Engine::Component, public CardEffectTarget
{
public:
	// Shows c: name, cost, description, type, rarity look; a battle card ends face down, a UI
	// card face up. Records the sorting orders of the first load.
	void LoadCard(std::shared_ptr<CardBase> c) override;
	// c's description through the markup, for the battle's player (and the aimed target); with
	// no target the result is kept in lastText.
	std::string LoadDescription(const CardBase &c, ControllerHook *target, bool baseDamage);
	// Renders the shown definition's description again (aiming, predictions changed).
	void RefreshDescription(ControllerHook *target = nullptr);
	void SetState(CardState s);
	CardState State() const { return state; }
	// The new cost is cost when replacement, else the current cost + cost, not below 0.
	void SetCost(int cost, bool replacement);
	// Back to the cost printed when the card was loaded (the retained cost with the golden
	// bracelet for a retain card).
	void ResetCost(bool goldenBracelet);
	// The requirement outline: on while a card with requirements may be played.
	void SetRequirementsMask();
	void SetMask();
	void ResetMask();
	// Rarity looks: the frame material and the UI title bar.
	void SetMaterial();
	void SetUIMaterial();
	void SetTitleColor(const CardBase &c);
	// The entry of a rarity in the looks lists: 0 common and starting, 1 uncommon, 2 rare; -1 for
	// a rarity that keeps the look it has.
	static int RarityLook(Rarity rarity);
	// The hover preview: scale up, lift the layers by 100 (once, however often called).
	void Highlight();
	void UnHighlight();
	// Sorting orders: as first loaded (initial) and after the last hand layout (original).
	void InitialLayers();
	void OriginalLayers();
	void ResetInitialLayers();
	// Adds offset to every sprite and text layer of the card.
	void ShiftLayers(int offset);
	void SetTrail();
	// The sprite and text layers, in the order the recorded lists use. Valid until the object
	// tree next changes (the next call may collect them again).
	const std::vector<Engine::SpriteRenderer *> &ImageLayers() const;
	const std::vector<Engine::TextRenderer *> &TextLayers() const;
	// The cost shown on the card (its text read as a number), or the definition's.
	int ShownCost() const;

	// CardEffectTarget.
	const CardBase &CardDefinition() const override;
	void RemoveCardEffect(const CardEffect &effect) override;

	// Authored (the card template).
	Engine::Ref<Engine::SpriteRenderer> renderer; // the art; the back in the deck state
	Engine::Ref<CardMovement> cardMovement;
	const Engine::Sprite *deck = nullptr; // card back
	float deckScale = 1;                  // the art renderer's scale while it shows the back
	Engine::Vector3 artOffset;            // where the art sits in the face (the back sits at 0)
	Engine::Ref<Engine::TextRenderer> cardName;
	Engine::Ref<Engine::TextRenderer> cardCost;
	Engine::Ref<Engine::TextRenderer> cardDesc;
	Engine::Ref<Engine::TextRenderer> cardType;
	Engine::Ref<Engine::SpriteRenderer> cardIcon; // the small type icon, tinted
	Engine::Ref<Engine::GameObject> cardContainer;
	Engine::Ref<Engine::GameObject> cardInfo;
	Engine::Ref<Engine::GameObject> blueTrail;
	Engine::Ref<Engine::GameObject> redTrail;
	Engine::Template exhaustVfx;
	Engine::Ref<Engine::SpriteRenderer> frame;
	std::vector<const Engine::Material *> frameMaterials; // common and starting, uncommon, rare
	Engine::Color nameColor = Engine::Color::White();                     // the template's name colour
	bool UI = false;
	Engine::Ref<Engine::Image> UIrenderer;
	const Engine::Sprite *UIdeck = nullptr;
	Engine::Ref<Engine::Text> UIcardName;
	Engine::Ref<Engine::Text> UIcardCost;
	Engine::Ref<Engine::Text> UIcardDesc;
	Engine::Ref<Engine::Text> UIcardType;
	Engine::Ref<Engine::GameObject> UIcardInfo;
	Engine::Ref<Engine::Image> titleColor;
	std::vector<const Engine::Sprite *> frameColors;

	// State other battle code reads and sets.
	std::shared_ptr<CardBase> cardBase;
	std::shared_ptr<CardBase> originalCard; // the copy made when the card was created
	int currentLocation = 0;                // 0 draw pile (back shown), 1 hand (face shown)
	std::vector<std::shared_ptr<CardEffect>> cardEffects;
	Engine::Ref<Engine::Collider2D> collider;
	std::vector<int> initialImageLayers;
	std::vector<int> initialTextLayers;
	std::vector<int> originalImageLayers;
	std::vector<int> originalTextLayers;
	std::string lastText;
	int oldCardCost = 0;
	int actualRetainCost = 0;
	bool resetCardCost = false;
	bool resetNoblePipeValue = false;
	bool playedCard = false;
	bool retained = false;
	bool temporaryVanish = false;
	bool requirementsMaskActivated = false;
	bool colliderEnabled = true; // whether the card can be picked

private:
	// The layers as last collected under which object, kept while nothing at or below it was added,
	// killed or reordered (GameObject::ShapeEpoch; hidden layers are collected too).
	template <class Layer>
	struct Layers
	{
		std::uint64_t shape = 0;
		const Engine::GameObject *under = nullptr;
		std::vector<Layer *> list;
	};
	template <class Layer>
	static const std::vector<Layer *> &Collect(Layers<Layer> &kept, const Engine::GameObject *under);
	mutable Layers<Engine::SpriteRenderer> imageLayers;
	mutable Layers<Engine::TextRenderer> textLayers;

public:
	bool highlighted = false;    // the hover preview is on (between Highlight and UnHighlight)
	Engine::Color originalColor;
	int zoomPosition = 3;
	Engine::Vector3 lastRotation;
	Engine::Vector3 highlight;
	Engine::Vector3 unhighlight;

	static constexpr const char *OUTLINE = "_ColorOutline";
	static constexpr Engine::Color OUTLINE_MET{1.0f, 0.92156863f, 0.015686275f, 1.0f};

protected:
	void OnEnable() override;

private:
	LocalizationUtility *Localization() const;
	void ShowCostText();
	bool HasRequirements() const;

	CardState state = CardState::deck;
	bool becameActive = false;
};

} // namespace Rivo
