// A descriptor that its object closes.
#pragma once
#include <unistd.h>

#include <string>
#include <utility>

namespace zq::fs {

class OwnedDescriptor {
 public:
  OwnedDescriptor() = default;
  explicit OwnedDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~OwnedDescriptor() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  OwnedDescriptor(OwnedDescriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  OwnedDescriptor& operator=(OwnedDescriptor&& other) noexcept {
    std::swap(descriptor_, other.descriptor_);
    return *this;
  }

  int get() const { return descriptor_; }
  explicit operator bool() const { return descriptor_ >= 0; }

 private:
  int descriptor_ = -1;
};

// The name by which the system reaches an open descriptor's file or folder, wherever it now
// stands (its entry in /proc), for as long as the descriptor is open.
inline std::string ProcEntry(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

}  // namespace zq::fs
