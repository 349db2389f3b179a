#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"

#include <string>

namespace Engine
{
class GameObject;
class Image;
class Text;
class Transform;
} // namespace Engine

namespace Rivo
{

class ImprovementHolder;
class SoulStoreManager;

// One improvement in the soul store's grid: its icon, name and price, and one pip per tier with
// the owned ones filled. A tap selects it in its store.
class UIUpgradeItem : public Engine::Component
{
public:
	// Shows the improvement (localised through the store's text lookup when it has one), priced at
	// nextTier, with the tiers up to actualTier owned.
	void SetInfo(ImprovementHolder &ih, int nextTier, int actualTier);
	// The price text, and for an improvement with tiers one pip per tier, owned up to actualTier.
	void SetTier(const ImprovementHolder &ih, const std::string &itemCost, int tierNumber, int actualTier);
	void UpdateInfo(const std::string &itemCost);
	// The view's selection control.
	void SelectItem();
	// The pip at index shows it is owned (its first child).
	void OwnPip(int index);

	// Authored (the view's template).
	Engine::Ref<SoulStoreManager> storeManager;
	Engine::Ref<Engine::Text> title;
	Engine::Ref<Engine::Text> cost;
	Engine::Ref<Engine::Image> icon;
	Engine::Template tierPip; // one tier; its first child is the owned mark
	Engine::Ref<SoulStoreManager> soulManager;
	Engine::Ref<Engine::Transform> tierContent;
	std::string description;
	ImprovementHolder *Improvement = nullptr; // one of the store's copies
	Engine::Ref<Engine::GameObject> select;
	Engine::Ref<Engine::GameObject> blocked;
};

} // namespace Rivo
