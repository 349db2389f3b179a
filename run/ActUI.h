#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace Engine
{
class GameObject;
class Image;
class Sprite;
} // namespace Engine

namespace Rivo
{

class ActsUIManager;

// One region of the act screen: its texts and their lookup keys, its icon, and whether it may be
// chosen (completed regions may not; the castle only once the four regions are done).
class ActUI : public Engine::Component
{
public:
	// Shows this region's legend on the screen.
	void LoadLeyend();

	// Authored.
	Engine::Ref<ActsUIManager> actsUI;
	int factionNumber = 0;  // act 1 to 5 (5: the castle)
	std::string regionName; // the internal region name
	std::string regionDescription;
	Engine::Ref<Engine::GameObject> regionIcon; // its second child holds the icon picture
	std::string factionTitle;
	std::string factionDescription;
	const Engine::Sprite *completeAct = nullptr; // the icon of a completed region
	Engine::Ref<Engine::Image> iconImage;        // taken at start
	bool enabled = true;
	std::string regionNameKey;
	std::string regionDescKey;
	std::string factionTitleKey;
	std::string factionDescKey;

protected:
	void Start() override;
};

} // namespace Rivo
