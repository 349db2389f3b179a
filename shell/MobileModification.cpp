/*
 * Runs once at start: copies one rectangle's placement onto another, swaps the text key, then
 * enables the IOSModification on the same object, skipping a step whose component is absent.
 */
#include "shell/MobileModification.h"

#include "engine/GameObject.h"
#include "engine/LocalizedText.h"
#include "engine/RectTransform.h"
#include "shell/IOSModification.h"

namespace Rivo
{

void MobileModification::Start()
{
	mobileDevice = true;
	Engine::RectTransform *target = original.Get();
	const Engine::RectTransform *layout = mobile.Get();
	// With either rectangle missing, the element keeps its placement, but the text and
	// IOSModification steps still run.
	if (target && layout)
	{
		// In this order: the anchored position last, so it is what the anchors place.
		target->SetPosition(layout->Position());
		target->SetRotation(layout->Rotation());
		target->SetSizeDelta(layout->sizeDelta());
		target->SetPivot(layout->pivot());
		target->SetAnchorMin(layout->anchorMin());
		target->SetAnchorMax(layout->anchorMax());
		target->SetAnchoredPosition(layout->anchoredPosition());
	}
	localizeStringEvent = GetGameObject().GetComponent<Engine::LocalizedText>();
	// An empty mobileKey leaves the label's key as it is.
	if (Engine::LocalizedText *text = localizeStringEvent.Get(); text && !mobileKey.empty())
	{
		text->SetKey(mobileKey);
		text->Refresh();
	}
	if (IOSModification *ios = GetGameObject().GetComponent<IOSModification>())
		ios->SetEnabled(true);
}

} // namespace Rivo
