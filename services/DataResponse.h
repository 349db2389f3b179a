#pragma once

#include "services/QebJson.h"

#include <string_view>
#include <tuple>

namespace QEB {

// The service's answer envelope {"data": T}. T is nullable (std::optional) where the service may
// answer {"data": null}.
template <class T>
struct DataResponse
{
	T data{};

	static auto Fields() { return std::make_tuple(Field("data", &DataResponse::data)); }

	// Throws QebJson::ReadError when the text is not such an envelope.
	static DataResponse deserialize(std::string_view text) { return QebJson::Deserialize<DataResponse>(text); }
};

} // namespace QEB
