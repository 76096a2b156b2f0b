/*
 * Converts pictures ahead of the thread that asks for them. Worker threads take the jobs in order,
 * ask the image library how many bytes each conversion needs, and encode it into memory while the
 * pictures and bytes held stay within the pool's limits. Convert is called for each key in
 * ascending order; it uses the finished encoding when the conversion matches, else converts on the
 * calling thread. One mutex guards every slot state and count, and changed_ wakes whoever waits on
 * them.
 */
#include "hostlib/ConversionPool.h"

#include <algorithm>
#include <atomic>
#include <system_error>

#include "ZQ_Graphic.h"
#include "hostlib/Picture.h"
#include "wrappers/HostArgs.h"
#include "zqplatform/heldroot.h"
#include "zqplatform/system.h"

namespace hostlib {
namespace {

using detail::Len;
using detail::Ptr;

// The number of workers a pool starts, at least 1 because hardware_concurrency may report 0. A
// value of 0 set later starts none, so Convert does every conversion itself.
std::atomic<uint32_t>& Threads() {
  static std::atomic<uint32_t> threads{std::max(1u, std::thread::hardware_concurrency())};
  return threads;
}

int32_t ConvertHere(const Conversion& c) {
  return GRCONVERT(c.source, c.target, c.resizeMode, c.width, c.height, c.filter);
}

GrEncoded* Encode(const Conversion& c) {
  return Gr_Encode(Len(c.source), Ptr(c.source), Len(c.target), Ptr(c.target), c.resizeMode, c.width, c.height,
                   c.filter);
}

}  // namespace

void SetConversionThreads(uint32_t threads) { Threads() = threads; }
uint32_t ConversionThreads() { return Threads(); }

void ConversionPool::Encoding::operator()(GrEncoded* encoded) const { Gr_FreeEncoded(encoded); }

ConversionPool::ConversionPool(std::vector<Job> jobs, PoolLimits limits, const zq::fs::HeldRoot* root)
    : limits_(limits), root_(root) {
  // The workers' decode buffers, freed on one thread, must not stay reserved for it.
  zq::sys::ReturnLargeBuffersToTheSystem();
  slots_.reserve(jobs.size());
  for (Job& job : jobs) {
    Slot& slot = slots_.emplace_back();
    slot.job = std::move(job);
  }
  // Never more workers than jobs. With the default picture limit, 4 workers allow 8 pictures held
  // at once, and 0 or 1 worker still allow 2.
  const std::size_t workers = std::min<std::size_t>(ConversionThreads(), slots_.size());
  if (limits_.pictures == 0) limits_.pictures = std::max<std::size_t>(2, 2 * workers);
  for (std::size_t i = 0; i < workers; ++i) {
    try {
      workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;  // fewer workers; the asking thread converts what none takes
    }
  }
}

ConversionPool::~ConversionPool() {
  {
    std::lock_guard hold(lock_);
    stop_ = true;
    for (Slot& slot : slots_) Drop(slot);
  }
  changed_.notify_all();
  workers_.clear();
}

// Advances nextStart_ past slots that are no longer Waiting, so workers start jobs in their order
// and each slot is passed over once.
ConversionPool::Slot* ConversionPool::Startable() {
  while (nextStart_ < slots_.size() && slots_[nextStart_].state != State::Waiting) ++nextStart_;
  return nextStart_ < slots_.size() ? &slots_[nextStart_] : nullptr;
}

// A picture fits while the held count stays below the limit and its working bytes stay within the
// byte limit. The empty case lets one oversized picture run instead of stalling the pool.
bool ConversionPool::Fits(int64_t working) const {
  if (held_.pictures == 0) return true;  // alone, however large
  return held_.pictures < limits_.pictures && held_.bytes + working <= limits_.bytes;
}

// Only for a Done slot, which counts in pictures, converted and bytes until released.
void ConversionPool::Release(Slot& slot) {
  held_.pictures -= 1;
  held_.converted -= 1;
  held_.bytes -= slot.bytes;
  slot.encoded.reset();
  slot.bytes = 0;
  slot.state = State::Gone;
}

// A Running slot cannot be released under its worker, so it is only marked; the worker's End
// releases it once encoding finishes.
void ConversionPool::Drop(Slot& slot) {
  switch (slot.state) {
    case State::Waiting:
    case State::Sizing: slot.state = State::Gone; break;
    case State::Running: slot.dropped = true; break;
    case State::Done: Release(slot); break;
    case State::Gone: break;
  }
}

void ConversionPool::Work() {
  std::unique_lock hold(lock_);
  for (;;) {
    // Wakes on stop, when no job is left to start (the worker then returns), or when no other
    // worker is sizing and one more picture may be held. Because of sizing_, only one worker sizes
    // at a time.
    changed_.wait(hold, [this] {
      return stop_ || !Startable() || (!sizing_ && held_.pictures < limits_.pictures);
    });
    Slot* slot = stop_ ? nullptr : Startable();
    if (!slot) return;
    slot->state = State::Sizing;
    sizing_ = true;
    const Conversion c = Read(slot->job.conversion);
    hold.unlock();
    const int64_t working = Gr_WorkingBytes(Len(c.source), Ptr(c.source), Len(c.target), Ptr(c.target),
                                            c.resizeMode, c.width, c.height, c.filter);
    hold.lock();
    // Keeps the sizing token while waiting for room, so later jobs cannot overtake this one. The
    // wait also ends when the asking thread has dropped the slot to Gone.
    changed_.wait(hold, [&] { return stop_ || slot->state != State::Sizing || Fits(working); });
    sizing_ = false;
    changed_.notify_all();
    if (stop_ || slot->state != State::Sizing) continue;  // taken over by the asking thread
    slot->state = State::Running;
    slot->bytes = working;
    held_.pictures += 1;
    held_.bytes += working;
    peak_.pictures = std::max(peak_.pictures, held_.pictures);
    peak_.bytes = std::max(peak_.bytes, held_.bytes);
    hold.unlock();
    Encoded encoded;
    {
      // The job's end, whatever happens: marked under the lock and told to the waiting.
      struct End {
        ConversionPool& pool;
        Slot& slot;
        Encoded& encoded;
        std::unique_lock<std::mutex>& hold;
        // Runs even when Encode throws. The working estimate is swapped for the encoding's own
        // size: 40 MB working and a 3 MB encoding lower held_.bytes by 37 MB. The lock stays held
        // for the loop's next wait.
        ~End() {
          hold.lock();
          slot.state = State::Done;
          pool.held_.bytes -= slot.bytes;
          slot.bytes = Gr_EncodedBytes(encoded.get());
          slot.encoded = std::move(encoded);
          pool.held_.converted += 1;
          pool.held_.bytes += slot.bytes;
          pool.peak_.converted = std::max(pool.peak_.converted, pool.held_.converted);
          pool.peak_.bytes = std::max(pool.peak_.bytes, pool.held_.bytes);
          if (slot.dropped) pool.Release(slot);
          pool.changed_.notify_all();
        }
      } end{*this, *slot, encoded, hold};
      encoded.reset(Encode(c));
    }
  }
}

int32_t ConversionPool::Convert(uint64_t key, const Conversion& now) {
  std::unique_lock hold(lock_);
  while (nextAsked_ < slots_.size() && slots_[nextAsked_].job.key < key) Drop(slots_[nextAsked_++]);
  Slot* slot = nullptr;
  if (nextAsked_ < slots_.size() && slots_[nextAsked_].job.key == key) slot = &slots_[nextAsked_++];
  // Waits only for a job that a worker has already taken with the same conversion. A Waiting job
  // is converted here instead of waited for.
  if (slot && slot->state != State::Waiting && slot->job.conversion == now) {
    changed_.wait(hold, [slot] { return slot->state != State::Running; });
  }
  Encoded encoded;
  if (slot && slot->state == State::Done && slot->job.conversion == now) encoded = std::move(slot->encoded);
  if (slot) Drop(*slot);
  hold.unlock();
  changed_.notify_all();
  // Converts again when nothing matched, the worker gave no encoding, or the library does not
  // report the encoding as current.
  if (!encoded || Gr_EncodedCurrent(encoded.get()) != 1) {
    if (!root_) return ConvertHere(now);
    encoded.reset(Encode(Read(now)));  // converted here, to be written below the root
  }
  return Written(encoded.get(), now);
}

Conversion ConversionPool::Read(const Conversion& c) const {
  Conversion read = c;
  // Uses the root's name for reading the source, or the source itself when the root gives none.
  if (root_) read.source = root_->ReadingName(c.source).value_or(c.source);
  return read;
}

int32_t ConversionPool::Written(const GrEncoded* encoded, const Conversion& c) const {
  // A failed encoding writes nothing and answers its own code.
  if (!root_ || Gr_EncodedResult(encoded) != 1) return Gr_WriteEncoded(encoded);
  int64_t size = 0;
  const uint8_t* bytes = Gr_EncodedFile(encoded, &size);
  const std::string_view file(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
  // With a root, the encoded bytes are written below it, and a failed write is answered as the
  // library's write error.
  return root_->Write(c.target, file) ? 1 : GR_ERROR_WRITE;
}

ConversionPool::Held ConversionPool::Holding() const {
  std::lock_guard hold(lock_);
  return held_;
}

ConversionPool::Held ConversionPool::Peak() const {
  std::lock_guard hold(lock_);
  return peak_;
}

}  // namespace hostlib
