#pragma once

#include "services/QebJson.h"

#include <string>

namespace QEB {

// The start-up switches beginning with "-qeb" that the facade does not know, by name; sent whole
// with replay registrations.
class AuthServerParameters
{
public:
	// A name already present takes the new value.
	template <class T>
	AuthServerParameters &setParameter(const std::string &name, const T &value)
	{
		parameters[name] = QebJson::Write(value);
		return *this;
	}
	// Null when the name is absent.
	QebJson::Json getParameter(const std::string &name) const
	{
		const auto it = parameters.find(name);
		return it == parameters.end() ? QebJson::Json() : *it;
	}
	const QebJson::Json &getParameters() const { return parameters; }

private:
	QebJson::Json parameters = QebJson::Json::object();
};

} // namespace QEB
