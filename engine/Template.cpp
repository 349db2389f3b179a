/*
 * Makes object trees by running a stored build function on a fresh root. Copies of a template
 * share that function through one shared source, and each built root keeps the source too. That is
 * why the overloads taking a live object can build again from its template: all four Instantiate
 * forms pass a source to Build.
 */
#include "engine/Template.h"

#include "engine/BuildScope.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <exception>

namespace Engine {


Template::Template(std::string name, std::function<void(GameObject &root)> build)
	: source(std::make_shared<TemplateSource>(TemplateSource{std::move(name), std::move(build)}))
{
}

const Template &Template::Register(const std::string &path, std::function<void(GameObject &root)> build)
{
	// The name is what follows the last slash: "Cards/Card View" becomes "Card View", and a path
	// without a slash is used whole.
	const std::size_t slash = path.rfind('/');
	auto made = std::make_unique<Template>(slash == std::string::npos ? path : path.substr(slash + 1), std::move(build));
	made->resourcePath = path;
	// Taken before the move; handing over the pointer does not change the template's address.
	const Template &registered = *made;
	Resources::Add(path, std::move(made));
	return registered;
}

GameObject &Template::Build(const std::shared_ptr<const TemplateSource> &source, Transform *parent, const Vector3 *position,
	const Quaternion *rotation)
{
	// Stays open until the return, so it covers the build, the source link and the placement.
	BuildScope scope;
	if (!source || !source->build)
	{
		Debug::LogError("Instantiate: the source is not a template");
		return GameObject::Create(source ? source->name : "GameObject", parent);
	}
	GameObject &root = GameObject::Create(source->name, parent);
	try
	{
		source->build(root);
	}
	catch (const std::exception &e)
	{
		// The root and whatever was built before the exception are kept and returned.
		Debug::LogError("Exception while instantiating " + source->name + ": " + e.what());
	}
	root.sourceTemplate = source;
	// Applied after the build, so the caller's placement overrides what the build function set.
	if (position)
		root.GetTransform().SetPosition(*position);
	if (rotation)
		root.GetTransform().SetRotation(*rotation);
	return root;
}

const std::string &Template::Name() const
{
	// The name is returned by reference, so an unset template needs a string that outlives the
	// call.
	static const std::string empty;
	return source ? source->name : empty;
}

GameObject &Instantiate(const Template &source, Transform *parent)
{
	return Template::Build(source.Source(), parent, nullptr, nullptr);
}

GameObject &Instantiate(const Template &source, Vector3 position, Quaternion rotation, Transform *parent)
{
	return Template::Build(source.Source(), parent, &position, &rotation);
}

GameObject &Instantiate(const GameObject &source, Transform *parent)
{
	return Template::Build(source.SourceTemplate(), parent, nullptr, nullptr);
}

GameObject &Instantiate(const GameObject &source, Vector3 position, Quaternion rotation, Transform *parent)
{
	return Template::Build(source.SourceTemplate(), parent, &position, &rotation);
}

} // namespace Engine
