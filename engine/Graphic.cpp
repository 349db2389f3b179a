#include "engine/Graphic.h"

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/ComponentList.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace Engine {

RectTransform *Graphic::rectTransform() const
{
	return RectTransform::Of(&GetTransform());
}

Canvas *Graphic::canvas() const
{
	return GetGameObject().GetComponentInParent<Canvas>();
}

Color Graphic::DrawColor() const
{
	Color out = color * tint;
	out.a *= CanvasGroup::AlphaOf(GetGameObject());
	return out;
}

bool Graphic::HitTest(Vector2 worldPoint) const
{
	const RectTransform *rect = rectTransform();
	return rect && rect->ContainsWorldPoint(worldPoint);
}

void Graphic::SetDirty() const
{
	// Only a content fitter on the element and a layout group over it read its sizes; a text
	// changed anywhere else moves nothing, and the whole canvas would be laid out again for it.
	const RectTransform *rect = rectTransform();
	if (rect && (GetGameObject().MayHaveKind(ComponentKind::ContentSizeFitter) || rect->PlacedByParentGroup()))
		rect->MarkDirty();
}


Material &Graphic::materialInstance()
{
	if (!ownMaterial)
		ownMaterial = material ? std::make_unique<Material>(*material) : std::make_unique<Material>("UI/Default");
	return *ownMaterial;
}

void Graphic::OnEnable()
{
	ComponentList<Graphic>::Of(World::Require()).Add(this);
	SetDirty();
}

void Graphic::OnDisable()
{
	ComponentList<Graphic>::Of(World::Require()).Remove(this);
	SetDirty();
}

} // namespace Engine
