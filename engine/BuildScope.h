#pragma once

namespace Engine {

// While one lives, AddComponent defers Awake and OnEnable; when the outermost scope ends they run
// for everything built inside it: Awake in creation order, then OnEnable parents before children.
// Scene builders and Instantiate open one, so authored values set after AddComponent are seen by
// Awake. Open one yourself to build a tree by hand the same way.
class BuildScope
{
public:
	BuildScope();
	~BuildScope();
	BuildScope(const BuildScope &) = delete;
	BuildScope &operator=(const BuildScope &) = delete;
};

} // namespace Engine
