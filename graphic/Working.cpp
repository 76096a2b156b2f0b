/*
 * Estimates the peak memory Gr_Encode takes for the same arguments, without decoding. It reads the
 * file's first 64 KiB (for JPEG, four times more each round until a plan is found or the whole
 * file is read). It takes the decoded, shown and fitted sizes from the header or the JPEG plan and
 * answers the largest of three stages. Decoding holds the file, the decoded pixels and the
 * decoder's buffers. Resampling holds the file, the shown pixels and the resampler's buffers.
 * Writing holds the fitted pixels and the target's file.
 */
#include "Working.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "Load.h"
#include "codecs/ByteOrder.h"
#include "codecs/Codecs.h"
#include "resize/Fit.h"
#include "zqplatform/files.h"

namespace zq::gr {
namespace {

constexpr std::size_t kFirstRead = 64 * 1024;
constexpr int64_t kWriterStart = 64 * 1024;  // a writer's first buffer

// Four bytes per pixel, counted in 64 bits: 2047 x 2047 gives 16,760,836 bytes with no int
// overflow.
int64_t PixelBytes(Size size) { return int64_t{size.width} * size.height * 4; }

// The first bytes of a regular file, at most length of them; none of anything else.
std::vector<uint8_t> Start(const std::string& path, std::size_t length) {
  std::string bytes;
  zq::fs::ReadRegularPosixFile(path, length, bytes, zq::fs::PastLimit::Leave);
  return {bytes.begin(), bytes.end()};
}

// The picture's size from the fixed header of a format other than JPEG; 0 x 0 when it is
// short or refused.
Size HeaderSize(Format format, std::span<const uint8_t> b) {
  int64_t width = 0, height = 0;
  switch (format) {
    case Format::Png:
      // PNG sizes sit big-endian at 16 and 20, BMP's signed little-endian at 18 and 22, and AAI's
      // at 0 and 4.
      if (b.size() >= 24) width = Be32(b, 16), height = Be32(b, 20);
      break;
    case Format::Bmp:
      if (b.size() >= 26) width = int32_t(Le32(b, 18)), height = int32_t(Le32(b, 22));
      break;
    case Format::Aai:
      if (b.size() >= 8) width = Le32(b, 0), height = Le32(b, 4);
      break;
    case Format::Jpeg:
    case Format::None: break;
  }
  // A negative BMP height marks rows stored top first, and its magnitude is the height. int64
  // holds even the negation of INT32_MIN.
  height = height < 0 ? -height : height;
  if (!SizeAllowed(width, height)) return {};
  return {static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

}  // namespace

int64_t WorkingBytes(const std::string& source, const std::string& target, uint8_t mode, Size size, uint8_t filter) {
  // 0 for arguments refused at once, as the header promises.
  if (source.empty() || target.empty() || !ValidFit(mode, size) || !ValidFilter(filter)) return 0;
  const Format written = FormatOfExtension(ExtensionOf(target));
  // The error_code forms never throw; a missing or non-regular source answers 0.
  std::error_code error;
  if (written == Format::None || !std::filesystem::is_regular_file(source, error)) return 0;
  const auto fileBytes = static_cast<int64_t>(std::filesystem::file_size(source, error));
  if (error) return 0;

  std::vector<uint8_t> start = Start(source, kFirstRead);
  const Format format = FormatOfPicture(start, ExtensionOf(source));
  Size decoded, shown, fitted;
  int64_t decoder = 0;  // the decoder's buffers, and a turned copy
  if (format == Format::Jpeg) {
    JpegPlan plan;
    const SizeWanted wanted = [&](int32_t w, int32_t h) { return fitted = FitSize({w, h}, mode, size); };
    // Rounds read 64 KiB, then 256 KiB, 1 MiB and so on, until a plan is found or the read already
    // covers the whole file.
    for (std::size_t length = kFirstRead;; length *= 4) {
      plan = PlanJpeg(start, wanted);
      if (plan.status == Status::Ok || static_cast<int64_t>(start.size()) >= fileBytes) break;
      start = Start(source, length * 4);
    }
    // A JPEG that cannot be planned even from the whole file will fail, so only its file size is
    // counted.
    if (plan.status != Status::Ok) return fileBytes;
    decoded = plan.decoded;
    shown = SwapsSides(plan.orientation) ? Size{decoded.height, decoded.width} : decoded;
    // An orientation other than 1 adds a turned copy of the decoded pixels.
    decoder = plan.libraryBytes + (plan.orientation != 1 ? PixelBytes(decoded) : 0);
  } else {
    decoded = shown = HeaderSize(format, start);
    if (decoded.width == 0) return fileBytes;
    fitted = FitSize(shown, mode, size);
  }
  int64_t resampler = 0;
  if (!(fitted == shown) && fitted.height > 0) {
    // fitted.height > 0 guards the division. Example: 1000 x 1500 shown into 400 x 600 gives 1500
    // / 600 = 2, so 4 * 3 + 4 = 16 rows. The resampler then takes 960,000 + 102,400 + 16,000
    // bytes.
    const int64_t rows = 4 * (shown.height / fitted.height + 1) + 4;  // the filter's window, and a few
    resampler = PixelBytes(fitted) + int64_t{fitted.width} * 16 * rows + int64_t{shown.width} * 16;
  }
  // The writer starts at 64 KiB beyond the fitted pixels; PNG counts one more copy of them.
  const int64_t file = PixelBytes(fitted) + kWriterStart + (written == Format::Png ? PixelBytes(fitted) : 0);
  return std::max({fileBytes + PixelBytes(decoded) + decoder, fileBytes + PixelBytes(shown) + resampler,
                   PixelBytes(fitted) + file});
}

}  // namespace zq::gr
