/*
 * Flattens a JSON object into a map of texts: a string keeps its content and any other scalar its
 * JSON text, so 5 becomes "5", while a nested object or array fails the whole read.
 */
#include "services/QEBHashSetConverter.h"

namespace QEB {

std::optional<TextMap> QEBHashSetConverter::ReadJson(const QebJson::Json &json)
{
	// Null gives no map at all, whereas an empty object gives an empty map.
	if (json.is_null())
		return std::nullopt;
	if (!json.is_object())
		throw QebJson::ReadError("Expected an object for a text map, got " + std::string(json.type_name()));
	TextMap map;
	for (const auto &[key, value] : json.items())
	{
		if (value.is_structured())
			throw QebJson::ReadError("Cannot read the member " + key + " as text: it is an " +
									 value.type_name());
		if (value.is_null())
			map[key] = std::nullopt;
		else if (value.is_string())
			map[key] = value.get<std::string>();
		else
			map[key] = QebJson::Dump(value);
	}
	return map;
}

QebJson::Json QEBHashSetConverter::WriteJson(const std::optional<TextMap> &)
{
	throw QebJson::NotImplemented("Writing a text map through QEBHashSetConverter is not implemented");
}

} // namespace QEB
