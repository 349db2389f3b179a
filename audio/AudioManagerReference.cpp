/*
 * Posts interface sounds for the menu object it sits on. The fixed-event methods go straight to
 * the engine through PostOwn, with the proxy's object as emitter, while PostUIEvent prefers the
 * manager that Awake stored and then sounds on the manager's object. The emitter matters because
 * AudioManager's stop, pause and resume act on the manager's object.
 */
#include "audio/AudioManagerReference.h"

#include "audio/AudioManager.h"
#include "engine/Audio.h"

namespace Rivo
{

void AudioManagerReference::PostUIEvent(const std::string &event)
{
	// Get() is asked on each call, as the manager may be gone by then. The fallback tests for an
	// empty name itself, which PostEvent2D does on the other path.
	if (AudioManager *manager = audioManager.Get())
		manager->PostEvent2D(event);
	else if (!event.empty())
		Engine::Audio::Post(event, GetGameObject());
}

void AudioManagerReference::PostHighlightSFX()
{
	PostOwn("General_Highlight_Play");
}

void AudioManagerReference::PostAltHighlightSFX()
{
	PostOwn("Character_Selection_Highlight_Play");
}

void AudioManagerReference::PostConfirmSFX()
{
	PostOwn("General_Confirm_Play");
}

void AudioManagerReference::PostBackSFX()
{
	PostOwn("General_Back_Play");
}

void AudioManagerReference::PostScrollSFX()
{
	PostOwn("General_Scroll_Play");
}

void AudioManagerReference::PostScrollReleaseSFX()
{
	PostOwn("General_Scroll_Release_Play");
}

void AudioManagerReference::PostSelectSFX()
{
	PostOwn("General_Select_Play");
}

void AudioManagerReference::PostMapOpenSFXX()
{
	PostOwn("World_Map_PopUp_Play");
}

void AudioManagerReference::PostShopSelectSFX()
{
	PostOwn("SFX_UI_Shop_Item_Select_Play");
}

void AudioManagerReference::PostShopBuySFX()
{
	PostOwn("SFX_UI_Shop_Item_Buy_Play");
}

void AudioManagerReference::PostHighlightCardSFX()
{
	PostOwn("Card_Hover_Play");
}

void AudioManagerReference::PostConfirmCardSFX()
{
	PostOwn("Card_Select_Play");
}

void AudioManagerReference::PostGoldRewardSFX()
{
	PostOwn("Rewards_Chosen_Gold_Play");
}

void AudioManagerReference::PostCardRewardSFX()
{
	PostOwn("Rewards_Chosen_Card_Play");
}

void AudioManagerReference::PostRelicRewardSFX()
{
	PostOwn("Rewards_Chosen_Relic_Play");
}

void AudioManagerReference::Awake()
{
	// AM() makes a manager when it finds none, so this proxy can bring an "AudioManager" object
	// into a scene.
	audioManager = AudioManager::AM();
}

void AudioManagerReference::PostOwn(const char *event)
{
	Engine::Audio::Post(event, GetGameObject());
}

} // namespace Rivo
