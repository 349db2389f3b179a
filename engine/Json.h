#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// One field of a plain record: its JSON key and the member it maps to.
template <class Record, class Member>
struct JsonField
{
	const char *key;
	Member Record::*member;
};

template <class Record, class Member>
constexpr JsonField<Record, Member> Field(const char *key, Member Record::*member)
{
	return {key, member};
}

// A plain record lists its fields once, in declaration order, and Json reads and writes it:
//
//     struct Profile
//     {
//         int level = 1;
//         std::vector<std::string> cards;
//         static auto JsonFields()
//         {
//             return std::make_tuple(Engine::Field("level", &Profile::level), Engine::Field("cards", &Profile::cards));
//         }
//     };
//
// Members may be bool, int, 64-bit ints, float, double, std::string, enums (as numbers),
// std::vector and std::map<std::string, ...> of those, std::optional, and other such records.
template <class T>
concept JsonRecord = requires { T::JsonFields(); };

// Records as JSON text. The writer puts a record on one line with keys in declaration order and
// numbers in culture-invariant form (floats shortest round-trip, whole numbers without decimals).
// The reader is tolerant: a missing key keeps the field's default, unknown keys are ignored,
// ints and floats are accepted for each other (a float for an int truncates), and a value of the
// wrong kind keeps the default.
class Json
{
public:
	using Value = nlohmann::ordered_json;

	template <class T>
	static std::string Write(const T &record)
	{
		return Dump(ToValue(record));
	}
	// False (and the record untouched) when the text is not a JSON object.
	template <class T>
	static bool Read(std::string_view text, T &record)
	{
		const std::optional<nlohmann::json> parsed = Parse(text);
		if (!parsed || !parsed->is_object())
			return false;
		FromValue(*parsed, record);
		return true;
	}

	// Arrays and objects nested deeper than this are refused: no file of the game comes near it,
	// and a value nested without bound would exhaust the stack of any code that walks it.
	static constexpr int MAX_DEPTH = 64;
	// Characters of a value that a diagnostic quotes: enough to recognise it, short enough that a
	// huge value cannot flood the log.
	static constexpr std::size_t EXCERPT_CHARS = 80;

	// One line, no spaces; numbers as described above.
	static std::string Dump(const Value &value);
	static std::string Dump(const nlohmann::json &value);
	// Empty on malformed text or nesting deeper than MAX_DEPTH (never throws); error, when
	// given, receives a short reason.
	static std::optional<nlohmann::json> Parse(std::string_view text, std::string *error = nullptr);
	// How deeply the text's arrays and objects nest, counted without parsing (strings skipped).
	static int NestingDepth(std::string_view text);
	// The first EXCERPT_CHARS characters of the value's JSON text, "..." when cut; walks only as
	// much of the value as it shows, so a huge value costs no more than a small one.
	static std::string Excerpt(const nlohmann::json &value, std::size_t maxChars = EXCERPT_CHARS);
	static std::string ExcerptText(std::string_view text, std::size_t maxChars = EXCERPT_CHARS);
	// A JSON number as an int or a float, saturated at the type's limits (NaN reads as 0).
	static int SaturatedInt(const nlohmann::json &number);
	static float SaturatedFloat(const nlohmann::json &number);

	template <class T>
	static Value ToValue(const T &value);
	template <class T>
	static void FromValue(const nlohmann::json &json, T &out);

	// Whether Read(Write(value)) gives value back exactly (the same bits in every float), so that
	// a reader may keep the value it wrote instead of parsing the text again. False where the
	// text loses something: NaN and infinities (written as null), a negative zero (written as 0),
	// text that is not valid UTF-8 (replaced when written), nesting past MAX_DEPTH, an optional
	// holding an empty optional, a record with a key listed twice.
	template <class T>
	static bool ReadsBack(const T &value, int depth = 1);
	// UTF-8 as the writer keeps it: no overlong forms, surrogates or code points past U+10FFFF.
	static bool IsValidUtf8(std::string_view text);

private:
	template <class T, class From>
	static T SaturatedCast(From value)
	{
		if (std::cmp_less(value, std::numeric_limits<T>::min()))
			return std::numeric_limits<T>::min();
		if (std::cmp_greater(value, std::numeric_limits<T>::max()))
			return std::numeric_limits<T>::max();
		return static_cast<T>(value);
	}
	// A float stored so that Dump prints its shortest form.
	static Value FloatValue(float value);
	static Value DoubleValue(double value);
	static bool FloatReadsBack(float value);
	static bool DoubleReadsBack(double value);
	// Every key of the list is valid UTF-8 and none is listed twice.
	static bool KeysAreDistinct(const std::vector<const char *> &keys);
	template <class T>
	struct IsVector : std::false_type
	{
	};
	template <class T>
	struct IsVector<std::vector<T>> : std::true_type
	{
	};
	template <class T>
	struct IsMap : std::false_type
	{
	};
	template <class T>
	struct IsMap<std::map<std::string, T>> : std::true_type
	{
	};
	template <class T>
	struct IsOptional : std::false_type
	{
	};
	template <class T>
	struct IsOptional<std::optional<T>> : std::true_type
	{
	};
};

template <class T>
Json::Value Json::ToValue(const T &value)
{
	if constexpr (JsonRecord<T>)
	{
		Value out = Value::object();
		std::apply([&](const auto &...field) { ((out[field.key] = ToValue(value.*(field.member))), ...); },
			T::JsonFields());
		return out;
	}
	else if constexpr (std::is_same_v<T, bool>)
		return value;
	else if constexpr (std::is_same_v<T, float>)
		return FloatValue(value);
	else if constexpr (std::is_same_v<T, double>)
		return DoubleValue(value);
	else if constexpr (std::is_enum_v<T>)
		return static_cast<std::int64_t>(value);
	else if constexpr (std::is_integral_v<T>)
		return value;
	else if constexpr (std::is_convertible_v<T, std::string_view>)
		return std::string(std::string_view(value));
	else if constexpr (IsVector<T>::value)
	{
		Value out = Value::array();
		for (const auto &item : value)
			out.push_back(ToValue(item));
		return out;
	}
	else if constexpr (IsMap<T>::value)
	{
		Value out = Value::object();
		for (const auto &[key, item] : value)
			out[key] = ToValue(item);
		return out;
	}
	else if constexpr (IsOptional<T>::value)
		return value ? ToValue(*value) : Value(nullptr);
	else
		static_assert(sizeof(T) == 0, "Json cannot write this type; give it JsonFields()");
}

template <class T>
bool Json::ReadsBack(const T &value, int depth)
{
	if constexpr (JsonRecord<T>)
	{
		static const bool distinct = KeysAreDistinct(
			std::apply([](const auto &...field) { return std::vector<const char *>{field.key...}; }, T::JsonFields()));
		if (depth > MAX_DEPTH || !distinct)
			return false;
		return std::apply([&](const auto &...field) { return (ReadsBack(value.*(field.member), depth + 1) && ...); },
			T::JsonFields());
	}
	else if constexpr (std::is_same_v<T, float>)
		return FloatReadsBack(value);
	else if constexpr (std::is_same_v<T, double>)
		return DoubleReadsBack(value);
	else if constexpr (std::is_same_v<T, bool> || std::is_enum_v<T> || std::is_integral_v<T>)
		return true;
	else if constexpr (std::is_same_v<T, std::string>)
		return IsValidUtf8(value);
	else if constexpr (IsVector<T>::value)
	{
		if (depth > MAX_DEPTH)
			return false;
		for (const auto &item : value)
			if (!ReadsBack(static_cast<const typename T::value_type &>(item), depth + 1))
				return false;
		return true;
	}
	else if constexpr (IsMap<T>::value)
	{
		if (depth > MAX_DEPTH)
			return false;
		for (const auto &[key, item] : value)
			if (!IsValidUtf8(key) || !ReadsBack(item, depth + 1))
				return false;
		return true;
	}
	else if constexpr (IsOptional<T>::value)
	{
		if (!value)
			return true;
		// An empty inner optional is written as null and read back as an empty outer one.
		if constexpr (IsOptional<typename T::value_type>::value)
			if (!*value)
				return false;
		return ReadsBack(*value, depth);
	}
	else
		return false;
}

template <class T>
void Json::FromValue(const nlohmann::json &json, T &out)
{
	if constexpr (JsonRecord<T>)
	{
		if (!json.is_object())
			return;
		std::apply(
			[&](const auto &...field) {
				(
					[&] {
						const auto it = json.find(field.key);
						if (it != json.end())
							FromValue(*it, out.*(field.member));
					}(),
					...);
			},
			T::JsonFields());
	}
	else if constexpr (std::is_same_v<T, bool>)
	{
		if (json.is_boolean())
			out = json.get<bool>();
	}
	else if constexpr (std::is_same_v<T, float>)
	{
		if (json.is_number())
			out = SaturatedFloat(json);
	}
	else if constexpr (std::is_floating_point_v<T>)
	{
		if (json.is_number())
			out = json.get<T>();
	}
	else if constexpr (std::is_enum_v<T>)
	{
		if (json.is_number_integer())
			out = static_cast<T>(json.get<std::int64_t>());
	}
	else if constexpr (std::is_same_v<T, int>)
	{
		if (json.is_number())
			out = SaturatedInt(json);
	}
	else if constexpr (std::is_integral_v<T>)
	{
		if (json.is_number_unsigned())
			out = SaturatedCast<T>(json.get<std::uint64_t>());
		else if (json.is_number_integer())
			out = SaturatedCast<T>(json.get<std::int64_t>());
		else if (json.is_number_float())
		{
			const double d = json.get<double>();
			if (d > -9.2e18 && d < 9.2e18)
				out = SaturatedCast<T>(static_cast<std::int64_t>(d));
		}
	}
	else if constexpr (std::is_same_v<T, std::string>)
	{
		if (json.is_string())
			out = json.get<std::string>();
	}
	else if constexpr (IsVector<T>::value)
	{
		if (!json.is_array())
			return;
		out.clear();
		for (const auto &item : json)
		{
			typename T::value_type element{};
			FromValue(item, element);
			out.push_back(std::move(element));
		}
	}
	else if constexpr (IsMap<T>::value)
	{
		if (!json.is_object())
			return;
		out.clear();
		for (const auto &[key, item] : json.items())
		{
			typename T::mapped_type element{};
			FromValue(item, element);
			out.emplace(key, std::move(element));
		}
	}
	else if constexpr (IsOptional<T>::value)
	{
		if (json.is_null())
			out.reset();
		else
		{
			typename T::value_type element{};
			FromValue(json, element);
			out = std::move(element);
		}
	}
	else
		static_assert(sizeof(T) == 0, "Json cannot read this type; give it JsonFields()");
}

} // namespace Engine
