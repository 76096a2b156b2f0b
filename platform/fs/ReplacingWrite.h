// The layer's one replacing write, at a place (Place.h): WriteReplacing and CopyFileA by path,
// and the writes of a held root, are its callers.
#pragma once
#include <sys/stat.h>

#include <string_view>

#include "Place.h"
#include "zqplatform/handles.h"

namespace zq::fs {

// WriteReplacing of the entry at the place: a link there is replaced as a link.
bool WriteAt(const Place& place, std::string_view bytes);

// A copy's source, open for reading while it lives, sharing reading only.
class CopySource {
 public:
  CopySource() = default;
  ~CopySource();
  CopySource(const CopySource&) = delete;
  CopySource& operator=(const CopySource&) = delete;
  // Opens the file at the ANSI path; false with the last error set.
  bool Open(const char* path);
  int descriptor() const;
  const struct stat& status() const { return status_; }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  struct stat status_ {};
};

// CopyFileA of the open source onto the entry at the place.
bool CopyAt(const CopySource& source, const Place& target, bool failIfExists);

}  // namespace zq::fs
