#pragma once

#include "services/UserRecords.h"

#include <functional>

namespace QEB {

class QEBLibrary;

// The Steam login of this library: it makes no request and answers, on the next drain of the
// dispatcher, with an empty account answer whose steamError is the empty text.
class QEBSteam
{
public:
	explicit QEBSteam(QEBLibrary *lib = nullptr) : libRef(lib) {}
	void setLibObjectReference(QEBLibrary *lib) { libRef = lib; }
	// The app id has no use here.
	void steamLogin(const Text &steamAppId, std::function<void(QEBAccountSteamResponse)> response);

private:
	QEBLibrary *libRef;
};

} // namespace QEB
