/*
 * Sets up a canvas of three card slots and a skip button in code, then fills it from the run's
 * rewards. Build makes the slots empty and keeps references to their parts in the component; Start
 * reads SessionManager's sessionRewards into them and hides the slots that have no card. Both Take
 * and Skip end in Leave, which acts once and hands control back to the run state.
 */
#include "scenes/RewardsPlaceholder.h"

#include "battle/BattleManager.h"
#include "battle/CardDescription.h"
#include "content/CardBase.h"
#include "content/ContentArt.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "run/SessionManager.h"
#include "scenes/SceneParts.h"

#include <string>

namespace Rivo
{

namespace
{

using SceneParts::Element;
using SceneParts::Label;

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

// Above the battle HUD, below the fade overlay.
constexpr int SORTING = 500;
// Measured centre to centre: slot i sits at (i - 1) * 440, so at -440, 0 and 440, and slots 360
// wide keep 80 between them.
constexpr float CARD_SPACING = 440;

const Color GOLD = *Color::Parse("#E8C66A");
const Color BONE = *Color::Parse("#F3E6C8");
const Color INK = *Color::Parse("#2B1D14");
const Color PARCHMENT = *Color::Parse("#F1E2C0");

// raycast decides whether the image takes clicks. The slots and the skip button pass true; the art
// and the parchment pass false, so a click on them counts for the slot beneath.
Engine::Image &Picture(GameObject &object, const char *sprite, Color color, bool sliced, bool raycast)
{
	return object.AddComponent<Engine::Image>(
	    [&](Engine::Image &image)
	    {
		    image.sprite = Engine::Resources::Load<Engine::Sprite>(sprite);
		    image.color = color;
		    image.type = sliced ? Engine::ImageType::Sliced : Engine::ImageType::Simple;
		    image.raycastTarget = raycast;
	    });
}

} // namespace

void RewardsPlaceholder::Register()
{
	Engine::SceneManager::RegisterScene(std::string(NAME), &RewardsPlaceholder::Build);
}

void RewardsPlaceholder::Build()
{
	GameObject &root = GameObject::Create("Rewards Canvas");
	root.AddComponent<Engine::RectTransform>();
	root.AddComponent<Engine::Canvas>(
	    [](Engine::Canvas &canvas)
	    {
		    canvas.sortingOrder = SORTING;
		    canvas.overrideSorting = true;
	    });
	// Stretched over the whole canvas and taking raycasts, so a click beside the cards does not
	// reach the HUD underneath.
	GameObject &dim = GameObject::Create("Dim", root);
	dim.AddComponent<Engine::RectTransform>().Stretch();
	dim.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.color = Color(0.03f, 0.01f, 0.02f, 0.82f);
		    image.raycastTarget = true;
	    });
	Label(root, "Title", "VICTORY", "title", 120, GOLD, {0, 360}, {1400, 160});
	Label(root, "Subtitle", "Choose a card for your deck", "heading", 40, BONE, {0, 250}, {1400, 60});

	RewardsPlaceholder &rewards = root.AddComponent<RewardsPlaceholder>();
	// The click handlers keep this Ref and test it on each click, so one that outlives the
	// component does nothing.
	Engine::Ref<RewardsPlaceholder> bound(rewards);
	for (int i = 0; i < 3; ++i)
	{
		GameObject &card = Element(root, "Reward Card", {0.5f, 0.5f}, {(i - 1) * CARD_SPACING, -50}, {360, 470});
		Picture(card, "Sprites/UI/Panel Sliced", Color::White(), true, true);
		rewards.names[static_cast<std::size_t>(i)] = Label(card, "Name", "", "heading", 38, BONE, {0, 185}, {330, 70});
		GameObject &art = Element(card, "Art", {0.5f, 0.5f}, {0, 60}, {150, 150});
		rewards.arts[static_cast<std::size_t>(i)] = Picture(art, "", BONE, false, false);
		GameObject &parchment = Element(card, "Parchment", {0.5f, 0.5f}, {0, -125}, {310, 170});
		Picture(parchment, "Sprites/UI/Bar Fill Sliced", PARCHMENT, true, false);
		rewards.descriptions[static_cast<std::size_t>(i)] =
		    Label(card, "Description", "", "body", 28, INK, {0, -125}, {280, 150});
		card.AddComponent<Engine::Button>().onClick.Subscribe(
		    [bound, i]
		    {
			    if (RewardsPlaceholder *r = bound.Get())
				    r->Take(i);
		    });
		rewards.cards[static_cast<std::size_t>(i)] = card;
	}
	GameObject &skip = Element(root, "Skip", {0.5f, 0.5f}, {0, -380}, {300, 90});
	Picture(skip, "Sprites/UI/Button Sliced", Color::White(), true, true);
	Label(skip, "Text", "SKIP", "title", 40, BONE, {0, 0}, {280, 80});
	skip.AddComponent<Engine::Button>().onClick.Subscribe(
	    [bound]
	    {
		    if (RewardsPlaceholder *r = bound.Get())
			    r->Skip();
	    });
}

void RewardsPlaceholder::Start()
{
	const auto &rewards = SessionManager::singleton().sessionRewards;
	for (std::size_t i = 0; i < cards.size(); ++i)
	{
		// With two rewards, i = 2 is past the end and gives null, so the third slot is hidden; a
		// null entry in the list hides its slot the same way.
		const CardBase *card = i < rewards.size() ? rewards[i].get() : nullptr;
		if (Engine::GameObject *view = cards[i].Get())
			view->SetActive(card != nullptr);
		if (!card)
			continue;
		if (Engine::Text *name = names[i].Get())
			name->SetText(card->cardName);
		if (Engine::Image *art = arts[i].Get())
			art->sprite = ContentArt::Sprite(card->sprite);
		if (Engine::Text *description = descriptions[i].Get())
			description->SetText(CardDescription::Render(*card, nullptr, true, nullptr));
	}
}

void RewardsPlaceholder::Take(int index)
{
	SessionManager &run = SessionManager::singleton();
	if (index >= 0 && index < static_cast<int>(run.sessionRewards.size()) && run.sessionRewards[static_cast<std::size_t>(index)])
	{
		run.GetDeck();
		// The reward is read from the session's list here, so this has to come before Leave, which
		// calls CleanRewards.
		run.AddCardToSessionDeck(*run.sessionRewards[static_cast<std::size_t>(index)]);
	}
	Leave();
}

void RewardsPlaceholder::Skip()
{
	Leave();
}

void RewardsPlaceholder::Leave()
{
	// A second click before the scene is gone must not record or unload again. The flag is set
	// ahead of the calls below, so a call back into Leave stops here too.
	if (left)
		return;
	left = true;
	SessionManager &run = SessionManager::singleton();
	// Recording comes before the rewards are cleaned and the scene unloaded. Without a battle
	// manager only the recording is skipped.
	if (BattleManager *bm = BattleManager::singleton.Get())
		bm->RecordData();
	run.CleanRewards();
	run.UnloadReward();
}

} // namespace Rivo
