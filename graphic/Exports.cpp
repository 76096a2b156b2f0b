// The nine calls: image objects by handle, each with its own lock, and the conversion, which
// keeps all its state in the call; beside them the conversion in two steps, whose encodings
// belong to the host between the two.
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <new>

#include "Encode.h"
#include "Load.h"
#include "Working.h"
#include "ZQ_Graphic.h"
#include "resize/Fit.h"
#include "zqplatform/files.h"
#include "zqplatform/uimodel.h"

namespace zq::gr {
namespace {

// Answer of GR_Load and GR_GetInfo for every failure; the other calls answer Status codes instead.
constexpr int32_t kFailed = -1;

// One image object, whose lock guards the three fields below. GR_Load sets them all, while
// GR_FreeBuf and GR_Destroy clear only picture. loaded stays true after GR_FreeBuf, so GR_GetInfo
// still describes the last picture.
struct ImageObject {
  std::mutex lock;
  uint32_t picture = 0;  // the last loaded picture's number until GR_FreeBuf
  bool loaded = false;
  std::array<int32_t, 4> info{};  // width, height, bits per pixel, alpha
};

// The table of live image objects by handle. lock_ guards only the map and next_, so a call holds
// it just while it looks up or removes; each object's fields sit under the object's own lock.
class Objects {
 public:
  // Handles run from 1 to INT32_MAX and wrap back to 1, skipping any still in the map, so a handle
  // is always greater than 0 and never given to two live objects at once.
  int32_t Add() {
    std::lock_guard hold(lock_);
    while (objects_.count(next_)) next_ = next_ == INT32_MAX ? 1 : next_ + 1;
    const int32_t handle = next_;
    next_ = handle == INT32_MAX ? 1 : handle + 1;
    objects_[handle] = std::make_shared<ImageObject>();
    return handle;
  }
  // Hands back a shared owner, so an object a call is working on stays alive even if GR_Destroy
  // removes it meanwhile; nullptr for an unknown handle.
  std::shared_ptr<ImageObject> Find(int32_t handle) {
    std::lock_guard hold(lock_);
    auto it = objects_.find(handle);
    return it == objects_.end() ? nullptr : it->second;
  }
  // Once this returns, no Find sees the handle; the caller gets the owner the table held.
  std::shared_ptr<ImageObject> Remove(int32_t handle) {
    std::lock_guard hold(lock_);
    auto it = objects_.find(handle);
    if (it == objects_.end()) return nullptr;
    auto object = std::move(it->second);
    objects_.erase(it);
    return object;
  }

 private:
  std::mutex lock_;
  std::map<int32_t, std::shared_ptr<ImageObject>> objects_;
  int32_t next_ = 1;
};

// Built on first use; a function-local static is initialized once, even when several threads call
// it first.
Objects& TheObjects() {
  static Objects objects;
  return objects;
}

// Sets every pixel's fourth byte, the alpha of 4-byte pixels, to opaque: for a 2 x 2 picture,
// bytes 3, 7, 11 and 15. The count is taken in size_t, so a large picture's width * height does
// not overflow int.
void DropAlpha(Image& image) {
  uint8_t* p = image.pixels.get();
  for (std::size_t i = 0, n = static_cast<std::size_t>(image.width) * image.height; i < n; ++i) p[i * 4 + 3] = 255;
  image.alpha = false;
}

// Writes the bytes as the whole file the host named, by the name as given: a new file beside
// it takes its place, so a link standing there is replaced, never written through. A failure
// leaves the system's reason as the thread's last error.
Status WriteTarget(const std::string& ansiTarget, const Bytes& bytes) {
  // c_str() would end the name at an embedded NUL and so write to a shorter, different name; such
  // a name is refused with a reason instead.
  if (ansiTarget.find('\0') != std::string::npos) {
    SetLastError(ERROR_INVALID_NAME);
    return Status::Write;
  }
  const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return zq::fs::WriteReplacing(ansiTarget.c_str(), content) ? Status::Ok : Status::Write;
}

// An encoding written, or its failure with the source's reason as the thread's last error.
Status Written(const Encoded& encoded, const std::string& ansiTarget) {
  if (encoded.status == Status::Ok) return WriteTarget(ansiTarget, encoded.bytes);
  SetLastError(encoded.systemError);
  return encoded.status;
}

// The encoder gets the target's resolved path, but the write goes by the host's own name, as in
// Gr_WriteEncoded, so one call and two steps write alike.
Status Convert(const std::string& source, const std::string& ansiTarget, uint8_t mode, Size size, uint8_t filter) {
  const std::string target = PathOfName(static_cast<int32_t>(ansiTarget.size()), ansiTarget.data());
  return Written(EncodeConversion(source, target, mode, size, filter), ansiTarget);
}

}  // namespace
}  // namespace zq::gr

using namespace zq::gr;

// A failed allocation, of the object or of the map's node, answers Status::Memory
// (GR_ERROR_MEMORY) instead of escaping through the C interface.
int32_t GR_Create(void) {
  try {
    return TheObjects().Add();
  } catch (const std::bad_alloc&) {
    return static_cast<int32_t>(Status::Memory);
  }
}

int32_t GR_Destroy(int32_t handle) {
  // Removing first stops new calls from finding the object; taking its lock then waits for any
  // call already holding it before the picture is released.
  auto object = TheObjects().Remove(handle);
  if (!object) return static_cast<int32_t>(Status::Handle);
  std::lock_guard hold(object->lock);
  if (object->picture) zq::ui::ReleasePicture(object->picture);
  object->picture = 0;
  return 1;
}

// 0 when the window model has no window of that number; GR_GetWinHeight answers the same way.
int32_t GR_GetWinWidth(uint32_t hwnd) {
  auto state = zq::ui::Snapshot(hwnd);
  return state ? state->rect.right - state->rect.left : 0;
}

int32_t GR_GetWinHeight(uint32_t hwnd) {
  auto state = zq::ui::Snapshot(hwnd);
  return state ? state->rect.bottom - state->rect.top : 0;
}

int32_t GR_Load(int32_t handle, int32_t nameLength, const char* name, uint8_t resizeMode, int32_t width,
                int32_t height, uint8_t stripAlpha, uint8_t /*extra*/) {
  // The fit is checked before anything is read, as LoadFitted requires; a name that resolves to no
  // path fails too.
  auto object = TheObjects().Find(handle);
  if (!object || !ValidFit(resizeMode, {width, height})) return kFailed;
  const std::string path = PathOfName(nameLength, name);
  if (path.empty()) return kFailed;
  // Reading, decoding and fitting run without the object's lock, so other calls on this object are
  // not held up; only the swap below takes the lock.
  Loaded loaded = LoadFitted(path, resizeMode, {width, height}, Filter::Bicubic);
  if (loaded.status != Status::Ok) return kFailed;
  Image& image = loaded.image;
  // Alpha is dropped before the picture is handed on, so the info below then reports 24 bits and
  // alpha 0.
  if (stripAlpha) DropAlpha(image);
  try {
    auto picture = std::make_shared<zq::ui::Picture>();
    picture->width = image.width;
    picture->height = image.height;
    picture->bgra = std::move(image.pixels);
    std::lock_guard hold(object->lock);
    // The previous picture is released before the new one is registered, so the object holds at
    // most one registered number.
    if (object->picture) zq::ui::ReleasePicture(object->picture);
    object->picture = zq::ui::RegisterPicture(std::move(picture));
    object->loaded = true;
    // image.width and image.height remain valid, though the pixels moved into the picture above.
    object->info = {image.width, image.height, image.alpha ? 32 : 24, image.alpha ? 1 : 0};
    return static_cast<int32_t>(object->picture);
  } catch (const std::bad_alloc&) {
    return kFailed;
  }
}

// Clears the picture only: loaded and info stay, so GR_GetInfo still answers for the last load.
int32_t GR_FreeBuf(int32_t handle) {
  auto object = TheObjects().Find(handle);
  if (!object) return static_cast<int32_t>(Status::Handle);
  std::lock_guard hold(object->lock);
  if (object->picture) zq::ui::ReleasePicture(object->picture);
  object->picture = 0;
  return 1;
}

// The address points into the object's own storage, so it lasts only as long as the object does;
// each GR_Load rewrites the four values in place. Before any load the answer is -1.
intptr_t GR_GetInfo(int32_t handle) {
  auto object = TheObjects().Find(handle);
  if (!object) return kFailed;
  std::lock_guard hold(object->lock);
  return object->loaded ? reinterpret_cast<intptr_t>(object->info.data()) : kFailed;
}

// The source is resolved here, and the target's text is kept as given for the write. Building
// either string may throw bad_alloc, which answers Status::Memory.
int32_t Gr_Convert(int32_t sourceLength, const char* source, int32_t targetLength, const char* target,
                   uint8_t resizeMode, int32_t width, int32_t height, uint8_t filter) {
  try {
    const std::string ansiTarget(NameOf(targetLength, target));
    return static_cast<int32_t>(
        Convert(PathOfName(sourceLength, source), ansiTarget, resizeMode, {width, height}, filter));
  } catch (const std::bad_alloc&) {
    return static_cast<int32_t>(Status::Memory);
  }
}

// Takes the part after the last dot, or the whole text when there is none: "jpg" gives "jpg",
// ".PNG" gives "PNG" and "a.b.jpg" gives "jpg". The format's number is the answer.
int32_t Gr_FileType(int32_t nameLength, const char* name) {
  std::string_view text = NameOf(nameLength, name);
  if (text.empty()) return 0;
  if (const std::size_t dot = text.rfind('.'); dot != std::string_view::npos) text.remove_prefix(dot + 1);
  return static_cast<int32_t>(FormatOfExtension(text));
}

// Defined outside the namespace, so it is the type the header's GrEncoded names. The host's names
// are kept beside their resolutions so that Gr_EncodedCurrent can resolve them again and compare.
struct GrEncoded {
  std::string source, target;        // the names as the host gave them
  std::string sourcePath, targetPath;  // as they resolved when encoded
  FileStamp stamp;                   // the source as it stood before it was read
  Encoded encoded;
};

GrEncoded* Gr_Encode(int32_t sourceLength, const char* source, int32_t targetLength, const char* target,
                     uint8_t resizeMode, int32_t width, int32_t height, uint8_t filter) {
  try {
    // A failed conversion is kept in encoded.status rather than answered with nullptr, so nullptr
    // means only that memory ran short.
    auto encoding = std::make_unique<GrEncoded>();
    encoding->source = NameOf(sourceLength, source);
    encoding->target = NameOf(targetLength, target);
    encoding->sourcePath = PathOfName(sourceLength, source);
    encoding->targetPath = PathOfName(targetLength, target);
    // The stamp is taken before EncodeConversion reads the source, so a change made during the
    // read also shows at Gr_EncodedCurrent.
    encoding->stamp = StampOf(encoding->sourcePath);
    encoding->encoded =
        EncodeConversion(encoding->sourcePath, encoding->targetPath, resizeMode, {width, height}, filter);
    // Ownership passes to the host until Gr_FreeEncoded.
    return encoding.release();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// When memory runs short while the paths are built, the answer is 0, as for refused arguments.
int64_t Gr_WorkingBytes(int32_t sourceLength, const char* source, int32_t targetLength, const char* target,
                        uint8_t resizeMode, int32_t width, int32_t height, uint8_t filter) {
  try {
    return WorkingBytes(PathOfName(sourceLength, source), PathOfName(targetLength, target), resizeMode,
                        {width, height}, filter);
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

// Status::Ok stands as 1, as the header says; a NULL encoding counts as the memory failure
// Gr_Encode answers it for.
int32_t Gr_EncodedResult(const GrEncoded* encoding) {
  return static_cast<int32_t>(encoding ? encoding->encoded.status : Status::Memory);
}

// This is the capacity, not the size: the memory the bytes hold, which may exceed the file's
// length.
int64_t Gr_EncodedBytes(const GrEncoded* encoding) {
  return encoding ? static_cast<int64_t>(encoding->encoded.bytes.capacity()) : 0;
}

// Resolves the kept host names afresh and compares them with the resolutions and stamp made by
// Gr_Encode. Any difference, or short memory, answers 0.
int32_t Gr_EncodedCurrent(const GrEncoded* encoding) {
  if (!encoding) return 0;
  try {
    const std::string sourcePath = PathOfName(static_cast<int32_t>(encoding->source.size()), encoding->source.data());
    const std::string targetPath = PathOfName(static_cast<int32_t>(encoding->target.size()), encoding->target.data());
    return sourcePath == encoding->sourcePath && targetPath == encoding->targetPath &&
                   StampOf(sourcePath) == encoding->stamp
               ? 1
               : 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

int32_t Gr_WriteEncoded(const GrEncoded* encoding) {
  if (!encoding) return static_cast<int32_t>(Status::Memory);
  try {
    // If an encoding is ready but its target name no longer resolves, nothing is written and the
    // answer is Status::Argument. A failed encoding goes through Written, which answers its status
    // and sets its reason as the last error.
    if (encoding->encoded.status == Status::Ok &&
        PathOfName(static_cast<int32_t>(encoding->target.size()), encoding->target.data()).empty())
      return static_cast<int32_t>(Status::Argument);
    return static_cast<int32_t>(Written(encoding->encoded, encoding->target));
  } catch (const std::bad_alloc&) {
    return static_cast<int32_t>(Status::Memory);
  }
}

// size must not be NULL, because it is written in every case, with 0 when nothing is ready. The
// pointer is into the encoding's own bytes.
const uint8_t* Gr_EncodedFile(const GrEncoded* encoding, int64_t* size) {
  const bool ready = encoding && encoding->encoded.status == Status::Ok;
  *size = ready ? static_cast<int64_t>(encoding->encoded.bytes.size()) : 0;
  return ready ? encoding->encoded.bytes.data() : nullptr;
}

// delete of NULL does nothing, so freeing a NULL encoding is allowed.
void Gr_FreeEncoded(GrEncoded* encoding) { delete encoding; }
