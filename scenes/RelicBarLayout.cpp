#include "scenes/RelicBarLayout.h"

#include "battle/BattleManager.h"
#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/RectMask2D.h"
#include "engine/Resources.h"
#include "engine/ScrollRect.h"
#include "engine/Scrollbar.h"
#include "engine/LayoutElement.h"
#include "engine/Sprite.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneParts.h"
#include "combat/RelicVisualEffects.h"
#include "shell/RelicUI.h"
#include "shell/TooltipHook.h"
#include "shell/UIManager.h"

namespace Rivo
{

namespace
{

using SceneParts::SpriteAt;
using SceneParts::Element;

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

constexpr float ICON_SIZE = 88;
constexpr float PICTURE_SIZE = 54;
constexpr float ICON_GAP = 8;
// Between rows: room for the counter badge below a row and the "ACTIVE" tag above the next.
constexpr float ROW_GAP = 24;
constexpr float ICON_MARGIN = 14;
// Two rows show at once, and nothing of a third.
constexpr float BAR_HEIGHT = ICON_MARGIN + 2 * ICON_SIZE + ROW_GAP + 10;
// Where the bar starts along the top edge, as a fraction of the screen's width.
constexpr float BAR_START = 0.62f;
constexpr float SCROLLBAR_WIDTH = 10;
constexpr float TOOLTIP_WIDTH = 560;
constexpr float TOOLTIP_HEIGHT = 190;
constexpr const char *FLASH_EFFECT = "VFX/UI/Icon Flash";
constexpr const char *RED_FLASH_EFFECT = "VFX/UI/Icon Red Flash";
// The picture swells to PULSE_SCALE and back over PULSE_SECONDS.
constexpr float PULSE_SECONDS = 0.45f;
constexpr float PULSE_PEAK = 0.35f;
constexpr float PULSE_SCALE = 1.35f;

const Color GOLD = *Color::Parse("#E8C66A");
const Color BONE = *Color::Parse("#F3E6C8");

Engine::Image &Picture(GameObject &object, const Engine::Sprite *sprite, Color color, bool sliced = false)
{
	return object.AddComponent<Engine::Image>(
	    [&](Engine::Image &image)
	    {
		    image.sprite = sprite;
		    image.color = color;
		    image.type = sliced ? Engine::ImageType::Sliced : Engine::ImageType::Simple;
		    image.preserveAspect = !sliced;
		    image.raycastTarget = false;
	    });
}

Engine::Text &Label(GameObject &object, const std::string &text, const char *font, float size, Color color,
                    Engine::TextAnchor alignment)
{
	return object.AddComponent<Engine::Text>(
	    [&](Engine::Text &label)
	    {
		    label.settings.font = font;
		    label.settings.fontSize = size;
		    label.settings.alignment = alignment;
		    label.color = color;
		    label.raycastTarget = false;
		    label.SetText(text);
	    });
}

// A flash over the icon: ghosts of its picture swelling away, hidden until its flash call plays
// them.
Engine::ParticleSystem *Flash(GameObject &icon, const char *effect)
{
	const Engine::Template *made = Engine::Resources::Load<Engine::Template>(effect);
	if (!made)
		return nullptr;
	// At the icon's centre (its pivot).
	GameObject &object = Engine::Instantiate(*made, &icon.GetTransform());
	// The root only keeps the effect's time; the ghosts are its first part, hidden until played.
	Engine::Transform &root = object.GetTransform();
	if (root.ChildCount() == 0)
		return nullptr;
	GameObject &ghosts = root.GetChild(0)->GetGameObject();
	ghosts.SetActive(false);
	return ghosts.GetComponent<Engine::ParticleSystem>();
}

} // namespace

const Engine::Template &RelicBarLayout::Icon()
{
	if (const Engine::Template *made = Engine::Resources::Load<Engine::Template>(std::string(ICON)))
		return *made;
	return Engine::Template::Register(std::string(ICON), &BuildIcon);
}

void RelicBarLayout::BuildIcon(GameObject &root)
{
	root.AddComponent<Engine::RectTransform>().Set({0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0},
	                                               {ICON_SIZE, ICON_SIZE});
	// The medallion, then the picture: the picture alone catches taps, so a disabled icon can let
	// them through.
	Picture(root, SpriteAt("Sprites/UI/Cost Orb"), Color::White());
	GameObject &pictureArea =
	    Element(root, "Picture", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {PICTURE_SIZE, PICTURE_SIZE});
	Engine::Image &picture = Picture(pictureArea, nullptr, BONE);
	picture.raycastTarget = true;

	GameObject &activeTag = Element(root, "Active", {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {84, 24});
	Picture(activeTag, SpriteAt("Sprites/UI/Panel Sliced"), Color::White(), true);
	GameObject &activeText = Element(activeTag, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {84, 24});
	Label(activeText, "ACTIVE", "body", 14, GOLD, Engine::TextAnchor::MiddleCenter);
	activeTag.SetActive(false);

	GameObject &badge = Element(root, "Counter", {1, 0}, {0.5f, 0.5f}, {-8, 10}, {38, 34});
	Picture(badge, SpriteAt("Sprites/UI/Panel Sliced"), Color::White(), true);
	GameObject &numberArea = Element(badge, "Number", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {38, 34});
	Engine::Text &number = Label(numberArea, "", "number", 26, BONE, Engine::TextAnchor::MiddleCenter);
	badge.SetActive(false);

	GameObject &used = Element(root, "Used", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {ICON_SIZE, ICON_SIZE});
	Picture(used, SpriteAt("Sprites/UI/Cost Orb"), Color(0.05f, 0.02f, 0.02f, 0.72f));
	GameObject &usedText = Element(used, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {ICON_SIZE, 30});
	Label(usedText, "USED", "body", 17, GOLD, Engine::TextAnchor::MiddleCenter);
	used.SetActive(false);

	// An enemy's seal over a disabled relic.
	GameObject &sealed = Element(root, "Disabled", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {ICON_SIZE, ICON_SIZE});
	Picture(sealed, SpriteAt("Sprites/UI/Cost Orb"), Color(0.08f, 0.08f, 0.1f, 0.78f));
	GameObject &sealedText = Element(sealed, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {ICON_SIZE, 30});
	Label(sealedText, "SEALED", "body", 15, Color(0.75f, 0.78f, 0.85f, 1), Engine::TextAnchor::MiddleCenter);
	sealed.SetActive(false);

	Engine::ParticleSystem *flash = Flash(root, FLASH_EFFECT);
	Engine::ParticleSystem *redFlash = Flash(root, RED_FLASH_EFFECT);
	// The picture swells once with each flash.
	RelicVisualEffects &pulse = root.AddComponent<RelicVisualEffects>(
	    [&](RelicVisualEffects &v)
	    {
		    v.targetTransform = pictureArea.GetTransform();
		    v.relicImage = picture;
		    v.scaleTime = PULSE_SECONDS;
		    v.easeScaleCurve = Engine::AnimationCurve(
		        {{0, 1}, {PULSE_PEAK, PULSE_SCALE}, {1, 1}});
		    if (flash)
			    v.blurEffect.emplace_back(*flash);
		    if (redFlash)
			    v.redEffect = *redFlash;
	    });

	root.AddComponent<RelicUI>(
	    [&](RelicUI &ui)
	    {
		    ui.image = picture;
		    ui.number = number;
		    ui.numberBadge = badge;
		    ui.usedRelicImage = used;
		    ui.activeMark = activeTag;
		    if (flash)
			    ui.blurEffect.emplace_back(*flash);
		    if (redFlash)
			    ui.redEffect = *redFlash;
		    ui.pulse = pulse;
		    ui.disabledMark = sealed;
	    });
	TooltipHook &tooltip = root.AddComponent<TooltipHook>();
	// A tap opens the relic's tooltip (a second tap closes it); its use button uses the relic.
	Engine::Button &button = root.AddComponent<Engine::Button>();
	Engine::Ref<TooltipHook> source(tooltip);
	button.onClick.Subscribe(
	    [source]
	    {
		    BattleManager *bm = BattleManager::singleton.Get();
		    if (TooltipHook *th = source.Get(); bm && th)
			    bm->SetMobileRelicsTooltip(*th);
	    });
}

Engine::Transform &RelicBarLayout::BuildBar(GameObject &canvas)
{
	// The view takes the right part of the top edge, clear of the act's title at any screen
	// width; the icons wrap into rows as wide as the view, and past two rows a drag or the wheel
	// scrolls them.
	GameObject &view = GameObject::Create("Relic Bar", canvas);
	view.AddComponent<Engine::RectTransform>().Set({BAR_START, 1}, {1, 1}, {1, 1}, {-24, -20}, {-24, BAR_HEIGHT});
	view.AddComponent<Engine::RectMask2D>();
	GameObject &content = GameObject::Create("Icons", view);
	Engine::RectTransform &rect = content.AddComponent<Engine::RectTransform>();
	rect.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-SCROLLBAR_WIDTH, BAR_HEIGHT});
	content.AddComponent<Engine::GridLayoutGroup>(
	    [](Engine::GridLayoutGroup &grid)
	    {
		    grid.cellSize = {ICON_SIZE, ICON_SIZE};
		    grid.cellSpacing = {ICON_GAP, ROW_GAP};
		    grid.childAlignment = Engine::TextAnchor::UpperRight;
		    // Room for the "ACTIVE" tag above the first row and the badge at an icon's corner.
		    grid.padding.top = ICON_MARGIN;
		    grid.padding.bottom = 10;
		    grid.padding.right = ICON_MARGIN;
	    });
	content.AddComponent<Engine::ContentSizeFitter>(
	    [](Engine::ContentSizeFitter &fit) { fit.verticalFit = Engine::FitMode::PreferredSize; });

	GameObject &barObject = Element(view, "Scrollbar", {0, 0.5f}, {0, 0.5f}, {0, 0}, {SCROLLBAR_WIDTH, BAR_HEIGHT});
	Engine::Scrollbar &bar = MenuParts::VerticalScrollbar(barObject, Color(0.3f, 0.2f, 0.18f, 0.8f));
	view.AddComponent<Engine::ScrollRect>(
	    [&](Engine::ScrollRect &scroll)
	    {
		    scroll.content = rect;
		    scroll.horizontal = false;
		    scroll.movementType = Engine::MovementType::Clamped;
		    scroll.scrollSensitivity = 40;
		    scroll.verticalScrollbar = bar;
	    });
	MenuParts::ShowScrollbarOnOverflow(view, rect, barObject);
	return content.GetTransform();
}

void RelicBarLayout::Bind(Engine::Transform &bar, UIManager &hud)
{
	hud.mobileRelicIconsPanel = bar;
	if (Engine::Transform *view = bar.Parent())
		if (Engine::ScrollRect *scroll = view->GetGameObject().GetComponent<Engine::ScrollRect>())
		{
			hud.mobileRelicScrollRect = *scroll;
			hud.mobileRelicScrollbar = scroll->verticalScrollbar;
		}
}

GameObject &RelicBarLayout::BuildTooltip(GameObject &canvas)
{
	// The panel opens under the bar, reaching left of the icon it was opened for.
	GameObject &panel =
	    Element(canvas, "Relic Tooltip", {1, 1}, {0.85f, 1}, {-300, -20 - BAR_HEIGHT - 12}, {TOOLTIP_WIDTH, TOOLTIP_HEIGHT});
	GameObject &frame = GameObject::Create("Frame", panel);
	frame.AddComponent<Engine::RectTransform>().Stretch();
	Picture(frame, SpriteAt("Sprites/UI/Panel Sliced"), Color(1, 1, 1, 0.96f), true);

	GameObject &content = GameObject::Create("Content", panel);
	content.AddComponent<Engine::RectTransform>().Stretch(26, 18, 26, 16);
	GameObject &title = Element(content, "Title", {0, 1}, {0, 1}, {0, 0}, {TOOLTIP_WIDTH - 52, 44});
	Label(title, "", "heading", 30, GOLD, Engine::TextAnchor::MiddleLeft);
	GameObject &info = Element(content, "Info", {0, 1}, {0, 1}, {0, -48}, {TOOLTIP_WIDTH - 52, 80});
	Label(info, "", "body", 21, BONE, Engine::TextAnchor::UpperLeft);
	GameObject &use = Element(content, "Use", {1, 0}, {1, 0}, {0, 0}, {150, 50});
	Picture(use, SpriteAt("Sprites/UI/Button Sliced"), Color::White(), true).raycastTarget = true;
	GameObject &useText = GameObject::Create("Text", use);
	useText.AddComponent<Engine::RectTransform>().Stretch();
	Label(useText, "USE", "title", 28, BONE, Engine::TextAnchor::MiddleCenter);
	use.AddComponent<Engine::Button>().onClick.Subscribe(
	    []
	    {
		    if (BattleManager *bm = BattleManager::singleton.Get())
			    bm->UsedTooltipActualRelic();
	    });
	panel.SetActive(false);
	return panel;
}

} // namespace Rivo
