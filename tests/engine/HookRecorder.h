#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

#include <string>
#include <vector>

// Test helper: a component that writes "<label>.<Hook>" to a shared list for every hook it gets.
namespace EngineTest {

struct HookLog
{
	std::vector<std::string> lines;

	// The lines that end with the given hook name, in order.
	std::vector<std::string> Only(const std::string &hook) const
	{
		std::vector<std::string> out;
		for (const std::string &line : lines)
			if (line.size() > hook.size() && line.compare(line.size() - hook.size(), hook.size(), hook) == 0 &&
				line[line.size() - hook.size() - 1] == '.')
				out.push_back(line);
		return out;
	}
	bool Has(const std::string &line) const
	{
		for (const std::string &l : lines)
			if (l == line)
				return true;
		return false;
	}
	int IndexOf(const std::string &line) const
	{
		for (std::size_t i = 0; i < lines.size(); ++i)
			if (lines[i] == line)
				return static_cast<int>(i);
		return -1;
	}
};

class RecorderHook : public Engine::Component
{
public:
	HookLog *log = nullptr;
	std::string label;

	void Record(const char *hook)
	{
		if (log)
			log->lines.push_back(label + "." + hook);
	}

protected:
	void Awake() override { Record("Awake"); }
	void OnEnable() override { Record("OnEnable"); }
	void Start() override { Record("Start"); }
	void Update() override { Record("Update"); }
	void LateUpdate() override { Record("LateUpdate"); }
	void OnDisable() override { Record("OnDisable"); }
	void OnDestroy() override { Record("OnDestroy"); }
};

// Adds a recorder with the label to the object, setting its authored values before Awake.
inline RecorderHook &AddRecorder(Engine::GameObject &object, HookLog &log, std::string label)
{
	return object.AddComponent<RecorderHook>([&](RecorderHook &r) {
		r.log = &log;
		r.label = std::move(label);
	});
}

} // namespace EngineTest
