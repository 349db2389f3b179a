#pragma once

#include "engine/Quaternion.h"
#include "engine/Resources.h"
#include "engine/Vector3.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class GameObject;
class Transform;

// What a template is made of: its name and the function that builds the tree under a fresh root.
struct TemplateSource
{
	std::string name;
	std::function<void(GameObject &root)> build;
};

// A factory for an object tree: a function that builds the tree and sets its authored values.
// Stored in fields like any authored value (copies share the factory) and registered as a
// resource so content can name it by path: Resources::Load<Template>("Cards/Card View").
class Template : public Asset
{
public:
	Template() = default;
	// build receives the new root (named after the template) and adds components and children.
	Template(std::string name, std::function<void(GameObject &root)> build);

	// Registers a template as the resource at path; its name is the last segment of the path.
	static const Template &Register(const std::string &path, std::function<void(GameObject &root)> build);

	bool IsSet() const { return source && source->build; }
	const std::string &Name() const;
	const std::shared_ptr<const TemplateSource> &Source() const { return source; }

private:
	friend GameObject &Instantiate(const Template &, Transform *);
	friend GameObject &Instantiate(const Template &, Vector3, Quaternion, Transform *);
	friend GameObject &Instantiate(const GameObject &, Transform *);
	friend GameObject &Instantiate(const GameObject &, Vector3, Quaternion, Transform *);
	static GameObject &Build(const std::shared_ptr<const TemplateSource> &source, Transform *parent,
		const Vector3 *position, const Quaternion *rotation);

	std::shared_ptr<const TemplateSource> source;
};

// Builds a new tree from a template (or from the template a live object was made from, in its
// authored state). The root is made under parent (joining its scene) with the template's local
// values; Awake/OnEnable of the new objects run before it returns. A template without a factory,
// or a live object not made from one, logs an error and gives an empty object.
GameObject &Instantiate(const Template &source, Transform *parent = nullptr);
GameObject &Instantiate(const Template &source, Vector3 position, Quaternion rotation, Transform *parent = nullptr);
GameObject &Instantiate(const GameObject &source, Transform *parent = nullptr);
GameObject &Instantiate(const GameObject &source, Vector3 position, Quaternion rotation, Transform *parent = nullptr);

} // namespace Engine
