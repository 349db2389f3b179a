#pragma once

#include "engine/HeadlessInput.h"
#include "engine/InputState.h"
#include "engine/WorldService.h"

#include <cstdint>
#include <vector>

namespace Engine {

class World;

// Turns a device's raw state into each frame's snapshot, in the input phase. The same rules
// serve both back ends: the left mouse button is touch 0; touches Begin, Move or stay
// Stationary, and End (or are Canceled when the application loses focus) for one frame; the
// first touch drives the pointer and the left button; with no touch the pointer stays where the
// last touch was.
class InputSystem : public WorldService
{
public:
	explicit InputSystem(World &world);
	~InputSystem() override;

	// Every input query asks it, many times a frame: the last answer is kept (and dropped with
	// its service, so a later world at the same address never reads it).
	static InputSystem &Of(World &world) { return &world == keptWorld ? *kept : Find(world); }

	// The device polled each frame: the built-in headless scripts unless a back end sets its own
	// (null restores them). The device must outlive its use.
	void SetDevice(InputDevice *device);
	HeadlessInput &Headless() { return headless; }
	const InputSnapshot &Snapshot() const { return snapshot; }

	// Polls the device and builds the snapshot (the input phase calls it).
	void Update(std::int64_t timeUs);

private:
	static InputSystem &Find(World &world);
	void UpdateFrame();
	// Update's work on a frame that may bring something new.
	[[gnu::noinline]] void Refresh(std::int64_t timeUs);
	// This frame's touches and the left button from what is down (the slow path of Update).
	void UpdateTouches(bool cancel);

	inline static World *keptWorld = nullptr;
	inline static InputSystem *kept = nullptr;

	struct Active
	{
		int id;
		Vector2 position;
	};

	World &world;
	int systemId = 0;
	int focusSubscription = 0;
	InputDevice *device = nullptr;
	HeadlessInput headless;
	RawInput raw;
	InputSnapshot snapshot;
	std::vector<Active> active;     // touches in progress, in the order they began
	std::vector<Active> down;       // reused each frame
	bool mouseWasDown[3] = {false, false, false};
	std::vector<KeyCode> keysBefore;
	Vector2 lastPointer;
	bool cancelFromFocus = false;
	// The last frame held nothing and reported nothing new (no touch, button, key, text or
	// scroll): a frame after it with nothing new gives the same snapshot.
	bool quiet = false;
	// The headless device's Changes() when it was last found quiet with raw as it is.
	static constexpr std::uint64_t NOT_QUIET = ~std::uint64_t(0);
	std::uint64_t quietAt = NOT_QUIET;
};

} // namespace Engine
