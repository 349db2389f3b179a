/*
 * Reads and writes the user's named values in a game. The methods build a path with StorePath and
 * a JSON body where one is needed, then hand both to QebKeyStore or QebOperation together with the
 * library reference. Results arrive through the response callback, which is moved onward and must
 * not be used here afterwards.
 */
#include "services/UserKeyStore.h"

#include "services/QebOperation.h"

namespace QEB {

void UserKeyStore::increment(const std::string &name, int32_t amount, bool secure, bool authOnly,
							 Response<KeyStoreValue> response)
{
	// The amount is sent for the service to apply, so no value is read here first.
	QebKeyStore::Increment(libReference, StorePath("/key-store-increment"),
						   {{"name", name}, {"amount", amount}, {"secure", secure}, {"auth_only", authOnly}},
						   std::move(response));
}

void UserKeyStore::getMultipleKeyStoreValues(const std::vector<std::string> &keys,
											 Response<std::vector<KeyStoreValue>> response)
{
	QebOperation::ReadDataOnSuccess<std::vector<KeyStoreValue>>(
		libReference,
		QebOperation::Post(StorePath("/key-store-get-multiple"), QebJson::Json{{"data", keys}})
			.ReportsFailures([](const QebWebResponse &answer) {
				return std::vector<std::string>{
					"Error getting multiple key value store, status: " + std::to_string(answer.StatusCode) +
					" response: " + answer.responseBody};
			}),
		std::move(response));
}

void UserKeyStore::setMultipleKeyStoreValues(const std::vector<KeyStoreValue> &values,
											 std::function<void(bool)> response)
{
	QebKeyStore::WriteMultiple(libReference, StorePath("/key-store-multiple"), values, std::move(response));
}

void UserKeyStore::getKeyStoreValue(const std::string &name, Response<KeyStoreValue> response)
{
	// The name becomes part of the path here, so it goes through Segment first; the other calls
	// send names in the body.
	QebKeyStore::Get(libReference, StorePath("/key-store/" + QebOperation::Segment(name)), std::move(response));
}

void UserKeyStore::getKeyStoreValueList(Response<KeyStoreList> response)
{
	QebKeyStore::GetList(libReference, StorePath("/key-store-list"), std::move(response));
}

void UserKeyStore::SetText(const std::string &name, const std::string &valueText, bool secure, bool authOnly,
						   std::function<void(bool)> response)
{
	// The message ends in "status: " because it is a prefix for the failure details.
	QebKeyStore::Write(libReference, StorePath("/key-store"),
					   {{"name", name}, {"value", valueText}, {"secure", secure}, {"auth_only", authOnly}},
					   "Error setting key value store, status: ", std::move(response));
}

// Sole place that names the user branch of the API, so every call in this class shares it.
std::string UserKeyStore::StorePath(std::string_view tail) const
{
	return QebOperation::GamePath(libReference, "/api/user/game/", tail);
}

} // namespace QEB
