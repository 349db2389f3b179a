/*
 * Posts the account forms and turns each answer into one optional QEBAccountResponse. AccountCall
 * prepares every request, silencing validation errors and masking passwords. From there two paths
 * differ in what null means: SendAccount, for registration and login, gives null on failure, while
 * SendChange, for the other three, gives null on success. A caller can't share one null check
 * between them.
 */
#include "services/QEBAccount.h"

#include "services/QebOperation.h"

namespace QEB {

namespace {

// Only two keys need masking: new_password_confirmation holds the same text as new_password.
// Absent keys, as in forgotPassword, are skipped.
QebOperation::Call AccountCall(const std::string &path, QebJson::Json payload)
{
	// Validation answers reach the caller; they are no error of the library.
	QebOperation::Call call = QebOperation::Post(path, std::move(payload));
	call.ignoreValidationErrors = true;
	call.ignoreNotFoundErrors = true;
	// A server that echoes the request in an error answer must not show the passwords.
	for (const char *key : {"password", "new_password"})
		if (const QebJson::Json *member = QebJson::FindMember(*call.payload, key); member && member->is_string())
			call.Hides(member->get<std::string>());
	return call;
}

} // namespace

// The user name travels as "name" here but as "username" in login.
void QEBAccount::registerAccount(const std::string &username, const std::string &email, const std::string &password,
								 bool signupNewsletter, Response response)
{
	SendAccount("/api/register-account",
				{{"name", username}, {"email", email}, {"password", password}, {"newsletter", signupNewsletter}},
				std::move(response));
}

void QEBAccount::login(const std::string &username, const std::string &password, Response response)
{
	SendAccount("/api/username-login", {{"username", username}, {"password", password}}, std::move(response));
}

void QEBAccount::forgotPassword(const std::string &username, Response response)
{
	SendChange("/api/forgot-password", {{"username", username}}, Unspecified::username, std::move(response));
}

void QEBAccount::changePassword(const std::string &password, const std::string &newPassword, Response response)
{
	// The confirmation is filled from newPassword, so a form that asks for it twice must compare
	// the two entries itself.
	SendChange("/api/user/change-password",
			   {{"password", password}, {"new_password", newPassword}, {"new_password_confirmation", newPassword}},
			   Unspecified::password, std::move(response));
}

void QEBAccount::changeUserData(const std::string &newUsername, const std::string &newEmail,
								const std::string &password, const std::string &newPassword, Response response)
{
	QebJson::Json payload = {{"username", newUsername}, {"email", newEmail}};
	// An empty new password means only name and e-mail change; the current password is then left
	// out too, even if given.
	if (!newPassword.empty())
	{
		payload["password"] = password;
		payload["new_password"] = newPassword;
		payload["new_password_confirmation"] = newPassword;
	}
	SendChange("/api/user/change-user-data", std::move(payload), Unspecified::all, std::move(response));
}

void QEBAccount::SendAccount(const std::string &path, QebJson::Json payload, Response response)
{
	using Reply = QebReply<std::optional<QEBAccountResponse>>;
	QebOperation::Send<std::optional<QEBAccountResponse>>(
		libRef, AccountCall(path, std::move(payload)), std::move(response),
		[](const QebWebResponse &answer, Reply &reply) {
			// 422 is let through because its body holds the validation messages: 500 gives null,
			// 422 is read like a success.
			if (!answer.isSuccessful() && answer.StatusCode != QebWebResponse::RESPONSE_UNPROCESSABLE)
				return reply(std::nullopt);
			reply(QebJson::Deserialize<QEBAccountResponse>(answer));
		},
		std::optional<QEBAccountResponse>());
}

void QEBAccount::SendChange(const std::string &path, QebJson::Json payload, Unspecified fields, Response response)
{
	using Reply = QebReply<std::optional<QEBAccountResponse>>;
	// Built before sending and captured by copy, since the answer can arrive after this method has
	// returned.
	QEBAccountResponse unspecified;
	// errors must hold a value before the lines below reach into it.
	unspecified.errors = QEBAccountErrorResponse();
	const std::vector<std::string> message = {"Unspecified error"};
	// Each test excludes the other single field: username marks only username, password only
	// password, and all passes all three tests, adding email.
	if (fields != Unspecified::password)
		unspecified.errors->username = message;
	if (fields != Unspecified::username)
		unspecified.errors->password = message;
	if (fields == Unspecified::all)
		unspecified.errors->email = message;

	QebOperation::Send<std::optional<QEBAccountResponse>>(
		libRef, AccountCall(path, std::move(payload)), std::move(response),
		[unspecified](const QebWebResponse &answer, Reply &reply) {
			// Success has no answer to give: null, told apart from the failures, which carry errors.
			if (answer.isSuccessful())
				return reply(std::nullopt);
			// Comes before the general failure so that the service's own messages aren't replaced
			// by "Unspecified error".
			if (answer.StatusCode == QebWebResponse::RESPONSE_UNPROCESSABLE)
				return reply(QebJson::Deserialize<QEBAccountResponse>(answer));
			reply(unspecified);
		},
		std::optional<QEBAccountResponse>(unspecified));
}

} // namespace QEB
