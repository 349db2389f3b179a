/*
 * Drives a loadout screen where each character picks a relic, a skin and a frame. SetCharacter
 * tears down the old relic buttons, switches characterSelected and builds new ones; the control
 * handlers then act on whichever character that field names. Relic and skin choices wait in
 * CharacterInfo until ConfirmLoadOut passes them to the session, whereas SetFrame writes to the
 * session at once. Characters are numbered from 1, while the per-character lists are indexed from
 * 0. InitLastRelic has to run before SetCharacter for a relic to be preselected.
 */
#include "run/CustomeManager.h"

#include "combat/CombatMath.h"
#include "content/ContentArt.h"
#include "content/ContentEnums.h"
#include "content/FastLookUp.h"
#include "content/RelicHolder.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/Transform.h"
#include "run/GameSessionInfo.h"
#include "run/SessionManager.h"
#include "shell/LocalizationUtility.h"
#include "shell/MainManager.h"
#include "shell/RelicUI.h"

#include <algorithm>

namespace Rivo
{

namespace
{

constexpr const char *HUNTRESS_STARTING = "Huntress Starting Relic";
constexpr const char *ETHEREAL_VEIL = "Ethereal Veil";
constexpr float MOBILE_PANEL_SCALE = 1.24f;
constexpr int SKIN_ENDLESS_LEVEL = 10;

// An unset label is skipped, so callers can write to optional texts without checking them first.
void Show(const Engine::Ref<Engine::Text> &text, const std::string &value)
{
	if (Engine::Text *t = text.Get())
		t->SetText(value);
}

bool Contains(const std::vector<std::string> &list, const std::string &name)
{
	return std::find(list.begin(), list.end(), name) != list.end();
}

// Not for vector<bool>, whose elements are no references.
template <typename T> const T &At(const std::vector<T> &list, std::size_t index, const T &fallback)
{
	// The result may refer to the fallback itself, so a temporary passed as fallback is valid only
	// until the end of the calling expression. Callers that keep the value copy it.
	return index < list.size() ? list[index] : fallback;
}

// A frame's name: its image's file name ("Frames/Accursed/Wood Accursed" is "Wood Accursed").
std::string FrameName(const Engine::Sprite &frame)
{
	const std::size_t slash = frame.resourcePath.rfind('/');
	return slash == std::string::npos ? frame.resourcePath : frame.resourcePath.substr(slash + 1);
}

} // namespace

CustomeManager::CustomeManager()
{
	mobileDevice = true;
	session = &SessionManager::singleton();
	// Without the tuning object the member's default of 500 experience per level stays in force.
	if (const FastLookUp *tuning = FastLookUp::singleton())
		experiencePerLevel = tuning->experiencePerLevel;
}

// Turns a character number into its entry: 1 gives element 0, while 0 or a number above the list's
// size gives null. The other methods depend on this check before they compute a slot as character
// - 1.
CustomeManager::CharacterInfo *CustomeManager::Info(int character)
{
	if (character < 1 || character > static_cast<int>(characterInfo.size()))
		return nullptr;
	return &characterInfo[static_cast<std::size_t>(character - 1)];
}

// The plain text is used when there is no lookup or the key is empty. A key that is present goes
// to GetString, and its result is returned as it comes.
std::string CustomeManager::Localized(const std::string &key, const std::string &plain) const
{
	LocalizationUtility *lookup = localization.Get();
	return lookup && !key.empty() ? lookup->GetString(key) : plain;
}

std::string CustomeManager::RelicTitle(const RelicHolder &relic) const
{
	// The substitute title replaces only the plain text. The relic's own name stays unchanged, and
	// that name is what ConfirmLoadOut hands to the session.
	const std::string plain = relic.name == HUNTRESS_STARTING ? std::string(ETHEREAL_VEIL) : relic.name;
	return Localized(relic.nameKey, plain);
}

void CustomeManager::Start()
{
	if (mobileDevice)
		for (const Engine::Ref<Engine::GameObject> &panel : {loadoutAccursed, loadoutHuntress})
			if (Engine::GameObject *p = panel.Get())
				p->GetTransform().SetLocalScale(Engine::Vector3(MOBILE_PANEL_SCALE, MOBILE_PANEL_SCALE, 1));
	SetCharacterSkin();
	if (!localization)
		if (LocalizationUtility *own = GetGameObject().GetComponent<LocalizationUtility>())
			localization = *own;
}

// Locks or opens each character's second skin toggle. The first character needs difficultyLevel 1
// or more; the second needs an endless level of at least 10 in entry 1 of the profile, so 9 keeps
// it locked. Without the title object there is no profile and the second character's skin stays
// locked.
void CustomeManager::SetCharacterSkin()
{
	const GameSessionInfo *profile = main ? &main->gameSessionInfo : nullptr;
	const struct
	{
		bool open;
		const char *nameKey;
	} skins[] = {
	    {session->difficultyLevel >= 1, "SkinName_01"},
	    {profile && At(profile->endlessMaxLevel, 1, 0) >= SKIN_ENDLESS_LEVEL, "SkinName_03"},
	};
	for (int c = 0; c < 2 && c < static_cast<int>(characterInfo.size()); ++c)
	{
		CharacterInfo &info = characterInfo[static_cast<std::size_t>(c)];
		// Element 1 is read below, so a character with fewer than two skin buttons is passed over.
		if (info.skinsButtons.size() < 2)
			continue;
		const bool open = skins[c].open;
		if (Engine::Toggle *second = info.skinsButtons[1].Get())
		{
			second->SetInteractable(open);
			// The toggle's picture: its child "Picture", else its own image.
			const Engine::Transform *child = second->GetTransform().Find("Picture");
			Engine::Image *picture = child ? child->GetGameObject().GetComponent<Engine::Image>()
			                               : second->GetGameObject().GetComponent<Engine::Image>();
			// If the image list is too short for the chosen index, the toggle keeps the picture it
			// has.
			if (picture)
				if (const Engine::Sprite *sprite = At(info.images, open ? 1u : 3u, static_cast<const Engine::Sprite *>(nullptr)))
					picture->sprite = sprite;
		}
		if (localization)
			Show(info.skinName, Localized(skins[c].nameKey, ""));
	}
}

// Adds one empty slot per character, with -1 meaning that no button position is remembered. While
// these lists are empty, SetCharacter skips its preselection and ConfirmLoadOut remembers nothing.
void CustomeManager::InitLastRelic()
{
	for (int i = 0; i < 2; ++i)
	{
		lastRelic.emplace_back();
		lastRelicIndex.push_back(-1);
	}
}

void CustomeManager::SetCharacter(int character)
{
	// The teardown uses the old characterSelected, so it has to come before the assignment below.
	// Both lists are emptied along with the buttons, since the relic views live on those objects.
	if (CharacterInfo *shown = Info(characterSelected))
	{
		for (const Engine::Ref<Engine::GameObject> &button : shown->buttons)
			if (Engine::GameObject *b = button.Get())
				Engine::Destroy(*b);
		shown->buttons.clear();
		shown->relicUI.clear();
	}
	characterSelected = character;
	// The other character's pop-ups go with its panel.
	for (const Engine::Ref<Engine::Animator> &popUp : {skinPopUpAnim, relicPopUpAnim})
		if (Engine::Animator *animator = popUp.Get())
			animator->GetGameObject().SetActive(false);
	skinPopUpShown.clear();
	relicPopUpShown.clear();
	CharacterInfo *info = Info(character);
	if (!info)
		return;
	const std::size_t slot = static_cast<std::size_t>(character - 1);

	// Experience within the current level.
	const int level = At(session->characterLevel, slot, 0);
	// At least 1, which keeps the fill division below from dividing by zero.
	const int perLevel = std::max(experiencePerLevel, 1);
	// Experience is a running total, so the completed levels are taken off. With 1250 experience,
	// level 2 and 500 per level, the label reads 250/500 and the bar is half full.
	const int within = CombatMath::Sub(At(session->experience, slot, 0), CombatMath::Mul(level, perLevel));
	Show(info->currentLevel, std::to_string(level));
	Show(info->experienceNumber, std::to_string(within) + "/" + std::to_string(perLevel));
	if (Engine::Image *fill = info->experienceFill.Get())
		fill->fillAmount = static_cast<float>(within) / static_cast<float>(perLevel);
	else
		Engine::Debug::Log("NULL experienceFill");

	SetCharacterRelics();
	// Applies only while no confirmed view is held for this character. The index then picks the
	// button: -1 falls back to the first, which has the lowest experience requirement because the
	// relics are sorted. SetCharacterRelics must have run just before, as it fills relicUI.
	if (slot < lastRelic.size() && !lastRelic[slot] && !info->relicUI.empty())
	{
		const int remembered = At(lastRelicIndex, slot, -1);
		const std::size_t index = remembered < 0 ? 0 : static_cast<std::size_t>(remembered);
		if (index < info->relicUI.size())
			if (RelicUI *view = info->relicUI[index].Get())
				SetRelic(*view);
	}

	if (session->difficultyLevel >= 1)
	{
		Engine::Debug::Log("Character: " + std::to_string(character));
		const std::vector<bool> *defeated = main ? &main->gameSessionInfo.eliminateShogun : nullptr;
		// Indexed directly because At cannot return a reference to a vector<bool> element. A
		// missing profile or a short list counts as not defeated.
		const bool medal = defeated && slot < defeated->size() && (*defeated)[slot];
		Engine::SetActive(info->shogunMedal, medal);
		Engine::SetActive(info->shogunShadow, medal);
	}
}

// Builds one button per relic of the shown character's rarity, in order of the experience they
// need. It appends to buttons and relicUI without clearing them; SetCharacter empties them
// beforehand.
void CustomeManager::SetCharacterRelics()
{
	// Built for the character shown (the run state's selected character may be the other one).
	const int owner = characterSelected;
	CharacterInfo *info = Info(characterSelected);
	if (!info)
		return;
	const Rarity own = owner == 1 ? Rarity::accursed : Rarity::hauntress;
	const int experience = At(session->experience, static_cast<std::size_t>(std::max(owner - 1, 0)), 0);
	std::vector<std::shared_ptr<RelicHolder>> candidates;
	for (const RelicHolder *definition : Engine::Resources::LoadAll<RelicHolder>("Relics"))
		if (definition && definition->rarity == own)
		{
			// A copy is made because the disabled flag depends on this player's experience and
			// must not be written into the loaded definition.
			auto copy = std::make_shared<RelicHolder>(*definition);
			// A negative requirement never locks a relic, and reaching the exact amount unlocks
			// it. With 600 experience, relics needing 500 or 600 are open and one needing 750 is
			// disabled.
			copy->disabled = copy->experienceNeeded >= 0 && copy->experienceNeeded > experience;
			candidates.push_back(std::move(copy));
		}
	// The stable sort keeps relics with equal requirements in the order they were loaded.
	std::stable_sort(candidates.begin(), candidates.end(),
	                 [](const auto &a, const auto &b) { return a->experienceNeeded < b->experienceNeeded; });

	// These shared pointers own the copies, while each view below stores only a raw pointer to
	// one. The list must therefore live as long as the views that use it.
	info->relicCopies = candidates;
	for (const std::shared_ptr<RelicHolder> &relic : candidates)
	{
		if (!info->relicTemplate.IsSet())
			break;
		Engine::GameObject &made = Engine::Instantiate(info->relicTemplate, info->relicContent.Get());
		// Recorded before the view is looked up, so an instance without a RelicUI is still
		// destroyed when the character changes.
		info->buttons.emplace_back(made);
		RelicUI *view = made.GetComponentInChildren<RelicUI>();
		if (!view)
			continue;
		if (Engine::Image *picture = view->image.Get())
		{
			picture->sprite = ContentArt::Sprite(relic->icon);
			// Black at full opacity turns a locked relic's icon into a silhouette.
			if (relic->disabled)
				picture->color = Engine::Color(0, 0, 0, 1);
		}
		// Labels already set on the view take precedence; otherwise all of the character's views
		// share the detail texts.
		if (!view->nameText)
			view->nameText = info->relicDetailName;
		if (!view->description)
			view->description = info->relicDetail;
		view->relicHolder = relic.get();
		view->name = relic->name;
		view->relicDesc = relic->relicDesc;
		view->activeRelicDesc = relic->activeRelicDesc;
		view->disabled = relic->disabled;
		if (Engine::Toggle *toggle = made.GetComponentInChildren<Engine::Toggle>())
		{
			toggle->SetWithoutNotify(false);
			toggle->SetInteractable(!relic->disabled);
		}
		info->relicUI.emplace_back(*view);
	}
}

// Shows a relic's texts and marks it as the pending choice. The session is not touched until
// ConfirmLoadOut.
void CustomeManager::SetRelic(RelicUI &view)
{
	Engine::Debug::Log("In Set Relic");
	const RelicHolder *relic = view.relicHolder;
	CharacterInfo *info = Info(characterSelected);
	if (!relic || !info)
		return;
	Show(view.nameText, RelicTitle(*relic));
	std::string text = Localized(relic->pasiveKey, relic->relicDesc);
	// The active part is added only for relics that have an active description, so a purely
	// passive relic shows a single paragraph.
	if (!relic->activeRelicDesc.empty())
		text += "\n <color=yellow> " + Localized("Active", "Active") + ":" + Localized(relic->activeKey, relic->activeRelicDesc) +
		        "</color>";
	Show(view.description, text);
	// The view holds a raw pointer, so the owning shared pointer is looked up by address. Holding
	// it in selectedRelic keeps the chosen copy alive even after relicCopies is replaced by a
	// later rebuild.
	for (const std::shared_ptr<RelicHolder> &copy : info->relicCopies)
		if (copy.get() == relic)
			info->selectedRelic = copy;
	actualRui = view;
}

void CustomeManager::SetSkin(const std::string &skin)
{
	if (CharacterInfo *info = Info(characterSelected))
		info->selectedSkin = skin;
}

void CustomeManager::SetIntSkin(int index)
{
	CharacterInfo *info = Info(characterSelected);
	if (!info)
		return;
	// The index is stored as given and reaches the session in ConfirmLoadOut. Only the picture
	// lookup clamps negatives to 0, and an index past the images leaves the portrait unchanged.
	info->skinIndex = index;
	if (Engine::Image *face = info->portrait.Get())
		if (const Engine::Sprite *sprite = At(info->images, static_cast<std::size_t>(std::max(index, 0)),
		                                      static_cast<const Engine::Sprite *>(nullptr)))
			face->sprite = sprite;
}

void CustomeManager::SetSkinName(const std::string &key)
{
	// The key doubles as the plain text, so without a lookup the label shows the key itself.
	if (CharacterInfo *info = Info(characterSelected))
		Show(info->skinName, Localized(key, key));
}

// Commits the shown character's choices: it remembers the picked view and its position, updates
// the summary labels, passes skin and relic to the session and copies the skin portrait to the
// title's frame. The session receives the character counted from 0.
void CustomeManager::ConfirmLoadOut()
{
	CharacterInfo *info = Info(characterSelected);
	if (!info)
		return;
	const std::size_t slot = static_cast<std::size_t>(characterSelected - 1);
	if (RelicUI *chosen = actualRui.Get())
	{
		if (slot < lastRelic.size())
			lastRelic[slot] = *chosen;
		const auto at = std::find_if(info->relicUI.begin(), info->relicUI.end(),
		                             [chosen](const Engine::Ref<RelicUI> &ref) { return ref.Get() == chosen; });
		// The position is stored beside the reference because the views are destroyed on a
		// character switch, while an index can still select a button in the rebuilt list. It is -1
		// when the view is not among this character's relics.
		if (slot < lastRelicIndex.size())
			lastRelicIndex[slot] = at == info->relicUI.end() ? -1 : static_cast<int>(at - info->relicUI.begin());
	}
	// Without a new choice the last one stands.
	const RelicHolder *relic = info->selectedRelic.get();
	if (relic)
	{
		if (Engine::Image *picture = info->relicImage.Get())
			picture->sprite = ContentArt::Sprite(relic->icon);
		Show(info->relicName, RelicTitle(*relic));
	}
	// With no relic selected, the name already in the session is passed back so that confirming
	// only a skin does not erase it. An empty name results if the session has no entry for the
	// slot.
	const std::string relicName = relic ? relic->name : At(session->relic, slot, std::string());
	session->loadingInformation(info->selectedSkin, relicName, characterSelected - 1, info->skinIndex);
	if (main && slot < main->frames.size())
		if (Engine::Image *portrait = main->frames[slot].Get())
			if (const Engine::Sprite *sprite = At(info->images, static_cast<std::size_t>(std::max(info->skinIndex, 0)),
			                                      static_cast<const Engine::Sprite *>(nullptr)))
				portrait->sprite = sprite;
}

void CustomeManager::CancelLoadOut()
{
	// With no pending view, a following ConfirmLoadOut leaves lastRelic and lastRelicIndex as they
	// are.
	actualRui = {};
}

void CustomeManager::ClearRelicSelection()
{
	if (CharacterInfo *info = Info(characterSelected))
	{
		for (const Engine::Ref<Engine::GameObject> &button : info->buttons)
			if (Engine::GameObject *b = button.Get())
				Engine::Destroy(*b);
		info->buttons.clear();
	}
}

// Makes sure each character owns its starting frame, then loads the frame pictures and builds
// their views. The ownership pass comes first because BuildFrames decides from the profile which
// frames are locked.
void CustomeManager::LoadAllFrames()
{
	// Member pointers let the same loops serve both characters; each row names the owned list, the
	// starting frame, the resource folder and the list of loaded pictures.
	const struct
	{
		std::vector<std::string> GameSessionInfo::*list;
		const char *starting;
		const char *folder;
		std::vector<const Engine::Sprite *> CustomeManager::*frames;
	} characters[] = {
	    {&GameSessionInfo::accursedFrames, "Wood Accursed", "Frames/Accursed", &CustomeManager::accursedFrames},
	    {&GameSessionInfo::huntressFrames, "Wood Huntress", "Frames/Huntress", &CustomeManager::huntressFrames},
	};
	for (const auto &character : characters)
	{
		// Loaded again for each character, since the previous pass may have changed the stored
		// profile.
		const GameSessionInfo current = GameSessionInfo::LoadData();
		if (!Contains(current.*character.list, character.starting))
		{
			// Through the shared writer, which reads the file again first.
			GameSessionInfo::Change([&](GameSessionInfo &profile)
			                        {
				                        // Checked again on the profile the writer has just read,
				                        // so the starting frame cannot be added twice.
				                        if (!Contains(profile.*character.list, character.starting))
					                        (profile.*character.list).push_back(character.starting);
			                        });
			// BuildFrames reads the title's copy of the profile, which would otherwise lack the
			// frame just added.
			if (main)
				main->gameSessionInfo = GameSessionInfo::LoadData();
		}
	}
	for (int c = 1; c <= 2; ++c)
	{
		const auto &character = characters[c - 1];
		std::vector<const Engine::Sprite *> &frames = this->*character.frames;
		frames.clear();
		for (const Engine::Sprite *sprite : Engine::Resources::LoadAll<Engine::Sprite>(character.folder))
			frames.push_back(sprite);
		// Moves the last picture to the front and shifts the rest back by one: A, B, C becomes C,
		// A, B. The guard matters because rbegin() + 1 is not valid on an empty list.
		if (!frames.empty())
			std::rotate(frames.rbegin(), frames.rbegin() + 1, frames.rend());
		BuildFrames(c);
	}
}

// Rebuilds one character's frame views from the loaded pictures. The old views are destroyed
// first, so a repeated call does not duplicate them.
void CustomeManager::BuildFrames(int character)
{
	CharacterInfo *info = Info(character);
	if (!info || !info->frameTemplate.IsSet())
		return;
	for (const Engine::Ref<RelicUI> &old : info->frameUI)
		if (RelicUI *view = old.Get())
			Engine::Destroy(view->GetGameObject());
	info->frameUI.clear();
	const GameSessionInfo profile = main ? main->gameSessionInfo : GameSessionInfo::LoadData();
	const std::vector<std::string> &owned = character == 1 ? profile.accursedFrames : profile.huntressFrames;
	for (const Engine::Sprite *frame : character == 1 ? accursedFrames : huntressFrames)
	{
		if (!frame)
			continue;
		Engine::GameObject &made = Engine::Instantiate(info->frameTemplate, info->frameContent.Get());
		RelicUI *view = made.GetComponentInChildren<RelicUI>();
		if (!view)
			continue;
		// The file name is the key for ownership, so the names stored in the profile must match
		// the image names exactly.
		const std::string name = FrameName(*frame);
		view->name = name;
		const bool ownedHere = Contains(owned, name);
		// A frame also counts as unlocked when its name is in the general rewards, whichever
		// character is being built.
		const bool won = Contains(profile.generalRewards, name);
		if (ownedHere || won)
		{
			if (Engine::Image *picture = view->image.Get())
			{
				picture->sprite = frame;
				picture->GetGameObject().SetActive(true);
			}
			Engine::SetActive(view->notAcquiredImage, false);
			view->disabled = false;
			if (character == 1 || won)
				Engine::Debug::Log("Frame: " + name + "Save Frame: " + name);
		}
		else
		{
			if (Engine::Image *picture = view->image.Get())
				picture->GetGameObject().SetActive(false);
			Engine::SetActive(view->notAcquiredImage, true);
			view->disabled = true;
		}
		info->frameUI.emplace_back(*view);
	}
}

// Applies an unlocked frame to the shown character immediately, with no confirmation step. Locked
// frames are ignored, which relies on the disabled flag set in BuildFrames.
void CustomeManager::SetFrame(RelicUI &view)
{
	if (view.disabled)
		return;
	CharacterInfo *info = Info(characterSelected);
	const Engine::Image *picture = view.image.Get();
	if (!info || !picture)
		return;
	if (Engine::Image *selected = info->selectedFrame.Get())
		selected->sprite = picture->sprite;
	const std::size_t slot = static_cast<std::size_t>(characterSelected - 1);
	if (slot < session->frameUnlocked.size())
		session->frameUnlocked[slot] = picture->sprite;
}

void CustomeManager::SetInitialRelic()
{
	// Without a lookup the relic labels keep the text they already have.
	if (!localization)
		return;
	for (CharacterInfo &info : characterInfo)
		if (info.initialRelic && !info.initialRelic->nameKey.empty())
		{
			const std::string text = Localized(info.initialRelic->nameKey, info.initialRelic->name);
			Show(info.relicName, text);
			Engine::Debug::Log("LOCALIZATION: " + text + "IDIOMA: " + localization->CurrentLanguage());
		}
}

void CustomeManager::ShowSkinPopUp(Engine::Toggle &toggle)
{
	// The pop-up explains a lock, so a toggle that can be used shows none.
	if (toggle.interactable() || !skinPopUpText)
		return;
	std::string text = characterSelected == 1 ? "Defeat the shogun playing as The Accursed to unlock this skin."
	                                          : "Defeat the shogun playing as The Huntress to unlock this skin.";
	if (const CharacterInfo *info = Info(characterSelected); info && localization && !info->skinUnlockText.empty())
		text = Localized(info->skinUnlockText, text);
	Show(skinPopUpText, text);
	skinPopUpShown = text;
	if (Engine::Animator *animator = skinPopUpAnim.Get())
	{
		// Activated before the trigger, because HideSkinPopUp and SetCharacter leave the object
		// inactive.
		animator->GetGameObject().SetActive(true);
		animator->SetTrigger("Appears");
	}
}

void CustomeManager::HideSkinPopUp(Engine::Toggle &toggle)
{
	if (toggle.interactable())
		return;
	skinPopUpShown.clear();
	if (Engine::Animator *animator = skinPopUpAnim.Get())
	{
		animator->Play("dialog Dissappears");
		animator->GetGameObject().SetActive(false);
	}
}

void CustomeManager::ShowRelicPopUp(RelicUI &view)
{
	if (!view.disabled)
		return;
	const int needed = view.relicHolder ? view.relicHolder->experienceNeeded : 0;
	std::string text = "Unlock this relic with " + std::to_string(needed) + " experience";
	if (localization && !relicUnlockKey.empty())
	{
		const std::string localized = Localized(relicUnlockKey, "");
		// The slash in the localized text marks where the number goes: "Needs / points" with 300
		// becomes "Needs 300 points". With no slash or more than one, the label's current text is
		// kept.
		const std::size_t cut = localized.find('/');
		// Exactly two parts; otherwise the text stays as it was.
		if (cut != std::string::npos && localized.find('/', cut + 1) == std::string::npos)
			text = localized.substr(0, cut) + std::to_string(needed) + localized.substr(cut + 1);
		else if (const Engine::Text *shown = relicPopUpText.Get())
			text = shown->text();
	}
	Show(relicPopUpText, text);
	relicPopUpShown = text;
	if (Engine::Animator *animator = relicPopUpAnim.Get())
	{
		Engine::GameObject &popUp = animator->GetGameObject();
		popUp.SetActive(true);
		animator->SetTrigger("Appears");
		const Engine::Transform *holder = view.GetTransform().Parent();
		// The pop-up is placed at the view's parent, or at the view itself if it has none, and
		// then raised. With the default offset of 50, a holder at y 200 puts it at y 250.
		Engine::Vector3 at = (holder ? holder : &view.GetTransform())->Position();
		at.y += relicPopUpOffset;
		popUp.GetTransform().SetPosition(at);
	}
}

void CustomeManager::HideRelicPopUp(RelicUI &view)
{
	if (!view.disabled)
		return;
	relicPopUpShown.clear();
	if (Engine::Animator *animator = relicPopUpAnim.Get())
	{
		animator->Play("dialog Dissappears");
		animator->GetGameObject().SetActive(false);
	}
}

} // namespace Rivo
