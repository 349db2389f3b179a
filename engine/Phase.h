#pragma once

namespace Engine {

// The phases of one frame, in the order they run. Engine subsystems hook in with
// World::AddSystem; the core work of a phase (if any) is noted on each value.
enum class Phase
{
	Clock,      // frameCount + 1, time, deltaTime; delayed destroys that fall due
	Scenes,     // scene loads and unloads requested before this frame, sceneLoaded
	Input,      // the back end's input snapshot for this frame
	UIEvents,   // the UI event system dispatches this frame's pointer events once
	Start,      // Start of components not yet started
	Update,     // Update of active, enabled components
	Routines,   // systems run first (completing operations), then the routines that are due
	Animation,  // animators and skeletons, state-entry callbacks, clip events
	Tweens,     // tweens advance; completion callbacks
	LateUpdate, // LateUpdate of active, enabled components
	Destroy,    // deferred destroys: OnDisable, OnDestroy, memory freed
	UILayout,   // dirty UI layouts rebuilt
	Draw,       // drawing (window back end only)
};

constexpr int PHASE_COUNT = static_cast<int>(Phase::Draw) + 1;

} // namespace Engine
