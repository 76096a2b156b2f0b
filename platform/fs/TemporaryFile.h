// The new file of a replacing write, which its writer holds locked for its whole life.
//
// The lock (flock, exclusive) is taken before the file has a name and lasts until the object
// closes it, so a file of the temporary pattern whose lock another can take has no living
// writer. Unnamed start: the file is made without a name (O_TMPFILE), locked, and named only
// when it is complete, just before its rename; a writer killed before that leaves nothing.
// Named start, where the file system cannot make a file without a name: the name comes first
// and the lock a moment later; a cleaner that takes the lock in that moment removes the name,
// and the writer, finding its locked file no longer under its name, makes another. Either
// way, once the object holds its file, no cleaner removes it. The descriptor is closed on exec;
// a child forked without exec holds the lock until it execs or ends. The file is the running
// user's and gets kTemporaryMode as soon as it is made, whatever the umask: that is what a
// cleaner takes for a file a writer left.
#pragma once
#include <sys/types.h>

#include <string>

#include "OwnedDescriptor.h"

namespace zq::fs {

// The mode of a writer's file until its writer gives it the target's.
constexpr mode_t kTemporaryMode = 0600;

class TemporaryFile {
 public:
  enum class Start { Unnamed, Named };

  TemporaryFile() = default;
  // Removes a name that was not renamed over a target, then closes the file.
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Makes the file in the folder (a descriptor, O_PATH will do; the object keeps one of its own)
  // with kTemporaryMode, held. The unnamed start falls back to the named one where the file
  // system or the process cannot name an unnamed file. False with errno set.
  bool Create(int folder, Start start = Start::Unnamed);
  int descriptor() const { return descriptor_; }
  // The mode a new file gets in the folder: 0666 less the umask, as the file system keeps it.
  mode_t newFileMode() const { return newFileMode_; }
  // Its name in the folder, or the name it will get.
  const std::string& name() const { return name_; }
  // Gives it its name (nothing when it has one). False with errno set.
  bool Name();
  // Names it and renames it over the target name in its folder, never over an existing name
  // with noReplace; first asks what a close of the file reports (a network file system writes
  // back then), the lock staying. False with errno set.
  bool RenameOver(const std::string& target, bool noReplace);

 private:
  bool CreateNamed();
  // Notes the mode the file was made with and gives it kTemporaryMode.
  void MakePrivate();

  OwnedDescriptor folder_;
  std::string name_;
  int descriptor_ = -1;
  bool named_ = false;
  mode_t newFileMode_ = 0600;
};

// RemoveLeftTemporaries of the folder (a descriptor, O_PATH will do), unless this process did
// it already: the first replacing write into a folder cleans it, the later ones do not list it
// again.
void RemoveLeftOnce(int folder);
// Removes the left temporaries of the folder open for reading (listing, which the call closes);
// the folder counts as cleaned in this process.
void RemoveLeftIn(int listing);

}  // namespace zq::fs
