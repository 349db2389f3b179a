#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

// Reads a zip archive (libzip): its entries in archive order with name, declared size and kind,
// and each entry's uncompressed data as a stream, so a large entry never sits whole in memory.
class ZipReader
{
public:
	enum class Kind
	{
		file,
		folder,
		link,
		other, // devices, pipes and the like
	};
	struct Entry
	{
		std::string name; // the full name as stored, "/" between folders
		std::uint64_t size = 0;
		Kind kind = Kind::file;
	};
	// One entry's data, read piece by piece.
	class Stream
	{
	public:
		~Stream();
		Stream(const Stream &) = delete;
		Stream &operator=(const Stream &) = delete;
		// Up to capacity bytes; 0 at the end; -1 on a read failure (see Error).
		long long Read(char *into, std::size_t capacity);
		const std::string &Error() const { return error; }

	private:
		friend class ZipReader;
		Stream() = default;
		void *file = nullptr;
		std::string error;
	};

	ZipReader() = default;
	~ZipReader();
	ZipReader(const ZipReader &) = delete;
	ZipReader &operator=(const ZipReader &) = delete;

	// False with the reason in Error when the file is not a readable archive.
	bool Open(const std::filesystem::path &file);
	void Close();
	std::size_t Count() const;
	// False when the entry cannot be read (its record is damaged).
	bool At(std::size_t index, Entry &entry) const;
	// Null with the reason in Error when the entry's data cannot be opened.
	std::unique_ptr<Stream> OpenEntry(std::size_t index);
	const std::string &Error() const { return error; }

private:
	void *archive = nullptr;
	std::string error;
};

} // namespace Engine
