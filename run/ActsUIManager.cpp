/*
 * Runs the act screen from its fade-in to the loading screen. Start sets up the view and launches
 * timed routines; Update then turns a tap into a region, whose LoadLeyend calls back into the one
 * here with its texts. mobileHitAct carries that region to PlayOnMobile, which either reports an
 * error or sets selectedAct, freezing the legend, and goes on through LoadAct to Loading. The
 * session's completeActs, kept in completion order, decides which regions are shut, which ray
 * fades and which effects are listed.
 */
#include "run/ActsUIManager.h"

#include "audio/AudioManager.h"
#include "content/CardBase.h"
#include "content/GameTips.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scrollbar.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "run/ActManager.h"
#include "run/ActUI.h"
#include "run/ScaleStatsHook.h"
#include "run/SessionManager.h"
#include "shell/LocalizationUtility.h"

#include <algorithm>

namespace Rivo
{

namespace
{

constexpr float FADE_SECONDS = 1;
constexpr float EFFECTS_DELAY = 1;
constexpr float RAY_DELAY = 2;
constexpr float ERROR_SECONDS = 1;
constexpr float ICON_DELAY = 0.01f;
constexpr float POINT_QUERY_LENGTH = 1000;
constexpr float REGION_TITLE_SCALE = 1.85f;
constexpr int CASTLE = 5;

void SetText(const Engine::Ref<Engine::Text> &text, const std::string &value)
{
	if (Engine::Text *label = text.Get())
		label->SetText(value);
}

// Gives null for an index outside the list, so callers can pass act - 1 unchecked: act 0 becomes
// -1 and is skipped, as is an act beyond a list authored too short.
template <class T>
const T *Entry(const std::vector<T> &list, int index)
{
	return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

// Accepts null so that lookups chain: Child(ButtonObject(buttons, act), 1) is null when the button
// itself is missing.
Engine::GameObject *Child(Engine::GameObject *object, std::size_t index)
{
	if (!object)
		return nullptr;
	Engine::Transform *child = object->GetTransform().GetChild(index);
	return child ? &child->GetGameObject() : nullptr;
}

Engine::GameObject *ButtonObject(const std::vector<Engine::Ref<Engine::Button>> &buttons, int act)
{
	const Engine::Ref<Engine::Button> *button = Entry(buttons, act - 1);
	Engine::Button *b = button ? button->Get() : nullptr;
	return b ? &b->GetGameObject() : nullptr;
}

// The pointer: a touch while one is down, else the mouse when there is one.
Engine::Vector2 Pointer()
{
	if (Engine::Input::touchCount() == 0 && Engine::Input::mousePresent())
		return Engine::Input::rawMousePosition();
	return Engine::Input::mousePosition();
}

} // namespace

std::string ActsUIManager::Text(const std::string &key, const std::string &english) const
{
	return LocalizationUtility::Localize(localization.Get(), key, english);
}

void ActsUIManager::Start()
{
	SessionManager &run = SessionManager::singleton();
	mobileDevice = true;
	// Also starts the wait for the automatic scroll, and leaves "original" as the shown name,
	// which LoadLeyend compares with the first tapped region.
	SetOriginalInfo();

	if (transition.IsSet())
	{
		Engine::GameObject &fade = Engine::Instantiate(transition);
		// The fade only shows: the screen takes taps from its first frame.
		if (Engine::CanvasGroup *group = fade.GetComponent<Engine::CanvasGroup>())
			group->blocksRaycasts = false;
		StartRoutine(FadeIn(fade));
	}
	SetSelectedPlayer();
	// With the first tutorial pending, the map's opening is not triggered from here.
	if (!run.loadTutorial)
		StartRoutine(OpenActMap());
	DeactivateCompletedActs();
	StartRoutine(ShowPermanentEffects());
	ShowCorruptionRay();
	LoadTips();

	Engine::SetActive(mobileDeviceButton, true);
	Engine::SetActive(mobileDark, true);
	Engine::SetActive(mobileFactions, true);
	Engine::SetActive(normalFactions, false);
	Engine::SetActive(normalAfflictionsTitle, false);
	if (Engine::GameObject *title = normalRegionTitle.Get())
		title->GetTransform().SetLocalScale({REGION_TITLE_SCALE, REGION_TITLE_SCALE, REGION_TITLE_SCALE});

	// The tutorials hold the input until their own controls release it.
	if (run.loadTutorial && tutorial)
	{
		Engine::SetActive(tutorial, true);
		breakForTutorial = true;
	}
	else if (run.loadTutorial2 && run.completeActs.size() == 1 && mobileTutorial2)
	{
		// LoadAct sets loadTutorial2 when the first tutorial's act starts, so this shows on the
		// return with exactly one region completed.
		Engine::SetActive(mobileTutorial2, true);
		breakForTutorial = true;
	}
}

// The Ref is taken by value because a coroutine outlives the call: a reference parameter could
// dangle after the first wait. It is resolved again each frame, and the fade ends quietly if its
// object is gone.
Engine::Routine ActsUIManager::FadeIn(Engine::Ref<Engine::GameObject> fade)
{
	float t = 0;
	while (t < FADE_SECONDS)
	{
		Engine::GameObject *object = fade.Get();
		if (!object)
			co_return;
		// The alpha is right without a division because FADE_SECONDS is 1: at t = 0.25 it is 0.75.
		// Another duration would need t / FADE_SECONDS here.
		if (Engine::CanvasGroup *group = object->GetComponent<Engine::CanvasGroup>())
			group->alpha = 1 - t;
		t += Engine::Time::deltaTime();
		co_await Engine::NextFrame();
	}
	// Clear, it no longer covers the screen or catches its taps.
	if (Engine::GameObject *object = fade.Get())
		object->SetActive(false);
}

Engine::Routine ActsUIManager::OpenActMap()
{
	co_await Engine::Wait(mapStartTime);
	if (Engine::Animator *map = animator.Get())
		map->SetTrigger("Open");
}

void ActsUIManager::Update()
{
	// Holds back the automatic scroll as well as the taps; routines already started keep running.
	if (breakForTutorial)
		return;
	if (Engine::Input::GetMouseButtonDown(0))
		if (const Engine::Camera *camera = Engine::Camera::main())
		{
			const Engine::Vector2 screen = Pointer();
			const Engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
			// The zero direction keeps the ray at the tapped point, so this asks what lies under
			// the pointer, limited to the layers in actsLayer.
			const Engine::RaycastHit2D hit =
			    Engine::Physics2D::Raycast({world.x, world.y}, {0, 0}, POINT_QUERY_LENGTH, actsLayer);
			if (hit)
				if (ActUI *act = hit.collider->GetGameObject().GetComponent<ActUI>())
				{
					// Must be set before LoadLeyend, which reads the internal region name from it
					// for the hook. Disabled regions are kept too, so that PlayOnMobile can say
					// why they cannot be played.
					mobileHitAct = *act;
					RegionSound(*act);
					act->LoadLeyend();
				}
		}
	// The step is per frame: from 1 at the top to 0 takes about 1000 frames.
	if (moveScroll)
		MoveScrollbar(-0.001f);
}

void ActsUIManager::RegionSound(const ActUI &act)
{
	// Each row ties a region's internal name to members of this class and of the audio manager
	// through member pointers, so one loop serves all five. A new region needs a row here and its
	// own flag.
	struct Region
	{
		const char *name;
		bool ActsUIManager::*flag;
		std::string AudioManager::*ambience;
		std::string ActsUIManager::*node;
		std::string ActsUIManager::*stop;
	};
	static const Region REGIONS[] = {
	    {"Crimson Forest", &ActsUIManager::crimsonForestIsTriggered, &AudioManager::crimsonForestAmb,
	     &ActsUIManager::CrimsonForest_NodeAMB, &ActsUIManager::CrimsonForest_NodeAMB_Stop},
	    {"Rotten swamp", &ActsUIManager::rottenSwampIsTriggered, &AudioManager::rottenSwampAmb,
	     &ActsUIManager::RottenSwamp_NodeAMB, &ActsUIManager::RottenSwamp_NodeAMB_Stop},
	    {"Oni no Tani", &ActsUIManager::oniNoTaniIsTriggered, &AudioManager::oniNoTaniAmb,
	     &ActsUIManager::OniNoTani_NodeAMB, &ActsUIManager::OniNoTani_NodeAMB_Stop},
	    {"Zen desert", &ActsUIManager::zenDesertIsTriggered, &AudioManager::zenDesertAmb,
	     &ActsUIManager::ZenDesert_NodeAMB, &ActsUIManager::ZenDesert_NodeAMB_Stop},
	    {"Zevozeze Razado", &ActsUIManager::kurohosiCastleIsTriggered, &AudioManager::kurohosiCastleAmb,
	     &ActsUIManager::KurohosiCastle_NodeAMB, &ActsUIManager::KurohosiCastle_NodeAMB_Stop},
	};
	for (const Region &region : REGIONS)
	{
		// A set flag marks the region now sounding, so tapping it again does not restart its
		// ambience. A name that matches no row changes nothing.
		if (act.regionName != region.name || this->*region.flag)
			continue;
		AudioManager &audio = AudioManager::AM();
		// One region sounds at a time: the one heard before stops first.
		if (!playingAmbienceStop.empty())
			audio.PostEventAtLocation(playingAmbienceStop, GetGameObject());
		audio.PostEvent2D(audio.travelHighlightMap);
		audio.PostEvent2D(audio.*region.ambience);
		audio.PostEventAtLocation(this->*region.node, GetGameObject());
		playingAmbienceStop = this->*region.stop;
		// Sets the chosen region's flag and clears the other four, so that each of those can sound
		// again when tapped.
		for (const Region &other : REGIONS)
			this->*other.flag = &other == &region;
	}
}

void ActsUIManager::LoadLeyend(int faction, const std::string &name, const std::string &description,
                               const std::string &title, const std::string &fdescription, Engine::GameObject *regionIcon)
{
	// The comparison is with the name as displayed, which may be translated, not with the internal
	// region name.
	if (selectedAct || actualRegionName == name)
		return;
	// Every glow goes off before the chosen one goes on, so no earlier choice stays lit.
	for (const Engine::Ref<Engine::Button> &button : buttons)
		if (Engine::Button *b = button.Get())
			if (Engine::GameObject *glow = Child(&b->GetGameObject(), 1))
				glow->SetActive(false);
	if (Engine::GameObject *glow = Child(ButtonObject(buttons, faction), 1))
		glow->SetActive(true);
	SetText(regionName, name);
	SetText(regionDescription, description);
	SetText(mobileFactionTitle, title);
	SetText(mobileFactionDescription, fdescription);
	actualRegionName = name;

	// The region's icon and banner appear; the others go.
	const Engine::Ref<Engine::Image> *mobileIcon = Entry(mobileIcons, faction - 1);
	// An icon already active means its set is showing, and the switch is skipped.
	if (mobileIcon && mobileIcon->Get() && !mobileIcon->Get()->GetGameObject().activeSelf())
	{
		// Runs to the longer of the two lists; Entry skips the gap in the shorter. With 5 icons
		// and 4 banners, i = 4 switches only an icon.
		for (int i = 0; i < static_cast<int>(std::max(mobileIcons.size(), mobileBanners.size())); ++i)
		{
			const bool shown = i == faction - 1;
			for (const std::vector<Engine::Ref<Engine::Image>> *list : {&mobileIcons, &mobileBanners})
				if (const Engine::Ref<Engine::Image> *image = Entry(*list, i))
					StartRoutine(Appear(*image, shown));
		}
	}
	// The old picture is hidden before the new one is shown; the other way round, a picture that
	// is both would end up hidden.
	if (Engine::Image *previous = activeIcon.Get())
		previous->GetGameObject().SetActive(false);
	if (Engine::GameObject *icon = Child(regionIcon, 1))
		if (Engine::Image *image = icon->GetComponent<Engine::Image>())
		{
			icon->SetActive(true);
			activeIcon = *image;
		}
	// Buttons are looked up through the list and not by sibling order, so this move does not
	// disturb later lookups.
	if (Engine::GameObject *button = ButtonObject(buttons, faction))
		button->GetTransform().SetAsLastSibling();
	if (ScaleStatsHook *choice = hook.Get())
	{
		const ActUI *act = mobileHitAct.Get();
		// The hook gets the internal name, since name may be translated. Without a tapped region
		// the displayed name is used, with "Tani Town" turned back into "Oni no Tani".
		choice->SetCurrentAct(faction, act ? act->regionName : (name == "Tani Town" ? "Oni no Tani" : name));
	}
	if (Engine::Scrollbar *bar = mobileScrollbar.Get())
		bar->Set(1);
	RestartScrollDelay();
}

// Resolves the image only after the wait, as it may have gone meanwhile. Alpha is restored only
// when showing, so a picture authored transparent becomes visible.
Engine::Routine ActsUIManager::Appear(Engine::Ref<Engine::Image> image, bool shown)
{
	co_await Engine::Wait(ICON_DELAY);
	if (Engine::Image *picture = image.Get())
	{
		picture->GetGameObject().SetActive(shown);
		if (shown)
			picture->color = picture->color.WithAlpha(1);
	}
}

// Cancels the running wait so that only the latest one counts. With a timeout of 6 s, taps at 0 s
// and 4 s start the scroll at 10 s; the first wait would otherwise start it at 6 s.
void ActsUIManager::RestartScrollDelay()
{
	moveScroll = false;
	StopRoutine(scrollDelay);
	scrollDelay = StartRoutine(ScrollDelay());
}

Engine::Routine ActsUIManager::ScrollDelay()
{
	co_await Engine::Wait(scrollTimeout);
	moveScroll = true;
}

void ActsUIManager::MoveScrollbar(float amount)
{
	Engine::Scrollbar *bar = mobileScrollbar.Get();
	if (!bar)
		return;
	// The clamp holds the bar within 0 to 1. Only reaching 1 clears moveScroll; at 0 it stays set
	// and further negative steps have no effect.
	bar->Set(std::clamp(bar->value() + amount, 0.0f, 1.0f));
	if (bar->value() >= 1)
		moveScroll = false;
}

void ActsUIManager::SetOriginalInfo()
{
	// "original" serves as a marker in place of a region name: a repeated call does nothing, while
	// a call after a region was shown restores the default text.
	if (actualRegionName == "original")
		return;
	actualRegionName = "original";
	Engine::Debug::Log("IN SET ORIGINAL INFO");
	if (Engine::Scrollbar *bar = mobileScrollbar.Get())
		bar->Set(1);
	RestartScrollDelay();
	SetText(factionTitle, "");
	if (LocalizationUtility *lookup = localization.Get())
		SetText(mobileFactionDescription, lookup->GetString(originalFactionDesc));
	for (const std::vector<Engine::Ref<Engine::Image>> *list : {&icons, &banners})
		for (const Engine::Ref<Engine::Image> &image : *list)
			StartRoutine(Appear(image, false));
}

void ActsUIManager::PlayOnMobile()
{
	const ActUI *act = mobileHitAct.Get();
	if (!act)
	{
		OpenErrorContainer(Text(selectCampError, "You must choose a camp"));
		return;
	}
	AudioManager &audio = AudioManager::AM();
	if (!act->enabled)
	{
		audio.PostEventAtLocation("General_Error_Play", GetGameObject());
		// Both cases arrive as a disabled region, so the act number alone picks the message.
		if (act->factionNumber == CASTLE)
			OpenErrorContainer(Text(lastCampError, "You must complete all other camps to unlock Zevozeze Razado"));
		else
			OpenErrorContainer(Text(completedCampError, "This camp is already completed"));
		return;
	}
	// From here LoadLeyend returns at once, so later taps can no longer change the legend or the
	// act given to the hook.
	selectedAct = true;
	audio.PostEvent2D(audio.teleportMap);
	const Engine::Text *shown = regionName.Get();
	Engine::Debug::Log("Region: " + (shown ? shown->text() : act->regionName));
	// The audio follows the English name the screen shows in English, in every language.
	audio.currentMap = act->regionName == "Oni no Tani" ? "Tani Town" : act->regionName;
	LoadAct();
	Engine::SetActive(mobileDeviceButton, false);
	Engine::SetActive(mobileCombatAfflictions, false);
	// Posts the stop event of every region, so it need not know which one was heard last.
	for (const std::string *stop : {&CrimsonForest_NodeAMB_Stop, &RottenSwamp_NodeAMB_Stop, &OniNoTani_NodeAMB_Stop,
	                                &ZenDesert_NodeAMB_Stop, &KurohosiCastle_NodeAMB_Stop})
		audio.PostEventAtLocation(*stop, GetGameObject());
}

void ActsUIManager::LoadAct()
{
	SessionManager &run = SessionManager::singleton();
	// Hands over from the first tutorial to the second, which Start shows on a later visit to this
	// screen.
	if (run.loadTutorial)
	{
		run.loadTutorial = false;
		run.loadTutorial2 = true;
	}
	// The hook already knows the act from SetCurrentAct in LoadLeyend, so a region's legend must
	// have been shown before this.
	if (ScaleStatsHook *choice = hook.Get())
		choice->LoadAct();
	Loading();
}

void ActsUIManager::Loading()
{
	const SessionManager &run = SessionManager::singleton();
	Engine::SetActive(mainScreenWorld, false);
	if (gameTips.empty())
		Engine::Debug::LogWarning("Loading: no tips in \"Tips\"; the loading screen shows none");
	else
	{
		// Using the size as upper bound relies on Range leaving that bound out: 3 tips give 0, 1
		// or 2.
		const GameTips *chosen = gameTips[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(gameTips.size())))];
		if (chosen)
			SetText(tip, localization && !chosen->tipKey.empty() ? Text(chosen->tipKey, chosen->description)
			                                                    : chosen->description);
	}
	if (Engine::Image *picture = loadingImage.Get())
	{
		const std::string language = localization ? localization->CurrentLanguage() : "en";
		// Any other language keeps the picture the image already has.
		if (language == "es")
			picture->sprite = loadingEs;
		else if (language == "en")
			picture->sprite = loadingEn;
	}
	Engine::SetActive(loadingScreen, true);
	Engine::SetActive(canvas, false);
	// Characters count from 1: character 2 turns on entry 1 and turns the rest off. A number
	// outside the list leaves them all off.
	for (std::size_t i = 0; i < loadingCharacters.size(); ++i)
		Engine::SetActive(loadingCharacters[i], static_cast<int>(i) == run.selectedCharacter - 1);
}

void ActsUIManager::OpenErrorContainer(const std::string &info)
{
	Engine::SetActive(errorContainer, true);
	SetText(errorText, info);
	// Drops the timer of an earlier message, which would otherwise hide this one before its full
	// second is up.
	StopRoutine(errorTimer);
	errorTimer = StartRoutine(HideErrorContainer());
}

Engine::Routine ActsUIManager::HideErrorContainer()
{
	co_await Engine::Wait(ERROR_SECONDS);
	Engine::SetActive(errorContainer, false);
}

// Works on the button's object, which also carries the region's ActUI. Clearing enabled does not
// stop taps; it makes PlayOnMobile refuse the region.
void ActsUIManager::DeactivateCompletedActs()
{
	for (int act : SessionManager::singleton().completeActs)
		if (Engine::GameObject *button = ButtonObject(buttons, act))
		{
			if (ActUI *region = button->GetComponent<ActUI>())
				region->enabled = false;
			if (Engine::GameObject *first = Child(button, 0))
				first->SetActive(false);
		}
}

void ActsUIManager::ShowCorruptionRay()
{
	const std::vector<int> &done = SessionManager::singleton().completeActs;
	// The position in the list matters, not the act number. For completed acts {2, 4}, ray 1 is
	// hidden at once and ray 3, the newest, stays visible until its animation starts 2 s later.
	for (std::size_t i = 0; i < done.size(); ++i)
	{
		const Engine::Ref<Engine::Animator> *ray = Entry(corruptionRay, done[i] - 1);
		if (!ray || !ray->Get())
			continue;
		if (i + 1 < done.size())
			ray->Get()->GetGameObject().SetActive(false);
		else
		{
			Engine::Debug::Log("last");
			StartRoutine(RayDisappears(*ray));
		}
	}
}

Engine::Routine ActsUIManager::RayDisappears(Engine::Ref<Engine::Animator> ray)
{
	co_await Engine::Wait(RAY_DELAY);
	if (Engine::Animator *animator = ray.Get())
		animator->SetTrigger("Dissapear");
}

Engine::Routine ActsUIManager::ShowPermanentEffects()
{
	co_await Engine::Wait(EFFECTS_DELAY);
	const SessionManager &run = SessionManager::singleton();
	// Leaves before the titles are switched on, so a run without completed regions shows no empty
	// heading.
	if (run.completeActs.empty())
		co_return;
	Engine::SetActive(mobileEnemyBuffTitle, true);
	Engine::SetActive(mobileEnemyBuffsParent, true);
	const ActManager *tables = actManager.Get();
	if (!tables)
	{
		Engine::Debug::LogWarning("Act screen: no act manager; the permanent effects are not shown");
		co_return;
	}
	auto description = [&](const CardBase &card) {
		return localization && !card.descripKey.empty() ? Text(card.descripKey, card.cardDesc) : card.cardDesc;
	};
	// Unlike the description, a name has no English fallback: without a lookup or key it is empty,
	// and the title below leaves it out.
	auto name = [&](const CardBase &card) {
		return localization && !card.nameKey.empty() ? Text(card.nameKey, card.cardName) : std::string();
	};
	for (const ActManager::CompletedRegionEffects &region : tables->PermanentEffectsOf(run.completeActs, run.selectedLevel))
	{
		const int a = region.act;
		if (!region.enemyEffect && !region.playerEffect)
		{
			Engine::Debug::LogWarning("Act screen: the corruption band holds no effect for act " + std::to_string(a) +
			                          " at this place in the completion order; its slot stays empty");
			continue;
		}
		std::string text, title;
		// The enemy effect comes first, then the player effect, one per line. A card without a
		// name adds a line to the text but none to the title, so the two may differ in length.
		for (const CardBase *card : {region.enemyEffect, region.playerEffect})
			if (card)
			{
				text += (text.empty() ? "" : "\n") + description(*card);
				const std::string cardName = name(*card);
				if (!cardName.empty())
					title += (title.empty() ? "" : "\n") + cardName;
			}
		// Slots go by act and not by completion order: act 3 uses entry 2 and child 2 even if it
		// was completed first.
		const Engine::Ref<Engine::Text> *slotText = Entry(mobilePermanentBuffText, a - 1);
		const Engine::Ref<Engine::Text> *slotName = Entry(mobilePermanentBuffNameText, a - 1);
		// The text slot is required, and without it the region is skipped; the name slot is
		// optional.
		if (!slotText)
		{
			Engine::Debug::LogWarning("Act screen: no effect slot for act " + std::to_string(a));
			continue;
		}
		SetText(*slotText, text);
		if (slotName)
			SetText(*slotName, title);
		if (Engine::GameObject *slot = Child(mobileEnemyBuffsParent.Get(), static_cast<std::size_t>(a - 1)))
			slot->SetActive(true);
	}
}

void ActsUIManager::LoadTips()
{
	// Clearing first keeps a repeated call from listing tips twice, which would skew the random
	// choice in Loading. The pointers are borrowed from the resources and not freed here.
	gameTips.clear();
	for (const GameTips *tipAsset : Engine::Resources::LoadAll<GameTips>(std::string(GameTips::FOLDER)))
		gameTips.push_back(tipAsset);
}

void ActsUIManager::SetSelectedPlayer()
{
	// Character 1 is the Accursed; any other number shows the Huntress. The audio state is set
	// from the same test, so picture and sound agree.
	const bool accursed = SessionManager::singleton().selectedCharacter == 1;
	Engine::SetActive(theAccursed, accursed);
	Engine::SetActive(theHuntress, !accursed);
	AudioManager::AM().SetGameSync(AudioManager::GameSyncType::State, "Character", accursed ? "Accursed" : "Huntress");
}

void ActsUIManager::DomeExplosion()
{
	if (Engine::Animator *whole = dome.Get())
		whole->GetGameObject().SetActive(false);
	if (Engine::Animator *broken = destroyedDome.Get())
		broken->GetGameObject().SetActive(true);
}

// Passing false releases the hold that Start places for a tutorial; until then Update ignores
// taps.
void ActsUIManager::SetStandby(bool state)
{
	breakForTutorial = state;
}

void ActsUIManager::ResetActMap()
{
	// Plays "Open" directly, where OpenActMap raises a trigger of that name after waiting
	// mapStartTime.
	if (Engine::Animator *map = animator.Get())
		map->Play("Open");
}

} // namespace Rivo
