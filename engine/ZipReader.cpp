/*
 * Reads zip archives through libzip, whose handles are kept as untyped pointers and cast back at
 * each call. Open comes first; Count and At then describe the entries by index, and OpenEntry
 * turns an index into a Stream that yields the unpacked bytes. Without an open archive these three
 * answer zero, false and null.
 */
#include "engine/ZipReader.h"

#include <zip.h>

#include <sys/stat.h>

namespace Engine {

namespace {

zip_t *Archive(void *archive)
{
	return static_cast<zip_t *>(archive);
}

} // namespace

ZipReader::Stream::~Stream()
{
	if (file)
		zip_fclose(static_cast<zip_file_t *>(file));
}

long long ZipReader::Stream::Read(char *into, std::size_t capacity)
{
	const zip_int64_t read = zip_fread(static_cast<zip_file_t *>(file), into, capacity);
	// A negative count goes back to the caller as the failure sign; zero means the entry's end.
	if (read < 0)
		error = zip_error_strerror(zip_file_get_error(static_cast<zip_file_t *>(file)));
	return read;
}

ZipReader::~ZipReader()
{
	Close();
}

bool ZipReader::Open(const std::filesystem::path &file)
{
	Close();
	int code = 0;
	archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
	if (!archive)
	{
		// A failed open leaves no archive to ask, so the text is built from the code and taken
		// before fini releases it.
		zip_error_t reason;
		zip_error_init_with_code(&reason, code);
		error = zip_error_strerror(&reason);
		zip_error_fini(&reason);
		return false;
	}
	error.clear();
	return true;
}

void ZipReader::Close()
{
	if (archive)
		zip_discard(Archive(archive));
	archive = nullptr;
}

std::size_t ZipReader::Count() const
{
	if (!archive)
		return 0;
	const zip_int64_t count = zip_get_num_entries(Archive(archive), 0);
	return count > 0 ? static_cast<std::size_t>(count) : 0;
}

bool ZipReader::At(std::size_t index, Entry &entry) const
{
	zip_stat_t stat;
	zip_stat_init(&stat);
	if (!archive || zip_stat_index(Archive(archive), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
		return false;
	entry.name = stat.name;
	// Zero also stands for a size the archive doesn't give.
	entry.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
	entry.kind = !entry.name.empty() && entry.name.back() == '/' ? Kind::folder : Kind::file;
	zip_uint8_t system = 0;
	zip_uint32_t attributes = 0;
	if (zip_file_get_external_attributes(Archive(archive), index, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX)
	{
		// Unix archivers keep the file mode in the upper half.
		const mode_t mode = static_cast<mode_t>(attributes >> 16);
		// The mode overrules the guess from the name: attributes 0xA1FF0000 give 0xA1FF, a link.
		// Mode 0 keeps the guess.
		if (S_ISLNK(mode))
			entry.kind = Kind::link;
		else if (S_ISDIR(mode))
			entry.kind = Kind::folder;
		else if (mode != 0 && !S_ISREG(mode))
			entry.kind = Kind::other;
	}
	return true;
}

std::unique_ptr<ZipReader::Stream> ZipReader::OpenEntry(std::size_t index)
{
	zip_file_t *file = archive ? zip_fopen_index(Archive(archive), index, 0) : nullptr;
	if (!file)
	{
		error = archive ? zip_error_strerror(zip_get_error(Archive(archive))) : "no archive open";
		return nullptr;
	}
	std::unique_ptr<Stream> stream(new Stream());
	stream->file = file;
	return stream;
}

} // namespace Engine
