#include "engine/InputSystem.h"

#include "engine/World.h"

#include <algorithm>

namespace Engine {

InputSystem::InputSystem(World &world) : world(world)
{
	systemId = world.AddSystem<&InputSystem::UpdateFrame>(Phase::Input, this);
	focusSubscription = world.focusChanged.Subscribe([this](bool focused) {
		if (!focused)
			cancelFromFocus = true;
	});
}

InputSystem::~InputSystem()
{
	world.RemoveSystem(systemId);
	world.focusChanged.Unsubscribe(focusSubscription);
	if (kept == this)
	{
		kept = nullptr;
		keptWorld = nullptr;
	}
}

InputSystem &InputSystem::Find(World &world)
{
	InputSystem &found = world.Service<InputSystem>();
	keptWorld = &world;
	kept = &found;
	return found;
}

void InputSystem::SetDevice(InputDevice *newDevice)
{
	device = newDevice;
}

void InputSystem::UpdateFrame()
{
	Update(world.Clock().timeUs);
}

void InputSystem::Update(std::int64_t timeUs)
{
	// Most frames of a battle touch nothing: the snapshot stands while the built-in device has
	// nothing new (a cancel has no touch to take then). Found so once, it stays so until the
	// device is handed input or raw is polled.
	if (quiet && !device && (quietAt == headless.Changes() || headless.Quiet(raw)))
	{
		quietAt = headless.Changes();
		cancelFromFocus = false;
	}
	else
		Refresh(timeUs);
}

void InputSystem::Refresh(std::int64_t timeUs)
{
	quietAt = NOT_QUIET;
	(device ? *device : static_cast<InputDevice &>(headless)).Poll(raw, timeUs);

	const bool cancel = raw.cancelTouches || cancelFromFocus;
	cancelFromFocus = false;
	// Nothing down now nor in progress: no touch to report, and a cancel has nothing to take.
	if (active.empty() && !raw.mouseButtons[0] && raw.fingers.empty())
	{
		snapshot.touches.clear();
		snapshot.buttons[0] = {};
	}
	else
		UpdateTouches(cancel);
	snapshot.pointer = lastPointer;
	for (int button = 1; button < 3; ++button)
	{
		const bool isDown = raw.mouseButtons[button];
		snapshot.buttons[button] = {isDown && !mouseWasDown[button], isDown, !isDown && mouseWasDown[button]};
	}
	for (int button = 0; button < 3; ++button)
		mouseWasDown[button] = raw.mouseButtons[button];

	snapshot.scroll = raw.scroll;
	// Compared before copied: most frames hold no key and type nothing.
	if (snapshot.text != raw.text)
		snapshot.text = raw.text;
	snapshot.mousePresent = raw.mousePresent;
	snapshot.mousePosition = raw.mousePosition;
	if (snapshot.keysHeld != raw.keys)
		snapshot.keysHeld = raw.keys;
	snapshot.keysPressed.clear();
	snapshot.keysReleased.clear();
	for (KeyCode key : raw.keys)
		if (std::find(keysBefore.begin(), keysBefore.end(), key) == keysBefore.end())
			snapshot.keysPressed.push_back(key);
	for (KeyCode key : keysBefore)
		if (std::find(raw.keys.begin(), raw.keys.end(), key) == raw.keys.end())
			snapshot.keysReleased.push_back(key);
	if (keysBefore != raw.keys)
		keysBefore = raw.keys;
	const auto none = [](const InputSnapshot::Button &b) { return !b.pressed && !b.held && !b.released; };
	quiet = active.empty() && snapshot.touches.empty() && raw.fingers.empty() && raw.keys.empty() &&
		raw.text.empty() && raw.scroll == Vector2() && !raw.cancelTouches && !raw.mouseButtons[0] &&
		!raw.mouseButtons[1] && !raw.mouseButtons[2] && snapshot.keysPressed.empty() &&
		snapshot.keysReleased.empty() && none(snapshot.buttons[0]) && none(snapshot.buttons[1]) &&
		none(snapshot.buttons[2]);
}

void InputSystem::UpdateTouches(bool cancel)
{
	// What is down now: the left mouse button as touch 0, then the fingers.
	down.clear();
	if (raw.mouseButtons[0])
		down.push_back({0, raw.mousePosition});
	for (const RawInput::Finger &finger : raw.fingers)
		down.push_back({finger.id, finger.position});

	snapshot.touches.clear();
	for (Active &touch : active)
	{
		if (cancel)
		{
			snapshot.touches.push_back({touch.id, touch.position, {}, TouchPhase::Canceled});
			continue;
		}
		const auto now = std::find_if(down.begin(), down.end(), [&](const Active &d) { return d.id == touch.id; });
		if (now == down.end())
		{
			snapshot.touches.push_back({touch.id, touch.position, {}, TouchPhase::Ended});
			continue;
		}
		const Vector2 delta = now->position - touch.position;
		snapshot.touches.push_back({touch.id, now->position, delta,
			delta == Vector2() ? TouchPhase::Stationary : TouchPhase::Moved});
		touch.position = now->position;
	}
	std::erase_if(active, [&](const Active &touch) {
		return cancel || std::none_of(down.begin(), down.end(), [&](const Active &d) { return d.id == touch.id; });
	});
	// A touch taken away by a cancel comes back as a new touch next frame if still held.
	if (!cancel)
		for (const Active &d : down)
			if (std::none_of(active.begin(), active.end(), [&](const Active &a) { return a.id == d.id; }))
			{
				active.push_back(d);
				snapshot.touches.push_back({d.id, d.position, {}, TouchPhase::Began});
			}

	// The first touch drives the pointer and the left button.
	InputSnapshot::Button &left = snapshot.buttons[0];
	left = {};
	if (!snapshot.touches.empty())
	{
		const Touch &first = snapshot.touches.front();
		lastPointer = first.position;
		const bool over = first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled;
		left.pressed = first.phase == TouchPhase::Began;
		left.held = !over;
		left.released = over;
	}
}

} // namespace Engine
