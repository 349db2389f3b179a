#pragma once

#include "services/KeyStoreRecords.h"
#include "services/QebKeyStore.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace QEB {

class QEBLibrary;

// Named values shared by every player of the game. Every answer reaches its callback once, on the
// main thread. Writes succeed only on 204; a refused write reports its status and body as an error
// text before the false.
class GlobalKeyStore
{
public:
	template <class T>
	using Response = std::function<void(std::optional<T>)>;

	explicit GlobalKeyStore(QEBLibrary *lib = nullptr) : libReference(lib) {}
	void setLibReference(QEBLibrary *lib) { libReference = lib; }

	// Stores the JSON text of the value under the name.
	template <class T>
	void setKeyStoreValue(const std::string &name, const T &value, std::function<void(bool)> response)
	{
		const Text text = QebKeyStore::ValueText(libReference, value);
		if (!text)
			return QebKeyStore::Refuse(libReference, std::move(response));
		SetText(name, *text, std::move(response));
	}
	void increment(const std::string &name, int32_t amount, bool secure, Response<KeyStoreValue> response);
	void setMultipleKeyStoreValues(const std::vector<KeyStoreValue> &values, std::function<void(bool)> response);
	// The entry on 200, else null.
	void getKeyStoreValue(const std::string &name, Response<KeyStoreValue> response);
	void getKeyStoreValueList(Response<KeyStoreList> response);

private:
	void SetText(const std::string &name, const std::string &valueText, std::function<void(bool)> response);
	std::string StorePath(std::string_view tail) const;

	QEBLibrary *libReference;
};

} // namespace QEB
