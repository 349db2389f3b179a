#pragma once

namespace Engine {

class World;
struct FrameTime;

// A platform the frame loop runs on: headless (tests, benchmarks, CI) or a window. A back end
// plugs its per-frame work into the world's phases when attached: its input snapshot in
// Phase::Input, its drawing in Phase::Draw. Both advance game time by the same fixed step.
class Backend
{
public:
	virtual ~Backend() = default;

	virtual void Attach(World &world) = 0;
	virtual void Detach(World &world) = 0;
	// After each frame: wait for the frame's real-time slot (a window paces to the step; it
	// never stretches it).
	virtual void Pace(const FrameTime &clock) = 0;
	// The platform asked to close (window closed, signal).
	virtual bool CloseRequested() const = 0;
};

} // namespace Engine
