#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <deque>
#include <string>
#include <string_view>

namespace Engine
{
class GameObject;
}

namespace Rivo
{

class UIManager;

// The HUD's achievement banner, on the object of UIManager::achievementsAnim: shows one title at a
// time for SHOW_SECONDS, so that several achievements unlocked at one moment are each shown in
// turn. Each title sets UIManager::achievementTitle and fires the animator's "Appear".
class AchievementBanner : public Engine::Component
{
public:
	static constexpr float SHOW_SECONDS = 3.5f;
	static constexpr std::string_view APPEAR = "Appear";

	// Shows title on the HUD's banner, at once or after the titles already waiting. A HUD without
	// a banner animator shows nothing; one without this component shows each title at once.
	static void Announce(UIManager &hud, const std::string &title);

	// The title shown now ("" while the banner is hidden), and those waiting, first to show first.
	const std::string &Shown() const { return shown; }
	const std::deque<std::string> &Waiting() const { return waiting; }

	Engine::Ref<UIManager> hud;
	Engine::Ref<Engine::GameObject> panel; // shown while a title is

protected:
	void Awake() override;
	void Update() override; // idle while nothing shows

private:
	void Show(const std::string &title);

	std::deque<std::string> waiting;
	std::string shown;
	float remaining = 0;
};

} // namespace Rivo
