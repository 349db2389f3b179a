#pragma once

namespace QEB {

class QEBLibrary;

// The service's product store.
class Products
{
public:
	explicit Products(QEBLibrary *lib = nullptr) : libReference(lib) {}
	void setLibRef(QEBLibrary *lib) { libReference = lib; }

private:
	QEBLibrary *libReference;
};

} // namespace QEB
