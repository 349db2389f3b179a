#pragma once

#include "services/KeyStoreRecords.h"
#include "services/QebJson.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace QEB {

class QEBLibrary;

// The requests the game's and the user's key stores share; each store gives its own paths.
class QebKeyStore
{
public:
	using Done = std::function<void(bool)>;
	template <class T>
	using Response = std::function<void(std::optional<T>)>;

	// A write: true only for 204; any other answer reports "{errorText}{status} response: {body}", then
	// false.
	static void Write(QEBLibrary *lib, const std::string &path, QebJson::Json payload, const char *errorText,
					  Done response);
	// The entries as one JSON text, sent as the member "data" of a write.
	static void WriteMultiple(QEBLibrary *lib, const std::string &path, const std::vector<KeyStoreValue> &values,
							  Done response);
	// The entry of an increment's envelope (success range), else null.
	static void Increment(QEBLibrary *lib, const std::string &path, QebJson::Json payload,
						  Response<KeyStoreValue> response);
	// The entry of the envelope on 200, else null.
	static void Get(QEBLibrary *lib, const std::string &path, Response<KeyStoreValue> response);
	// The list read from whatever body came: the status is not tested, so a refusal whose body is an
	// object without "data" gives a list record whose entries are null. An unreadable body gives null.
	static void GetList(QEBLibrary *lib, const std::string &path, Response<KeyStoreList> response);

	// The JSON text of a value, as key-store entries hold it; null (after an error text) when the
	// value cannot be written.
	template <class T>
	static Text ValueText(QEBLibrary *lib, const T &value)
	{
		try
		{
			return QebJson::Serialize(value);
		}
		catch (const std::exception &e)
		{
			ReportUnwritable(lib, e);
			return std::nullopt;
		}
	}
	// For a write that could not be sent: false on the next drain.
	static void Refuse(QEBLibrary *lib, Done response);

private:
	static void ReportUnwritable(QEBLibrary *lib, const std::exception &e);
};

} // namespace QEB
