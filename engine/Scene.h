#pragma once

#include <string>
#include <vector>

namespace Engine {

class GameObject;

enum class LoadSceneMode
{
	Single,
	Additive,
};

// A handle to a loaded scene (or the persistent scene of DontDestroyOnLoad). It reads invalid
// once the scene is unloaded; a later load of the same name is a new scene.
class Scene
{
public:
	Scene() = default;

	bool IsValid() const;
	bool isLoaded() const { return IsValid(); }
	// The registered spelling; empty for an invalid handle.
	std::string Name() const;
	// Live root objects in creation order.
	std::vector<GameObject *> RootObjects() const;
	int Handle() const { return handle; }

	bool operator==(const Scene &) const = default;

private:
	friend class World;
	friend class GameObject;
	explicit Scene(int handle) : handle(handle) {}
	int handle = 0;
};

} // namespace Engine
