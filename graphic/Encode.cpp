/*
 * Turns a conversion into bytes in memory. It checks the arguments, picks a writer from the
 * target's extension, loads the source fitted to the mode, size and filter, and lets the writer
 * encode it. Every failure returns its status with no bytes. StampOf records a file's kind, size
 * and last write time.
 */
#include "Encode.h"

#include "Load.h"
#include "resize/Fit.h"

namespace zq::gr {
namespace {

// The writer of a target's format; none for a name that names no format.
Writer WriterOf(std::string_view path) {
  // Only the target's extension chooses the format. A name with no known extension gives no
  // writer, and EncodeConversion then returns Status::Format.
  switch (FormatOfExtension(ExtensionOf(path))) {
    case Format::Aai: return WriteAai;
    case Format::Jpeg: return WriteJpeg;
    case Format::Png: return WritePng;
    case Format::Bmp: return WriteBmp;
    case Format::None: break;
  }
  return nullptr;
}

}  // namespace

Encoded EncodeConversion(const std::string& source, const std::string& target, uint8_t mode, Size size,
                         uint8_t filter) {
  // These checks come before any file is read, so bad arguments cost no I/O.
  if (source.empty() || target.empty() || !ValidFit(mode, size) || !ValidFilter(filter)) return {Status::Argument, {}};
  const Writer writer = WriterOf(target);
  if (!writer) return {Status::Format, {}};
  Loaded loaded = LoadFitted(source, mode, size, static_cast<Filter>(filter));
  // A load failure passes its status through with the system error, which Status::Open uses.
  if (loaded.status != Status::Ok) return {loaded.status, {}, loaded.systemError};
  Encoded encoded;
  if (!writer(loaded.image, encoded.bytes)) return {Status::Write, {}};
  return encoded;
}

FileStamp StampOf(const std::string& path) {
  std::error_code error;
  FileStamp stamp;
  // An empty path or a path that is not a regular file gives the default stamp: file false, size
  // 0.
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return stamp;
  stamp.file = true;
  stamp.size = std::filesystem::file_size(path, error);
  stamp.changed = std::filesystem::last_write_time(path, error);
  return stamp;
}

}  // namespace zq::gr
