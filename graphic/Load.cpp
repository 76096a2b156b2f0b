/*
 * Turns a host's (length, pointer) name into a path, reads that file whole up to 512 MiB, tells
 * its format by signature (AAI by extension), then decodes and fits it. LoadFitted reads the bytes
 * and hands them to DecodeFitted. A JPEG decoder is told the fitted size once it knows the full
 * size, so it may decode at a smaller scale; other formats are fitted after decoding. Resample
 * runs only when the decoded size differs from the fitted one.
 */
#include "Load.h"

#include <span>

#include "resize/Fit.h"
#include "zqplatform/files.h"

namespace zq::gr {
namespace {

// Files larger than this are refused before they are read.
constexpr uint64_t kMaxFileBytes = 512u << 20;

// Reads the file whole, a regular file only: a device, FIFO or socket is never opened. When
// it cannot be read, Status::Open with the system's reason in error.
Status ReadWhole(const std::string& path, std::string& bytes, uint32_t& error) {
  // Too large and out of memory have their own statuses and leave error untouched; every other
  // reason is kept in error with Status::Open.
  switch (const DWORD reason = zq::fs::ReadRegularPosixFile(path, kMaxFileBytes, bytes)) {
    case ERROR_SUCCESS: return Status::Ok;
    case ERROR_FILE_TOO_LARGE: return Status::Size;
    case ERROR_NOT_ENOUGH_MEMORY: return Status::Memory;
    default: error = reason; return Status::Open;
  }
}

}  // namespace

// A view into the host's buffer, not a copy, so it lasts only as long as that buffer.
std::string_view NameOf(int32_t length, const char* name) {
  if (!name || length <= 0) return {};
  return {name, static_cast<std::size_t>(length)};
}

std::string PathOfName(int32_t length, const char* name) {
  const std::string_view text = NameOf(length, name);
  if (text.empty()) return {};
  // The resolver's reason is not kept; an empty path alone marks failure.
  DWORD error = 0;
  return zq::fs::ResolvePath(text, &error);
}

std::string_view ExtensionOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t dot = path.rfind('.');
  // A dot before the last separator belongs to a folder: "a.d/file" gives "" and "a/b.PNG" gives
  // "PNG".
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return path.substr(dot + 1);
}

Format FormatOfPicture(std::span<const uint8_t> bytes, std::string_view extension) {
  const Format format = FormatOfContent(bytes);
  // A signature always wins, so a PNG named .aai is read as PNG.
  if (format == Format::None && FormatOfExtension(extension) == Format::Aai) return Format::Aai;
  return format;
}

Loaded DecodeFitted(std::span<const uint8_t> bytes, std::string_view extension, uint8_t mode, Size target,
                    Filter filter) {
  const Format format = FormatOfPicture(bytes, extension);
  Decoded decoded;
  Size size;  // the result's size, from the picture's full size as shown
  switch (format) {
    case Format::Jpeg:
      // The decoder calls back with the full size; size is set and returned, so the decoder can
      // choose its scale from it.
      decoded = ReadJpeg(bytes, [&](int32_t w, int32_t h) { return size = FitSize({w, h}, mode, target); });
      break;
    case Format::Png: decoded = ReadPng(bytes); break;
    case Format::Bmp: decoded = ReadBmp(bytes); break;
    case Format::Aai: decoded = ReadAai(bytes); break;
    case Format::None: return {Status::Format, {}};
  }
  if (decoded.status != Status::Ok) return {decoded.status, {}};
  try {
    // For JPEG, size was set by the callback; the other formats are fitted from the decoded size.
    // Equal sizes skip resampling and move the image out.
    if (format != Format::Jpeg) size = FitSize(decoded.image.Dimensions(), mode, target);
    if (size == decoded.image.Dimensions()) return {Status::Ok, std::move(decoded.image)};
    return {Status::Ok, Resample(decoded.image, size, filter)};
  } catch (const std::bad_alloc&) {
    return {Status::Memory, {}};
  }
}

Loaded LoadFitted(const std::string& path, uint8_t mode, Size target, Filter filter) {
  std::string bytes;
  uint32_t error = 0;
  // Only a failed read carries a system reason; failures in DecodeFitted leave it 0. bytes
  // outlives the span below for the whole decode.
  if (Status status = ReadWhole(path, bytes, error); status != Status::Ok) return {status, {}, error};
  const std::span<const uint8_t> picture(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  return DecodeFitted(picture, ExtensionOf(path), mode, target, filter);
}

}  // namespace zq::gr
