// A failed conversion in words: which of its two files failed, and why.
#include <string>

#include "ZQ_Graphic.h"
#include "hostlib/Picture.h"
#include "zqplatform/errortext.h"

namespace {

enum class Side { Source, Target };

struct Failure {
  Side side;
  std::string what;
};

// The action that failed, with the system's reason when it gave one.
std::string Because(std::string_view action, uint32_t systemError) {
  const std::string reason = zq::ErrorReason(systemError);
  return std::string(action) + (reason.empty() ? "" : ": " + reason);
}

// The image library's reason for its code; the system's where the library met one. A format
// the library does not know is the target's when the target's extension names none it writes.
Failure FailureOf(std::string_view target, int32_t result, uint32_t systemError) {
  switch (result) {
    case GR_ERROR_WRITE: return {Side::Target, Because("cannot be written", systemError)};
    case GR_ERROR_OPEN: return {Side::Source, Because("cannot be read", systemError)};
    case GR_ERROR_FORMAT:
      if (GRFILETYPE(target) <= 0) return {Side::Target, "cannot be written: not a picture type the library writes"};
      return {Side::Source, "cannot be read: not a picture type the library reads"};
    case GR_ERROR_CORRUPT: return {Side::Source, "cannot be read: the picture data is damaged or cut short"};
    case GR_ERROR_SIZE: return {Side::Source, "cannot be read: the picture is too large"};
    case GR_ERROR_MEMORY: return {Side::Source, "cannot be converted: not enough memory"};
    case GR_ERROR_ARGUMENT: return {Side::Source, "cannot be converted: a name, size, resize mode or filter is not valid"};
    default: return {Side::Source, "cannot be converted: image library error " + std::to_string(result)};
  }
}

}  // namespace

std::string ConversionFailureDetails(std::string_view source, std::string_view target, int32_t result,
                                     uint32_t systemError) {
  const Failure failure = FailureOf(target, result, systemError);
  return std::string(failure.side == Side::Target ? target : source) + " - " + failure.what;
}
