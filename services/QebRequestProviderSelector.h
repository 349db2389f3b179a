#pragma once

#include "services/QebRequestProvider.h"

#include <memory>

namespace QEB {

// Picks the transport for the platform. This program has no browser build, so it is always the
// HTTP transport.
class QebRequestProviderSelector
{
public:
	static std::unique_ptr<QebRequestProvider> getRequestProvider();
};

} // namespace QEB
