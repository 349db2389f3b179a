#pragma once

#include "engine/Component.h"

#include <string>

namespace Rivo
{

// The only component of the boot scene: it opens the title as soon as the boot scene starts.
class InitSceneHook : public Engine::Component
{
public:
	static constexpr const char *BOOT_SCENE = "Boot";
	static constexpr const char *TITLE_SCENE = "Main";

	// Opens the named scene at once (single, not asynchronous: it is built in the next frame).
	void LoadMainScene(const std::string &scenename);
	// Registers the boot scene: one object with this hook.
	static void Register();

protected:
	void Start() override;
};

} // namespace Rivo
