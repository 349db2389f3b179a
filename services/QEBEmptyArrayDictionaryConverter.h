#pragma once

#include "services/QebJson.h"

#include <optional>

namespace QEB {

// Reads a map member that the service sends as an object, or as [] when it is empty (a habit of
// some server frameworks). A non-empty array or any other token fails the read. Writing goes
// through the plain writer: the member is written as an ordinary object.
template <class K, class V>
class QEBEmptyArrayDictionaryConverter
{
public:
	using Map = nlohmann::ordered_map<K, V>;

	static std::optional<Map> ReadJson(const QebJson::Json &json)
	{
		if (json.is_object())
		{
			Map map;
			QebJson::Read(json, map);
			return map;
		}
		if (json.is_null())
			return std::nullopt;
		if (json.is_array())
		{
			if (!json.empty())
				throw QebJson::ReadError("Non-empty JSON array does not make a valid Dictionary!");
			return Map();
		}
		throw QebJson::ReadError("Unexpected token!");
	}
	static QebJson::Json WriteJson(const std::optional<Map> &)
	{
		throw QebJson::NotImplemented("Writing through QEBEmptyArrayDictionaryConverter is not implemented");
	}
	static bool CanConvert(const Map *) { return true; }
	static bool CanRead() { return true; }
	static bool CanWrite() { return false; }
};

} // namespace QEB
