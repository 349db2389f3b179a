/*
 * Restarts the gameplay music, stopping first so the old playback does not overlap the new.
 */
#include "audio/GameplayMusic.h"

#include "audio/AudioManager.h"

namespace Rivo
{

void GameplayMusic::Start()
{
	AudioManager &audio = AudioManager::AM();
	audio.PostEvent2D(gpMusicEventStop);
	audio.PostEvent2D(gpMusicEventPlay);
}

} // namespace Rivo
