#pragma once

#include "engine/Backend.h"

#include <chrono>

namespace Engine {

// No window, no drawing: frames run as fast as they are stepped, or paced to real time for the
// executable. Input comes from scripts injected by tests.
class HeadlessBackend : public Backend
{
public:
	explicit HeadlessBackend(bool realTime = false) : realTime(realTime) {}

	void Attach(World &world) override;
	void Detach(World &world) override;
	void Pace(const struct FrameTime &clock) override;
	bool CloseRequested() const override { return false; }

private:
	bool realTime;
	std::chrono::steady_clock::time_point start;
};

} // namespace Engine
