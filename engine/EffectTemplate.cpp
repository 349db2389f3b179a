/*
 * Reads an effect from JSON into a tree of part designs and makes a template that builds game
 * objects from that tree. Load passes each entry to ReadPart, which fills in a design, calls
 * itself for children and reports bad fields without giving up on the rest. The tree is held by a
 * shared pointer inside the build function, so every copy is built from the same designs and
 * materials. Reading ends before the first copy is built, and building only reads the designs.
 */
#include "engine/EffectTemplate.h"

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Quaternion.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

namespace {

// Parts nest no deeper than this; a deeper file is reported and cut there.
constexpr int MAX_DEPTH = 8;

// The authored settings of a sprite part. An empty texture means no picture, and an empty shader
// means the part gets no material of its own.
struct SpriteDesign
{
	std::string texture;
	Color color = Color::White();
	std::string shader;
	int order = 0;
};

// The authored settings of a particle part, with the particle system's defaults.
struct ParticleDesign
{
	int sortingOrder = 0;
	float duration = 1.0f;
	bool loop = false;
	bool playOnAwake = true;
	float startLifetime = 1.0f;
	float startSpeed = 1.0f;
	float startSize = 0.2f;
	Color startColor = Color::White();
	float emissionRate = 0.0f; // an effect part plays once unless it says otherwise
	int maxParticles = 100;
	std::uint32_t seed = 0;
	float shapeAngle = 90.0f;
	float shapeArc = 360.0f;
	float shapeRadius = 0.0f;
	int burst = 0;
	float speedJitter = 0.4f;
	float sizeJitter = 0.0f;
	float endSize = 0.5f;
	bool colorOverLifetime = false;
	Color endColor = Color::White();
	Vector2 gravity;
	float drag = 0.0f;
	float stretch = 0.0f;
	float spin = 0.0f;
};

// One object of the effect as authored. It may have particles, a sprite, both or neither; a part
// with neither still places its children. The particle texture and shader stand apart from the
// particle settings because they end up in a material.
struct PartDesign
{
	std::string name = "Part";
	Vector3 position;
	float rotation = 0.0f;
	Vector3 scale{1, 1, 1};
	bool active = true;
	std::optional<ParticleDesign> particles;
	std::string particleTexture;
	std::string particleShader;
	std::optional<SpriteDesign> sprite;
	// The looks every copy of the part draws with (a copy that changes its look makes its own).
	std::shared_ptr<Material> particleLook;
	std::shared_ptr<Material> spriteLook;
	// A vector of the type still being defined is allowed since C++17.
	std::vector<PartDesign> children;
};

// Reads one JSON field into a value, reporting a wrong kind under the field's name.
class Reader
{
public:
	// The prefix is the path of the part with its closing dot, such as "parts[0].children[2].", so
	// a key can be appended to it directly.
	Reader(AssetReport &report, std::string prefix) : report(report), prefix(std::move(prefix)) {}

	// A wrong kind leaves the output untouched, so the default already in it stands. Whole, Flag,
	// Text, Colour and Point keep the same rule.
	void Number(const nlohmann::json &value, const std::string &key, float &out)
	{
		if (value.is_number())
			out = value.get<float>();
		else
			report.Bad(prefix + key, "expected a number");
	}
	void Whole(const nlohmann::json &value, const std::string &key, int &out)
	{
		// Only numbers written as integers pass: 5.0 is reported. Values outside the range are
		// clamped without a report, so -3 becomes 0.
		if (value.is_number_integer())
			out = std::clamp(value.get<int>(), 0, 10000);
		else
			report.Bad(prefix + key, "expected a whole number");
	}
	void Flag(const nlohmann::json &value, const std::string &key, bool &out)
	{
		if (value.is_boolean())
			out = value.get<bool>();
		else
			report.Bad(prefix + key, "expected true or false");
	}
	void Text(const nlohmann::json &value, const std::string &key, std::string &out)
	{
		if (value.is_string())
			out = value.get<std::string>();
		else
			report.Bad(prefix + key, "expected a text");
	}
	void Colour(const nlohmann::json &value, const std::string &key, Color &out)
	{
		// A value that is no text and a text that does not parse both fall through to the one
		// report below.
		if (value.is_string())
			if (const std::optional<Color> parsed = Color::Parse(value.get<std::string>()))
			{
				out = *parsed;
				return;
			}
		report.Bad(prefix + key, "expected a colour such as \"#FFAA00FF\"");
	}
	// [x, y] or [x, y, z].
	void Point(const nlohmann::json &value, const std::string &key, Vector3 &out)
	{
		// Every element is checked before any is read, because reading a non-number as a float
		// throws. With two numbers z becomes 0.
		if (value.is_array() && (value.size() == 2 || value.size() == 3) &&
			std::all_of(value.begin(), value.end(), [](const nlohmann::json &v) { return v.is_number(); }))
		{
			out = Vector3(value[0].get<float>(), value[1].get<float>(), value.size() == 3 ? value[2].get<float>() : 0.0f);
			return;
		}
		report.Bad(prefix + key, "expected [x, y] or [x, y, z]");
	}
	void Blend(const nlohmann::json &value, const std::string &key, std::string &shader, const char *kind)
	{
		// Starts empty, so a value that is no text is reported once by Text and then handled as
		// "alpha". For the kind "Particles", "add" gives "Particles/Additive"; "alpha" clears the
		// shader, which means no override.
		std::string blend;
		Text(value, key, blend);
		if (blend == "add")
			shader = std::string(kind) + "/Additive";
		else if (blend == "multiply")
			shader = std::string(kind) + "/Multiply";
		else if (blend == "alpha" || blend.empty())
			shader.clear();
		else
			report.Bad(prefix + key, "expected \"alpha\", \"add\" or \"multiply\"");
	}

	AssetReport &report;
	std::string prefix;
};

void ReadParticles(const nlohmann::json &json, PartDesign &part, Reader &read)
{
	if (!json.is_object())
	{
		read.report.Bad(read.prefix + "particles", "expected a record of settings");
		return;
	}
	// Created before the keys are read, so an empty record still gives the part a particle system
	// with the defaults.
	ParticleDesign &p = part.particles.emplace();
	for (const auto &[key, value] : json.items())
	{
		if (key == "texture")
			read.Text(value, key, part.particleTexture);
		else if (key == "blend")
			read.Blend(value, key, part.particleShader, "Particles");
		else if (key == "order")
		{
			// Not read with Whole, which would turn a negative order into 0.
			if (value.is_number_integer())
				p.sortingOrder = value.get<int>();
			else
				read.report.Bad(read.prefix + key, "expected a whole number");
		}
		else if (key == "duration")
			read.Number(value, key, p.duration);
		else if (key == "loop")
			read.Flag(value, key, p.loop);
		else if (key == "playOnAwake")
			read.Flag(value, key, p.playOnAwake);
		else if (key == "lifetime")
			read.Number(value, key, p.startLifetime);
		else if (key == "speed")
			read.Number(value, key, p.startSpeed);
		else if (key == "size")
			read.Number(value, key, p.startSize);
		else if (key == "color")
			read.Colour(value, key, p.startColor);
		else if (key == "endColor")
		{
			read.Colour(value, key, p.endColor);
			// There is no separate switch in the file: naming an end colour is what turns the
			// change over lifetime on.
			p.colorOverLifetime = true;
		}
		else if (key == "rate")
			read.Number(value, key, p.emissionRate);
		else if (key == "max")
			read.Whole(value, key, p.maxParticles);
		else if (key == "burst")
			read.Whole(value, key, p.burst);
		else if (key == "seed")
		{
			// Whole keeps the number within 0..10000, so the cast to unsigned cannot wrap.
			int seed = 0;
			read.Whole(value, key, seed);
			p.seed = static_cast<std::uint32_t>(seed);
		}
		else if (key == "angle")
			read.Number(value, key, p.shapeAngle);
		else if (key == "arc")
			read.Number(value, key, p.shapeArc);
		else if (key == "radius")
			read.Number(value, key, p.shapeRadius);
		else if (key == "speedJitter")
			read.Number(value, key, p.speedJitter);
		else if (key == "sizeJitter")
			read.Number(value, key, p.sizeJitter);
		else if (key == "endSize")
			read.Number(value, key, p.endSize);
		else if (key == "gravity")
		{
			// Point also takes three numbers; the third is dropped, since gravity is flat.
			Vector3 g;
			read.Point(value, key, g);
			p.gravity = Vector2(g.x, g.y);
		}
		else if (key == "drag")
			read.Number(value, key, p.drag);
		else if (key == "stretch")
			read.Number(value, key, p.stretch);
		else if (key == "spin")
			read.Number(value, key, p.spin);
		else
			read.report.Bad(read.prefix + key, "unknown particle setting");
	}
	// Numbers from a file stay within what a frame can draw.
	p.startLifetime = std::clamp(p.startLifetime, 0.0f, 60.0f);
	// Duration and lifetime also feed LastParticle: with these limits a length worked out from the
	// parts is at most 660 seconds.
	p.duration = std::clamp(p.duration, 0.0f, 600.0f);
	p.emissionRate = std::clamp(p.emissionRate, 0.0f, 2000.0f);
	// Tighter than the limit in Whole: an authored 5000 passes there and becomes 2000 here.
	p.maxParticles = std::clamp(p.maxParticles, 0, 2000);
}

void ReadSprite(const nlohmann::json &json, PartDesign &part, Reader &read)
{
	if (!json.is_object())
	{
		read.report.Bad(read.prefix + "sprite", "expected a record");
		return;
	}
	// As with particles, an empty record is enough to give the part a sprite renderer.
	SpriteDesign &sprite = part.sprite.emplace();
	for (const auto &[key, value] : json.items())
	{
		if (key == "texture")
			read.Text(value, key, sprite.texture);
		else if (key == "color")
			read.Colour(value, key, sprite.color);
		else if (key == "blend")
			read.Blend(value, key, sprite.shader, "Sprites");
		else if (key == "order")
		{
			// Read directly for the same reason as the particle order: negative orders must
			// survive.
			if (value.is_number_integer())
				sprite.order = value.get<int>();
			else
				read.report.Bad(read.prefix + key, "expected a whole number");
		}
		else
			read.report.Bad(read.prefix + key, "unknown sprite setting");
	}
}

// Returns false only when the value is no record, and the caller then drops the part. Bad fields
// inside a record are reported and the part is kept. The path names the part in reports and grows
// with each level.
bool ReadPart(const nlohmann::json &json, PartDesign &part, AssetReport &report, const std::string &path, int depth)
{
	if (!json.is_object())
	{
		report.Bad(path, "expected a record");
		return false;
	}
	Reader read(report, path + ".");
	for (const auto &[key, value] : json.items())
	{
		if (key == "name")
			read.Text(value, key, part.name);
		else if (key == "position")
			read.Point(value, key, part.position);
		else if (key == "rotation")
			read.Number(value, key, part.rotation);
		else if (key == "scale")
		{
			// A single number scales x and y alike and leaves z at 1.
			if (value.is_number())
				part.scale = Vector3(value.get<float>(), value.get<float>(), 1);
			else
				read.Point(value, key, part.scale);
		}
		else if (key == "active")
			read.Flag(value, key, part.active);
		else if (key == "particles")
			ReadParticles(value, part, read);
		else if (key == "sprite")
			ReadSprite(value, part, read);
		else if (key == "children")
		{
			// Top parts have depth 1, so a part at depth 6 may have children and one at depth 7
			// may not. This also bounds the recursion of LastParticle and BuildPart, which walk
			// the same tree.
			if (depth + 1 >= MAX_DEPTH)
			{
				report.Bad(path + ".children", "nested too deep; left out");
				continue;
			}
			if (!value.is_array())
			{
				report.Bad(path + ".children", "expected a list of parts");
				continue;
			}
			for (std::size_t i = 0; i < value.size(); ++i)
			{
				PartDesign child;
				// A child that is no record is left out alone; its siblings are still read.
				if (ReadPart(value[i], child, report, path + ".children[" + std::to_string(i) + "]", depth + 1))
					part.children.push_back(std::move(child));
			}
		}
		else
			report.Bad(path + "." + key, "unknown field");
	}
	// Done after the loop because texture and blend are separate keys that can come in any order.
	// With neither, the look stays null and BuildPart sets no material.
	if (!part.particleTexture.empty() || !part.particleShader.empty())
	{
		part.particleLook = std::make_shared<Material>();
		if (!part.particleShader.empty())
			part.particleLook->shader = part.particleShader;
		if (!part.particleTexture.empty())
			part.particleLook->SetTexture("_MainTex", part.particleTexture);
	}
	// Only a blend needs a material here: the sprite's texture is loaded as a Sprite when a copy
	// is built.
	if (part.sprite && !part.sprite->shader.empty())
		part.spriteLook = std::make_shared<Material>(part.sprite->shader);
	return true;
}

// Seconds until the last particle of the part and its children dies; a looping part counts one
// round of its emission.
float LastParticle(const PartDesign &part)
{
	// Parts run side by side, so the longest counts, not the sum. A part with duration 0.2 and
	// lifetime 0.6 ends at 0.8; a child ending at 1.0 makes it 1.0. A part without particles adds
	// nothing itself, but its children count.
	float end = 0.0f;
	if (part.particles)
		end = part.particles->duration + part.particles->startLifetime;
	for (const PartDesign &child : part.children)
		end = std::max(end, LastParticle(child));
	return end;
}

// Sets up the given object from its design, then creates and builds the children under it. The
// caller creates the object, so the same code serves top parts and nested ones.
void BuildPart(const PartDesign &part, GameObject &object)
{
	Transform &t = object.GetTransform();
	t.SetLocalPosition(part.position);
	t.SetLocalRotation(Quaternion::Euler(0, 0, part.rotation));
	t.SetLocalScale(part.scale);
	if (part.particles)
		object.AddComponent<ParticleSystem>(
			[&](ParticleSystem &p)
			{
				// A new setting needs a field in ParticleDesign, a key in ReadParticles and a line
				// here; without this line it would be read and have no effect.
				const ParticleDesign &s = *part.particles;
				p.sortingOrder = s.sortingOrder;
				p.duration = s.duration;
				p.loop = s.loop;
				p.playOnAwake = s.playOnAwake;
				p.startLifetime = s.startLifetime;
				p.startSpeed = s.startSpeed;
				p.startSize = s.startSize;
				p.startColor = s.startColor;
				p.emissionRate = s.emissionRate;
				p.maxParticles = s.maxParticles;
				p.seed = s.seed;
				p.shapeAngle = s.shapeAngle;
				p.shapeArc = s.shapeArc;
				p.shapeRadius = s.shapeRadius;
				p.burst = s.burst;
				p.speedJitter = s.speedJitter;
				p.sizeJitter = s.sizeJitter;
				p.endSize = s.endSize;
				p.colorOverLifetime = s.colorOverLifetime;
				p.endColor = s.endColor;
				p.gravity = s.gravity;
				p.drag = s.drag;
				p.stretch = s.stretch;
				p.spin = s.spin;
				// Handed over as a plain pointer: the design keeps its own hold on the look, and
				// the template's build function keeps the design.
				if (part.particleLook)
					p.SetSharedMaterial(part.particleLook.get());
			});
	if (part.sprite)
		object.AddComponent<SpriteRenderer>(
			[&](SpriteRenderer &r)
			{
				// Looked up each time a copy is built, not while the effect file is being read.
				r.sprite = part.sprite->texture.empty() ? nullptr : Resources::Load<Sprite>(part.sprite->texture);
				r.color = part.sprite->color;
				r.sortingOrder = part.sprite->order;
				if (part.spriteLook)
					r.SetSharedMaterial(part.spriteLook.get());
			});
	for (const PartDesign &child : part.children)
		BuildPart(child, GameObject::Create(child.name, object));
	// Comes last, when the object's components and children are in place.
	if (!part.active)
		object.SetActive(false);
}

std::string FileStem(const std::string &file)
{
	// The folder is cut off first, so a dot in a folder name does no harm: "fx.v1/Hit.json" gives
	// "Hit". Only the last extension goes, and ".json" alone leaves nothing and becomes "Effect".
	std::string stem = file;
	if (const std::size_t slash = stem.rfind('/'); slash != std::string::npos)
		stem = stem.substr(slash + 1);
	if (const std::size_t dot = stem.rfind('.'); dot != std::string::npos)
		stem = stem.substr(0, dot);
	return stem.empty() ? std::string("Effect") : stem;
}

} // namespace

// Bad content is reported and left out rather than failing the load, so the result is true even
// for an effect with no usable part.
bool EffectTemplate::Load(const nlohmann::json &json, AssetReport &report)
{
	// Only a holder for the top parts: its own fields are never built, as the copy's object takes
	// its place.
	auto root = std::make_shared<PartDesign>();
	std::optional<float> authoredDuration;
	for (const auto &[key, value] : json.items())
	{
		// Names the asset's type, so it must not be reported as an unknown field.
		if (key == "type")
			continue;
		if (key == "duration")
		{
			// A negative length is reported and the length is then worked out from the parts; 900
			// is cut to 600.
			if (value.is_number() && value.get<float>() >= 0.0f)
				authoredDuration = std::min(value.get<float>(), 600.0f);
			else
				report.Bad(key, "expected a number of seconds");
		}
		else if (key == "parts")
		{
			if (!value.is_array())
			{
				report.Bad(key, "expected a list of parts");
				continue;
			}
			for (std::size_t i = 0; i < value.size(); ++i)
			{
				PartDesign part;
				if (ReadPart(value[i], part, report, "parts[" + std::to_string(i) + "]", 1))
					root->children.push_back(std::move(part));
			}
		}
		else
			report.Bad(key, "unknown field");
	}
	// An authored length wins even when the particles last longer.
	duration = authoredDuration.value_or(LastParticle(*root));
	// A local copy lets the build function capture the number instead of this object. The
	// assignment below replaces only the Template base, so the duration just set stays.
	const float lasts = duration;
	*static_cast<Template *>(this) = Template(FileStem(report.File()),
		[root, lasts](GameObject &object)
		{
			// The copy's own clock: found first by a search for its particle system.
			object.AddComponent<ParticleSystem>(
				[lasts](ParticleSystem &clock)
				{
					clock.duration = lasts;
					clock.emissionRate = 0.0f;
					// With no lifetime, duration plus lifetime on the clock is exactly the
					// effect's length.
					clock.startLifetime = 0.0f;
				});
			for (const PartDesign &part : root->children)
				BuildPart(part, GameObject::Create(part.name, object));
		});
	return true;
}

} // namespace Engine
