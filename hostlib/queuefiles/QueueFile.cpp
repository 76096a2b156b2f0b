// Queue files: the queue's text written whole to a file, and read whole from it.
#include <algorithm>
#include <optional>
#include <string>

#include "hostlib/QueueFiles.h"
#include "hostlib/WholeFile.h"
#include "zqplatform/handles.h"

namespace {

// True for an empty name and for one made only of spaces.
bool Blank(std::string_view file) { return file.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

int32_t WRITEQUEUE(zq::rt::Queue& q, std::string_view file) {
  if (Blank(file)) return kQueueFileNoName;
  int32_t error = 0;
  const std::string text = GETQUEUE(q, error, 1);
  if (error < 0) return error;
  return WRITEWHOLEFILE(file, text);
}

int32_t READQUEUE(zq::rt::Queue& q, std::string_view file) {
  if (Blank(file)) return kQueueFileNoName;
  std::optional<std::string> text = READWHOLEFILE(file, kLargestQueueFile);
  if (!text) return kQueueFileReadFailed;
  // find gives npos when there is no zero byte, so min keeps the whole text.
  text->resize(std::min(text->size(), text->find('\0')));  // the text ends at a zero byte
  return PUTQUEUE(q, *text, 1);
}

int32_t QueueDataFile::Load() {
  const int32_t result = READQUEUE(queue_, file_);
  const DWORD error = result == kQueueFileReadFailed ? GetLastError() : ERROR_SUCCESS;
  // Unreadable only when the read failed for a reason other than a missing file or folder; a
  // missing file leaves it false.
  unreadable_ = error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
  changed_ = false;
  return result;
}

int32_t QueueDataFile::Save() {
  // Returns 0 without writing while Keeps() holds.
  if (Keeps()) return 0;
  return WRITEQUEUE(queue_, file_);
}
