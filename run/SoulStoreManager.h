#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class RectTransform;
class Text;
class Transform;
} // namespace Engine

namespace Rivo
{

class ImprovementHolder;
class LocalizationUtility;
class UIUpgradeItem;

// The soul store, the scene "Upgrades" over the title: every improvement of "Improvements" in a
// grid, the next tier of the selected one for sale, a refund of everything for a fixed fee, and
// the endless improvement locked until every other one is complete. The souls and the owned
// tiers live in the run state; leaving writes them to the save file while no run is in progress.
class SoulStoreManager : public Engine::Component
{
public:
	static constexpr const char *SCENE = "Upgrades";

	// Bound to the store's controls.
	// Buys the next tier of the selected improvement, or shows why it cannot.
	void BuyItem();
	// The refund (the run state decides; nothing shows when it refuses).
	void ResetUpgrades();
	// Writes the meta progress (unless a run is in progress) and removes the scene.
	void UnloadStore();
	// The title shows itself again.
	void ShowMainScreen();
	// Selects a view of the grid; the locked endless view takes no selection.
	void SelectItem(UIUpgradeItem &view);
	// Rebuilds the grid after a refund.
	void Reset();
	// Whether the endless improvement is open.
	bool CompletionTest() const;

	// Authored (scene references and data).
	Engine::Ref<Engine::Text> totalSouls;
	Engine::Ref<Engine::Transform> upgradeGrid;
	Engine::Template itemTemplate;
	Engine::Ref<Engine::Text> name;
	Engine::Ref<Engine::Text> description;
	Engine::Ref<Engine::Text> cost;
	Engine::Ref<Engine::Text> valueToReturn;
	Engine::Ref<Engine::GameObject> errorContainer;
	Engine::Ref<Engine::Text> errorMsg;
	Engine::Ref<Engine::RectTransform> canvasPosition;
	Engine::Ref<Engine::GameObject> seller;
	Engine::Ref<LocalizationUtility> localization;
	const ImprovementHolder *endless = nullptr; // matched by name

	// State.
	std::vector<std::shared_ptr<ImprovementHolder>> items; // copies of the definitions
	std::vector<Engine::Ref<UIUpgradeItem>> storeItems;   // the grid, in order
	Engine::Ref<UIUpgradeItem> endlessUiItem;              // the endless view while it is locked
	ImprovementHolder *selectedItem = nullptr;             // one of items
	Engine::Ref<UIUpgradeItem> selectedUIItem;
	std::string errorShown; // the error box's text while it shows

protected:
	void Start() override;
	void Update() override;

private:
	void LoadItems();
	void BuildGrid();
	void ShowError(std::string_view key, std::string_view english);
	Engine::Routine HideError(std::string text);
	std::string Localized(const std::string &key, const std::string &english) const;
	Engine::RoutineHandle errorRoutine;
};

} // namespace Rivo
