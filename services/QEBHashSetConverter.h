#pragma once

#include "services/QebJson.h"

#include <optional>

namespace QEB {

// Reads a JSON object into a text-to-text map, each member value as its JSON text (a string as its
// content, null as null). Used for token metadata; writing such a member is refused.
class QEBHashSetConverter
{
public:
	static std::optional<TextMap> ReadJson(const QebJson::Json &json);
	// Always throws QebJson::NotImplemented.
	static QebJson::Json WriteJson(const std::optional<TextMap> &value);
	static bool CanConvert(const TextMap *) { return true; }
	static bool CanRead() { return true; }
	static bool CanWrite() { return true; }
};

} // namespace QEB
