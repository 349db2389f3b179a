/*
 * Reads and writes key-store values that belong to the game as a whole, by handing game paths to
 * the shared QebKeyStore helpers. The paths are built by StorePath from libReference, so the
 * facade must be set before a call.
 */
#include "services/GlobalKeyStore.h"

#include "services/QebOperation.h"

namespace QEB {

void GlobalKeyStore::increment(const std::string &name, int32_t amount, bool secure, Response<KeyStoreValue> response)
{
	QebKeyStore::Increment(libReference, StorePath("/keystore-increment"),
						   {{"name", name}, {"amount", amount}, {"secure", secure}}, std::move(response));
}

void GlobalKeyStore::setMultipleKeyStoreValues(const std::vector<KeyStoreValue> &values,
											   std::function<void(bool)> response)
{
	QebKeyStore::WriteMultiple(libReference, StorePath("/key-store-multiple"), values, std::move(response));
}

void GlobalKeyStore::getKeyStoreValue(const std::string &name, Response<KeyStoreValue> response)
{
	// The name becomes part of the path here, so it goes through Segment; the writing calls carry
	// it in the payload instead.
	QebKeyStore::Get(libReference, StorePath("/key-store/" + QebOperation::Segment(name)), std::move(response));
}

void GlobalKeyStore::getKeyStoreValueList(Response<KeyStoreList> response)
{
	QebKeyStore::GetList(libReference, StorePath("/key-store-list"), std::move(response));
}

void GlobalKeyStore::SetText(const std::string &name, const std::string &valueText, std::function<void(bool)> response)
{
	// The value travels as text, so the caller has to convert it beforehand.
	QebKeyStore::Write(libReference, StorePath("/key-store"), {{"name", name}, {"value", valueText}},
					   "Error setting key value store, status: ", std::move(response));
}

std::string GlobalKeyStore::StorePath(std::string_view tail) const
{
	return QebOperation::GamePath(libReference, "/api/game/", tail);
}

} // namespace QEB
