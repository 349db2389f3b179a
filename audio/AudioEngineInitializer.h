#pragma once

#include "engine/Component.h"

namespace Rivo
{

// Put on the first scene's audio object: readies the audio engine for the game by loading the
// sound banks marked to load at start-up (the title, interface and act-screen banks), which no
// operation of the audio manager loads. Loading a bank again is harmless, so a later scene may
// carry one too.
class AudioEngineInitializer : public Engine::Component
{
public:
	static constexpr const char *BANK_FOLDER = "Audio/Banks";

	// Loads every start-up bank of the bank folder, in path order; a failure is reported and the
	// others still load. Returns how many loaded.
	static int LoadStartUpBanks();

protected:
	void Awake() override;
};

} // namespace Rivo
