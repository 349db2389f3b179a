#include "engine/Json.h"

#include "engine/NumberText.h"

#include <cmath>

namespace Engine {

namespace {
template <class J>
void Append(std::string &out, const J &value)
{
	switch (value.type())
	{
	case nlohmann::json::value_t::object:
	{
		out += '{';
		bool first = true;
		for (auto it = value.begin(); it != value.end(); ++it)
		{
			if (!first)
				out += ',';
			first = false;
			out += nlohmann::json(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
			out += ':';
			Append(out, it.value());
		}
		out += '}';
		break;
	}
	case nlohmann::json::value_t::array:
	{
		out += '[';
		bool first = true;
		for (const auto &item : value)
		{
			if (!first)
				out += ',';
			first = false;
			Append(out, item);
		}
		out += ']';
		break;
	}
	case nlohmann::json::value_t::number_float:
	{
		const double d = value.template get<double>();
		if (!std::isfinite(d))
			out += "null"; // JSON has no NaN or infinity
		else if (d == std::trunc(d) && std::fabs(d) < 1e15)
			out += NumberText::Format(static_cast<std::int64_t>(d));
		else
			out += NumberText::Format(d);
		break;
	}
	default:
		out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
		break;
	}
}
} // namespace

std::string Json::Dump(const Value &value)
{
	std::string out;
	Append(out, value);
	return out;
}

std::string Json::Dump(const nlohmann::json &value)
{
	std::string out;
	Append(out, value);
	return out;
}

std::optional<nlohmann::json> Json::Parse(std::string_view text)
{
	nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
	if (parsed.is_discarded())
		return std::nullopt;
	return parsed;
}

Json::Value Json::FloatValue(float value)
{
	if (!std::isfinite(value))
		return static_cast<double>(value);
	// The double nearest the float's shortest text prints back as that text.
	return *NumberText::ParseDouble(NumberText::Format(value));
}

Json::Value Json::DoubleValue(double value)
{
	return value;
}

} // namespace Engine
