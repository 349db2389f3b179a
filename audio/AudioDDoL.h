#pragma once

#include "engine/Component.h"

namespace Rivo
{

// Marks the object of the audio set-up in a scene; it does nothing itself.
class AudioDDoL : public Engine::Component
{
};

} // namespace Rivo
