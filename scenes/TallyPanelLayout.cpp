/*
 * Builds the tally as a tree of interface objects and puts a UIResumeManager on its root, which
 * receives references to the parts it drives. Build first fetches the three dissolve materials for
 * the panel's kind, then makes the banner, the frame and the rows, collecting transforms, glows,
 * particles and texts on the way. The row index ties these together: index i is the same row in
 * ROW_KEYS, in the count and soul texts and in the lists. The panel's fields are filled last, when
 * the parts they refer to exist.
 */
#include "scenes/TallyPanelLayout.h"

#include "combat/RelicVisualEffects.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneParts.h"
#include "shell/UIResumeManager.h"

#include <memory>

namespace Rivo
{

namespace
{

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using SceneParts::Element;
using SceneParts::SpriteAt;

constexpr float ROW_WIDTH = 900;
constexpr float ROW_HEIGHT = 62;
// Measured from row to row: with 62-high rows it leaves a gap of 6.
constexpr float ROW_STEP = 68;
constexpr float FRAME_WIDTH = 1000;
constexpr float FRAME_HEIGHT = 660;
constexpr const char *FLASH_EFFECT = "VFX/UI/Icon Flash";
constexpr const char *SOUL_ICON = "Icons/soul";

struct RowKeys
{
	const char *name;
	const char *key;
};
// The order is tied to the end of Build, which reads the texts by number: 0 is nodes, 5 gold, 7
// the bonus. Moving an entry means changing those indices and the bonus row's adjustments as well.
// The total must stay last, since the loop recognises it by ROWS - 1.
const RowKeys ROW_KEYS[TallyPanelLayout::ROWS] = {
    {"Nodes", "L_End_Nodes"},       {"Enemies", "L_End_Enemies"}, {"Elites", "L_End_Elites"},
    {"Bosses", "L_End_Bosses"},     {"Final Boss", "L_End_FinalBoss"}, {"Gold", "L_End_Gold"},
    {"Relics", "L_End_Relics"},     {"Bonus", "L_End_Bonus"},      {"Total", "L_End_Total"}};

// A dissolving look for the panel's parts; one asset per part and panel kind, kept for the whole
// application since the panel holds it by address.
Engine::Material &Dissolving(const std::string &path)
{
	// A later panel of the same kind gets the same material back, with whatever values the earlier
	// one left in it, so a panel cannot count on a fresh look.
	if (Engine::Material *made = Engine::Resources::Load<Engine::Material>(path))
		return *made;
	auto material = std::make_unique<Engine::Material>("UI/Dissolve");
	material->name = path;
	// Taken before the move, which leaves the pointer empty while the object keeps its address.
	Engine::Material &kept = *material;
	Engine::Resources::Add(path, std::move(material));
	return kept;
}

// A burst over the row's soul icon, in the icon's picture; still until the row lands.
Engine::ParticleSystem *Flash(Engine::Image &icon)
{
	const Engine::Template *made = Engine::Resources::Load<Engine::Template>(FLASH_EFFECT);
	// A missing effect costs only the burst: the caller turns the null into an empty reference and
	// the row is built as usual.
	if (!made)
		return nullptr;
	GameObject &object = Engine::Instantiate(*made, &icon.GetGameObject().GetTransform());
	Engine::Transform &root = object.GetTransform();
	if (root.ChildCount() == 0)
		return nullptr;
	// The particle system is expected on the effect's first child, not on its root.
	Engine::ParticleSystem *particles = root.GetChild(0)->GetGameObject().GetComponent<Engine::ParticleSystem>();
	if (!particles)
		return nullptr;
	// Clearing the flag keeps the burst from starting by itself, and Stop ends one that
	// instantiation may already have set going.
	particles->playOnAwake = false;
	particles->Stop();
	RelicVisualEffects::TextureEffect(*particles, &icon);
	return particles;
}

} // namespace

UIResumeManager &TallyPanelLayout::Build(GameObject &parent, const std::string &titleKey, bool deathPanel,
                                         Vector2 position)
{
	const std::string kind = deathPanel ? "Death" : "Victory";
	// The kind is part of each path, so death and victory panels have separate sets and animating
	// one leaves the other's look alone.
	Engine::Material &titleMat = Dissolving("Materials/UI/" + kind + " Tally Title");
	Engine::Material &frameMat = Dissolving("Materials/UI/" + kind + " Tally Banner");
	Engine::Material &frameSoulsMat = Dissolving("Materials/UI/" + kind + " Tally Frame");

	GameObject &root = Element(parent, "Tally", {0.5f, 0.5f}, position, {FRAME_WIDTH, FRAME_HEIGHT + 220});
	// The banner with the title's picture and words above the rows.
	GameObject &banner = Element(root, "Title Frame", {0.5f, 1}, {0, -70}, {FRAME_WIDTH, 140});
	Engine::Image &bannerImage = banner.AddComponent<Engine::Image>(
	    [&](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Banner");
		    image.type = Engine::ImageType::Sliced;
		    image.raycastTarget = false;
		    image.material = &frameMat;
	    });
	Engine::Image &title = MenuParts::Picture(banner, "Title", SpriteAt(deathPanel ? "Icons/crowned-skull" : "Icons/laurels-trophy"),
	                                          {-330, 0}, {110, 110}, deathPanel ? MenuParts::BLOOD : MenuParts::GOLD);
	title.material = &titleMat;
	Engine::Text &words = MenuParts::Text(banner, "Words", titleKey, true, "title", 84, deathPanel ? MenuParts::BLOOD : MenuParts::GOLD,
	                                      {40, 0}, {620, 130});
	// The same material as the title picture, so that picture and words dissolve together.
	words.material = &titleMat;

	GameObject &frame = Element(root, "Souls Frame", {0.5f, 0}, {0, FRAME_HEIGHT * 0.5f}, {FRAME_WIDTH, FRAME_HEIGHT});
	Engine::Image &frameImage = frame.AddComponent<Engine::Image>(
	    [&](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Panel Sliced");
		    image.type = Engine::ImageType::Sliced;
		    image.color = Color(0.62f, 0.5f, 0.46f, 0.96f);
		    image.raycastTarget = false;
		    // The death panel's frame stays: only the victory's is revealed.
		    if (!deathPanel)
			    image.material = &frameSoulsMat;
	    });

	std::vector<Engine::Ref<Engine::Transform>> rows, places;
	std::vector<Engine::Ref<Engine::Image>> glows;
	std::vector<Engine::Ref<Engine::ParticleSystem>> flashes;
	Engine::Text *counts[ROWS] = {};
	Engine::Text *souls[ROWS] = {};
	const float top = FRAME_HEIGHT * 0.5f - 50;
	for (int i = 0; i < ROWS; ++i)
	{
		const bool total = i == ROWS - 1;
		// Rows run down from 660 / 2 - 50 = 280: row 0 is at 280, row 7 at 280 - 476 = -196, and
		// the total at 280 - 544 - 12 = -276, the extra 12 setting it apart.
		const Vector2 at{0, top - static_cast<float>(i) * ROW_STEP - (total ? 12.0f : 0.0f)};
		GameObject &place = Element(frame, (std::string(ROW_KEYS[i].name) + " Place").c_str(), {0.5f, 0.5f}, at, {ROW_WIDTH, ROW_HEIGHT});
		// The place is an empty twin at the same spot. It keeps the row's resting position while
		// the row itself is moved.
		places.emplace_back(place.GetTransform());
		GameObject &row = Element(frame, ROW_KEYS[i].name, {0.5f, 0.5f}, at, {ROW_WIDTH, ROW_HEIGHT});
		row.AddComponent<Engine::CanvasGroup>();
		rows.emplace_back(row.GetTransform());
		Engine::Image &glow = row.AddComponent<Engine::Image>(
		    [&](Engine::Image &image)
		    {
			    image.sprite = SpriteAt("Sprites/UI/Bar Fill");
			    // Alpha 0 hides an ordinary row's glow at first; the total has a dark red ground
			    // instead.
			    image.color = total ? Color(0.3f, 0.08f, 0.06f, 0.7f) : Color(1, 0.62f, 0, 0);
			    image.raycastTarget = false;
		    });
		// heatImages thus has 8 entries on the victory panel and none on the death panel, while
		// rows and places have 9 on both.
		if (!total && !deathPanel)
			glows.emplace_back(glow);
		const Color ink = total ? MenuParts::GOLD : MenuParts::BONE;
		MenuParts::Text(row, "Label", ROW_KEYS[i].key, true, total ? "heading" : "body", total ? 40 : 32, ink, {-180, 0}, {520, ROW_HEIGHT},
		                Engine::TextAnchor::MiddleLeft);
		counts[i] = &MenuParts::Text(row, "Count", "0", false, "number", 34, ink, {150, 0}, {170, ROW_HEIGHT});
		souls[i] = &MenuParts::Text(row, "Souls", "0", false, "number", 38, MenuParts::GOLD, {300, 0}, {140, ROW_HEIGHT},
		                            Engine::TextAnchor::MiddleRight);
		Engine::Image &icon = MenuParts::Picture(row, "Soul", SpriteAt(SOUL_ICON), {405, 0}, {48, 48}, Color(0.75f, 0.9f, 1, 1));
		Engine::ParticleSystem *flash = total ? nullptr : Flash(icon);
		// Empty references are added too, so that flashes keeps 9 entries and index i still means
		// row i.
		flashes.emplace_back(flash ? Engine::Ref<Engine::ParticleSystem>(*flash) : Engine::Ref<Engine::ParticleSystem>());
	}
	// The bonus row's count is its fraction (or the early-death penalty); the total has none.
	counts[7]->GetGameObject().GetComponent<Engine::RectTransform>()->SetAnchoredPosition({60, 0});
	// Much wider than the usual 170, and in smaller type below, to hold more than a plain number.
	counts[7]->GetGameObject().GetComponent<Engine::RectTransform>()->SetSizeDelta({420, ROW_HEIGHT});
	counts[7]->settings.fontSize = 26;
	// The shared loop makes this text for the total as well, so it is hidden here and not handed
	// to the panel.
	counts[ROWS - 1]->GetGameObject().SetActive(false);

	return root.AddComponent<UIResumeManager>(
	    [&](UIResumeManager &panel)
	    {
		    panel.isDeadScreen = deathPanel;
		    panel.victoryTitle = title;
		    panel.frameTitle = bannerImage;
		    panel.frameSouls = frameImage;
		    panel.titleMat = &titleMat;
		    // frameMat is the banner's material and frameSoulsMat that of the frame around the
		    // rows.
		    panel.frameMat = &frameMat;
		    panel.frameSoulsMat = &frameSoulsMat;
		    panel.soulElemets = rows;
		    panel.elemetsPos = places;
		    panel.heatImages = glows;
		    panel.elementParticles = flashes;
		    panel.appearTime = 0.45f;
		    panel.heatTime = 0.8f;
		    panel.dissolveTime = 1;
		    panel.elemtPosOffset = 60;
		    panel.nodeCleared = *counts[0];
		    panel.nodeClearedSouls = *souls[0];
		    panel.enemiesSlain = *counts[1];
		    panel.enemiesSlainSouls = *souls[1];
		    panel.elitesSlain = *counts[2];
		    panel.elitesSlainSouls = *souls[2];
		    panel.bossesSlain = *counts[3];
		    panel.bossesSlainSouls = *souls[3];
		    panel.finalBossSlain = *counts[4];
		    panel.finalBossSlainSouls = *souls[4];
		    panel.goldRemaining = *counts[5];
		    panel.goldRemainingSouls = *souls[5];
		    panel.relic = *counts[6];
		    panel.relicSouls = *souls[6];
		    // The bonus row fills two fields whose names differ from its key: its count and its
		    // souls.
		    panel.percentageOfImprovement = *counts[7];
		    panel.totalBonus = *souls[7];
		    panel.totalSouls = *souls[ROWS - 1];
	    });
}

Engine::Image *TallyPanelLayout::TitleImage(UIResumeManager &panel)
{
	// Build fills victoryTitle for both kinds, so a death panel gives its skull picture here.
	return panel.victoryTitle.Get();
}

} // namespace Rivo
