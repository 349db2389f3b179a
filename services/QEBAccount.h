#pragma once

#include "services/UserRecords.h"

#include <functional>
#include <optional>
#include <string>

namespace QEB {

class QEBLibrary;

// The account client: registration, sign-in by user name and password, password reset, and changes
// of the signed-in user's password, name and e-mail address. Every answer reaches the callback once,
// on the main thread (unless no answer arrives at all). Validation answers (422) carry their
// messages in `errors` and produce no error texts. The passwords are masked in every error text. The returned token and user are not taken into
// the facade: the caller decides.
class QEBAccount
{
public:
	using Response = std::function<void(std::optional<QEBAccountResponse>)>;

	explicit QEBAccount(QEBLibrary *lib = nullptr) : libRef(lib) {}
	void setLibraryReference(QEBLibrary *lib) { libRef = lib; }

	// register and login: the account answer on success or 422, null on any other status.
	void registerAccount(const std::string &username, const std::string &email, const std::string &password,
						 bool signupNewsletter, Response response);
	void login(const std::string &username, const std::string &password, Response response);

	// forgotPassword, changePassword, changeUserData: null on success (the service gives no answer
	// then); on 422 the service's answer; on any other status an answer whose errors hold
	// "Unspecified error". A failure is therefore never null.
	void forgotPassword(const std::string &username, Response response);
	void changePassword(const std::string &password, const std::string &newPassword, Response response);
	// The password members are sent only with a new password.
	void changeUserData(const std::string &newUsername, const std::string &newEmail, const std::string &password,
						const std::string &newPassword, Response response);

private:
	enum class Unspecified
	{
		username,
		password,
		all,
	};
	void SendAccount(const std::string &path, QebJson::Json payload, Response response);
	void SendChange(const std::string &path, QebJson::Json payload, Unspecified fields, Response response);

	QEBLibrary *libRef;
};

} // namespace QEB
