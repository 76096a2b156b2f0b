/*
 * Builds an error dialog's details text: a path, then " - " and the system's reason when there is
 * one.
 */
#include <string>

#include "hostlib/Dialogs.h"
#include "zqplatform/errortext.h"
#include "zqplatform/files.h"

std::string FailureDetails(std::string_view path, uint32_t systemError) {
  const std::string reason = zq::ErrorReason(systemError);
  std::string details(path);
  if (!reason.empty()) details.append(details.empty() ? "" : " - ").append(reason);
  return details;
}

std::string CopyFailureDetails(std::string_view source, std::string_view target, uint32_t systemError) {
  // A source that is a regular file names the target; otherwise the source is named.
  return FailureDetails(zq::fs::RegularFileAt(std::string(source).c_str()) ? target : source, systemError);
}
