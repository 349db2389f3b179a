/*
 * Builds an archive with libzip in a temporary file, reads its bytes back and deletes it. The file
 * name depends on the process id alone, so calls must not overlap within a process.
 */
#include "support/TestZip.h"

#include <zip.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Rivo::Testing
{

std::string Zip(const std::vector<ZipEntry> &entries)
{
	namespace fs = std::filesystem;
	const fs::path file = fs::temp_directory_path() / ("rivo-zip-" + std::to_string(::getpid()) + ".zip");
	fs::remove(file);
	int code = 0;
	zip_t *archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
	for (const ZipEntry &entry : entries)
	{
		zip_int64_t index;
		if (!entry.name.empty() && entry.name.back() == '/')
			index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
		else
		{
			// libzip does not copy the buffer: the entries must stay alive until zip_close reads
			// them.
			zip_source_t *source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
			index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
		}
		// Unix modes occupy the upper 16 bits: 0100755 is 0x81ED and is stored as 0x81ED0000.
		if (entry.mode)
			zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
			                                 static_cast<zip_uint32_t>(entry.mode) << 16);
	}
	zip_close(archive);
	std::ifstream in(file, std::ios::binary);
	std::ostringstream bytes;
	bytes << in.rdbuf();
	in.close();
	fs::remove(file);
	return bytes.str();
}

} // namespace Rivo::Testing
