/*
 * Builds the key-store requests on top of QebOperation and hands each result to the caller as a
 * flag, an entry or a list. Writes are judged by status alone, while reads unpack the body.
 * Results are posted to the main thread, including the false for entries that could not be
 * serialized. Without a library nothing is sent and no callback runs.
 */
#include "services/QebKeyStore.h"

#include "services/QebOperation.h"

namespace QEB {

namespace {

// The lambda keeps only the pointer and runs when the answer comes, so errorText must stay valid
// until then, as a string literal does.
QebOperation::Call::FailureTexts StatusAndBody(const char *errorText)
{
	return [errorText](const QebWebResponse &answer) {
		return std::vector<std::string>{errorText + std::to_string(answer.StatusCode) +
										" response: " + answer.responseBody};
	};
}

} // namespace

void QebKeyStore::Write(QEBLibrary *lib, const std::string &path, QebJson::Json payload, const char *errorText,
						Done response)
{
	QebOperation::StatusOnly(
		lib, QebOperation::Post(path, std::move(payload)).SucceedsOnlyOn(204).ReportsFailures(StatusAndBody(errorText)),
		std::move(response));
}

void QebKeyStore::WriteMultiple(QEBLibrary *lib, const std::string &path, const std::vector<KeyStoreValue> &values,
								Done response)
{
	// The entries become a string, not an array, inside the payload: {"data":"[...]"}.
	const Text list = ValueText(lib, values);
	if (!list)
		return Refuse(lib, std::move(response));
	Write(lib, path, {{"data", *list}}, "Error setting key value multiple store, status: ", std::move(response));
}

void QebKeyStore::Increment(QEBLibrary *lib, const std::string &path, QebJson::Json payload,
							Response<KeyStoreValue> response)
{
	QebOperation::ReadDataOnSuccess<KeyStoreValue>(lib, QebOperation::Post(path, std::move(payload)),
												   std::move(response));
}

void QebKeyStore::Get(QEBLibrary *lib, const std::string &path, Response<KeyStoreValue> response)
{
	QebOperation::ReadDataOnSuccess<KeyStoreValue>(lib, QebOperation::Get(path).SucceedsOnlyOn(200),
												   std::move(response));
}

void QebKeyStore::GetList(QEBLibrary *lib, const std::string &path, Response<KeyStoreList> response)
{
	using Reply = QebReply<std::optional<KeyStoreList>>;
	// If Deserialize throws, Send catches it, replies with the empty optional and then queues the
	// error text.
	QebOperation::Send<std::optional<KeyStoreList>>(
		lib, QebOperation::Get(path), std::move(response),
		[](const QebWebResponse &answer, Reply &reply) { reply(QebJson::Deserialize<KeyStoreList>(answer)); },
		std::optional<KeyStoreList>());
}

void QebKeyStore::Refuse(QEBLibrary *lib, Done response)
{
	QebOperation::AnswerWithoutRequest(lib, std::move(response), false);
}

void QebKeyStore::ReportUnwritable(QEBLibrary *lib, const std::exception &e)
{
	// ValueText accepts a null library; the reason is then dropped and only its null result tells
	// of the failure.
	if (lib)
		lib->errorLog(std::string("Error serializing request: ") + e.what());
}

} // namespace QEB
