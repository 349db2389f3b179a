/*
 * Shows achievement titles one after another. Announce either starts a title or queues it, Show
 * restarts the countdown, and Update moves to the next title or hides the panel. A non-empty shown
 * text marks the banner as busy.
 */
#include "shell/AchievementBanner.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "shell/UIManager.h"

namespace Rivo
{

namespace
{

void Present(UIManager &hud, const std::string &title)
{
	Engine::Animator *anim = hud.achievementsAnim.Get();
	if (!anim)
		return;
	// Activated before the trigger is set, so the trigger reaches an active animator.
	anim->GetGameObject().SetActive(true);
	if (Engine::Text *text = hud.achievementTitle.Get())
		text->SetText(title);
	anim->SetTrigger(AchievementBanner::APPEAR);
}

} // namespace

void AchievementBanner::Announce(UIManager &hud, const std::string &title)
{
	Engine::Animator *anim = hud.achievementsAnim.Get();
	if (!anim)
		return;
	AchievementBanner *banner = anim->GetComponent<AchievementBanner>();
	if (!banner)
	{
		Present(hud, title);
		return;
	}
	banner->hud = hud;
	// Three titles announced together appear at about 0, 3.5 and 7 seconds.
	if (banner->shown.empty() && banner->waiting.empty())
		banner->Show(title);
	else
		banner->waiting.push_back(title);
}

void AchievementBanner::Show(const std::string &title)
{
	// An empty name would read as a hidden banner: it shows as one blank.
	shown = title.empty() ? " " : title;
	remaining = SHOW_SECONDS;
	SetIdle(false);
	Engine::SetActive(panel, true);
	if (UIManager *h = hud.Get())
		Present(*h, title);
}

void AchievementBanner::Update()
{
	if (shown.empty())
		return;
	remaining -= Engine::Time::deltaTime();
	if (remaining > 0)
		return;
	if (!waiting.empty())
	{
		// Copied before pop_front, which destroys the element that Show would otherwise still
		// refer to.
		const std::string next = waiting.front();
		waiting.pop_front();
		Show(next);
		return;
	}
	shown.clear();
	SetIdle(true);
	Engine::SetActive(panel, false);
}

void AchievementBanner::Awake()
{
	// Announce may have shown a title before Awake runs; idling unconditionally would stop its
	// countdown.
	SetIdle(shown.empty());
}

} // namespace Rivo
