#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Scrollbar;
class ScrollRect;
class Template;
class Transform;
} // namespace Engine

namespace Rivo
{

class CardBase;
class LocalizationUtility;
class RelicHolder;

// The unlock list of the end of a run, shared by the title, the battle HUD and the victory scene:
// one tile per unlocked relic (a RelicUI template: name, description with the active text in
// brown, icon) and card (a UI card view), the notice of a new corruption level as one more tile,
// and the paging buttons once there are more than three tiles.
namespace UnlockTiles
{

struct Screen
{
	Engine::Transform *content = nullptr; // the tiles go here
	const Engine::Template *relicPrefab = nullptr;
	const Engine::Template *cardPrefab = nullptr;
	Engine::GameObject *corruptionUnlocked = nullptr; // the new-level notice
	Engine::GameObject *unlockPanel = nullptr;
	Engine::GameObject *previousButton = nullptr;
	Engine::GameObject *nextButton = nullptr;
	LocalizationUtility *localization = nullptr; // absent: the English texts
};

// More tiles than this page.
constexpr int TILES_PER_PAGE = 3;
// The brown of the active text.
constexpr const char *ACTIVE_COLOR = "#98660F";

// The relic's passive text, and its active text after the localised "Active" label when it has one.
std::string RelicDescription(const RelicHolder &relic, LocalizationUtility *localization);
// Makes the tiles and shows what the count asks for; returns the number of tiles (the notice
// included).
int Build(const Screen &screen, const std::vector<RelicHolder *> &relics,
          const std::vector<std::shared_ptr<CardBase>> &cards, bool levelUp);
// The screen of an owner holding the unlock list's references under their usual names (the
// title, the victory scene, the HUD), with its own two tile templates.
template <class Owner>
Screen ScreenOf(Owner &owner, const Engine::Template &relicTemplate, const Engine::Template &cardTemplate)
{
	Screen screen;
	screen.content = owner.unlockContent.Get();
	screen.relicPrefab = &relicTemplate;
	screen.cardPrefab = &cardTemplate;
	screen.corruptionUnlocked = owner.corruptionUnlocked.Get();
	screen.unlockPanel = owner.unlockPanel.Get();
	screen.previousButton = owner.previousButton.Get();
	screen.nextButton = owner.nextButton.Get();
	screen.localization = owner.localization.Get();
	return screen;
}
// The list one step up (pos 1) or down, clamped to [0, 1]; the list's vertical position follows.
void Scroll(Engine::Scrollbar *bar, Engine::ScrollRect *list, int pos, float amount);
// Hides the paging buttons.
void HidePaging(Engine::GameObject *previousButton, Engine::GameObject *nextButton);

} // namespace UnlockTiles

} // namespace Rivo
