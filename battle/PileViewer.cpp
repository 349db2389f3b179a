/*
 * Fills a panel with one preview object per card and sizes the content to fit the rows. The
 * overload for card widgets reduces them to their definitions and passes these to the other, which
 * clears the old previews before it builds and places the new ones. The previews list ties the
 * calls together: it is what Clear destroys and what ShownNames reads.
 */
#include "battle/PileViewer.h"

#include "battle/CardHook.h"
#include "content/CardBase.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace Rivo
{

void PileViewer::Show(const std::vector<Engine::Ref<CardHook>> &cards)
{
	std::vector<std::shared_ptr<CardBase>> definitions;
	for (const auto &ref : cards)
		if (const CardHook *card = ref.Get(); card && card->cardBase)
			definitions.push_back(card->cardBase);
	Show(definitions);
}

void PileViewer::Show(const std::vector<std::shared_ptr<CardBase>> &definitions)
{
	Clear();
	Engine::RectTransform *area = content.Get();
	// At least one column, since perRow divides below.
	const int perRow = columns > 0 ? columns : 1;
	int shown = 0;
	for (const std::shared_ptr<CardBase> &definition : definitions)
	{
		if (!definition)
			continue;
		Engine::GameObject &preview = cardTemplate.IsSet() ? Engine::Instantiate(cardTemplate, area)
		                                                   : Engine::GameObject::Create(definition->cardName, area);
		preview.name = definition->cardName;
		if (CardHook *view = preview.GetComponent<CardHook>())
			view->LoadCard(definition);
		// Rows of five from the top, centred across the content.
		const int column = shown % perRow;
		const int row = shown / perRow;
		Engine::RectTransform *rect = preview.GetComponent<Engine::RectTransform>();
		if (!rect)
			rect = &preview.AddComponent<Engine::RectTransform>();
		rect->SetAnchors({0.5f, 1}, {0.5f, 1});
		rect->SetPivot({0.5f, 1});
		// With 5 columns of 300, column 0 sits at -600, column 2 at 0 and column 4 at 600; row 1
		// lies 420 lower.
		rect->SetAnchoredPosition(
		    {(static_cast<float>(column) - 0.5f * static_cast<float>(perRow - 1)) * columnWidth,
		     -static_cast<float>(row) * rowHeight});
		rect->SetLocalScale(Engine::Vector3(cardScale, cardScale, 1));
		previews.emplace_back(preview);
		++shown;
	}
	if (area)
	{
		// Rounds up: 6 cards in rows of 5 give (6 + 4) / 5 = 2 rows, and no cards give 0.
		const int rows = (shown + perRow - 1) / perRow;
		area->SetSizeDelta({area->sizeDelta().x, static_cast<float>(rows) * rowHeight});
	}
}

void PileViewer::Clear()
{
	for (const auto &ref : previews)
		if (Engine::GameObject *preview = ref.Get())
			Engine::Destroy(*preview);
	previews.clear();
}

std::vector<std::string> PileViewer::ShownNames() const
{
	std::vector<std::string> names;
	for (const auto &ref : previews)
		if (const Engine::GameObject *preview = ref.Get())
			names.push_back(preview->name);
	return names;
}

} // namespace Rivo
