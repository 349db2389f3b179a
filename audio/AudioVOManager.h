#pragma once

#include "engine/Component.h"

namespace Rivo
{

// The place of the characters' voice-over set-up in a scene; it does nothing itself.
class AudioVOManager : public Engine::Component
{
};

} // namespace Rivo
