/*
 * Answers posts and bank calls with a fixed 1, while nothing is played or remembered.
 */
#include "support/SilentAudioEngine.h"

namespace Rivo::Testing
{

// Every call succeeds.
std::uint32_t SilentAudioEngine::Post(std::string_view, Engine::AudioEmitterId)
{
	return 1;
}

int SilentAudioEngine::LoadBank(std::string_view)
{
	return 1;
}

int SilentAudioEngine::UnloadBank(std::string_view)
{
	return 1;
}

} // namespace Rivo::Testing
