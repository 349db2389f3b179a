#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace Rivo
{

class AudioManager;

// The interface sound proxy that menus put on their objects: buttons bind its parameterless
// operations, each posting one fixed event on the proxy's own object, so a menu makes its
// sounds without code of its own.
class AudioManagerReference : public Engine::Component
{
public:
	// Through the audio manager when it is known, else on the proxy's own object.
	void PostUIEvent(const std::string &event);

	void PostHighlightSFX();
	void PostAltHighlightSFX();
	void PostConfirmSFX();
	void PostBackSFX();
	void PostScrollSFX();
	void PostScrollReleaseSFX();
	void PostSelectSFX();
	void PostMapOpenSFXX();
	void PostShopSelectSFX();
	void PostShopBuySFX();
	void PostHighlightCardSFX();
	void PostConfirmCardSFX();
	void PostGoldRewardSFX();
	void PostCardRewardSFX();
	void PostRelicRewardSFX();

	Engine::Ref<AudioManager> audioManager; // found or made when the proxy is created

protected:
	void Awake() override;

private:
	void PostOwn(const char *event);
};

} // namespace Rivo
