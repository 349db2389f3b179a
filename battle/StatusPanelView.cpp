#include "battle/StatusPanelView.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <algorithm>

namespace Rivo
{

void StatusPanelView::Refresh(Engine::GameObject &panel)
{
	if (StatusPanelView *view = panel.GetComponent<StatusPanelView>())
		view->SetEnabled(true);
}

void StatusPanelView::LateUpdate()
{
	// Laid out once after each change of its entries, then asleep until the next (Refresh).
	SetEnabled(false);
	Engine::Transform &panel = GetTransform();
	const int row = std::max(perRow, 1);
	int shown = 0;
	for (std::size_t i = 0; i < panel.ChildCount(); ++i)
	{
		Engine::Transform *entry = panel.GetChild(i);
		// Entries removed this frame stay in the list until it ends.
		if (!entry || !entry->GetGameObject().IsAlive() || !entry->GetGameObject().activeSelf())
			continue;
		const Engine::Vector3 place(static_cast<float>(shown % row) * spacing,
		                            static_cast<float>(shown / row) * rowStep, 0);
		if (entry->LocalPosition().x != place.x || entry->LocalPosition().y != place.y)
			entry->SetLocalPosition(place);
		++shown;
	}
}

} // namespace Rivo
