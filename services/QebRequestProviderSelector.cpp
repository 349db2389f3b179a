/*
 * Hands each caller a new HttpRequestProvider, which the caller then owns through the unique_ptr.
 */
#include "services/QebRequestProviderSelector.h"

#include "services/HttpRequestProvider.h"

namespace QEB {

std::unique_ptr<QebRequestProvider> QebRequestProviderSelector::getRequestProvider()
{
	return std::make_unique<HttpRequestProvider>();
}

} // namespace QEB
