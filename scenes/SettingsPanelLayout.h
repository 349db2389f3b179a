#pragma once

#include "engine/Ref.h"

#include "engine/Vector2.h"

#include <functional>
#include <string>

namespace Engine
{
class GameObject;
class Toggle;
class ToggleGroup;
} // namespace Engine

namespace Rivo
{

class BattleManager;
class MainManager;
class SettingsManager;
class UIManager;

// The settings panel of the title and of the battle scene, with its SettingsManager: the sound
// page (the three volumes, the master steps with the mute mark, mute, the fixed camera, the
// language, in battle also the speed), the video page (screen mode, size, quality, background
// quality, anti-aliasing, ambient occlusion, vertical sync) and, in battle, saving and skipping
// the tutorial. Every control works by click and by tap.
namespace SettingsPanelLayout
{

struct Parts
{
	// What opening shows, hidden until then: the title's full-screen cover; in battle the panel's
	// own canvas over the HUD, which holds the cover.
	Engine::GameObject *panel = nullptr;
	Engine::GameObject *frame = nullptr; // the panel itself, which the title and the HUD scale
	SettingsManager *manager = nullptr;
	Engine::Toggle *mute = nullptr;
	Engine::Toggle *fightCamera = nullptr;
};

// A toggle that is a labelled tile (a key or a plain text): a tap anywhere on it switches it; in a
// group, one tile of the group is on.
Engine::Toggle &Tile(Engine::GameObject &parent, const char *name, const std::string &keyOrText, bool isKey,
                     Engine::Vector2 position, Engine::Vector2 size, Engine::ToggleGroup *group);

// The title's panel: its language toggles ask the title for the change, its close button closes
// it through the title; the title's fields are set.
Parts ForTitle(Engine::GameObject &canvas, MainManager &title);
// The battle scene's panel, on a canvas of its own: a language picker of its own, the speed, saving
// and skipping the tutorial, and back to the title when onBackToTitle is given; close hides it and
// calls onClose. A battle seldom opens it: the controls are made when the panel is first shown, and
// made is then called with every part (until then the parts given back hold only the panel and its
// frame).
Parts ForBattle(std::function<void()> onClose, std::function<void()> onBackToTitle = {},
                std::function<void(const Parts &)> made = {});
// The battle scene's panel over the whole HUD, opened by the HUD's settings button: open, the panel
// pauses the card input; closed, the input goes on. The HUD scales it for the mobile layout.
Parts InBattle(Engine::GameObject &hudCanvas, BattleManager &battle, UIManager &hud);

} // namespace SettingsPanelLayout

} // namespace Rivo
