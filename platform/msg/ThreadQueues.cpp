// Thread numbers and the per-thread queues behind the message calls.
#include <atomic>
#include <memory>
#include <unordered_map>

#include "MessageQueue.h"

namespace zq::msg {

namespace {

using QueuePtr = std::shared_ptr<MessageQueue>;

// Every live thread's queue by thread number. Never destroyed, so threads that end while
// the process exits can still unregister.
class QueueTable {
 public:
  static QueueTable& Get() {
    static auto* table = new QueueTable;
    return *table;
  }
  void Add(DWORD id, QueuePtr q) {
    std::lock_guard g(lock_);
    // Assignment through operator[] replaces any queue already stored under the same number.
    queues_[id] = std::move(q);
  }
  void Remove(DWORD id) {
    std::lock_guard g(lock_);
    queues_.erase(id);
  }
  QueuePtr Find(DWORD id) {
    std::lock_guard g(lock_);
    auto it = queues_.find(id);
    // Returns a copy of the shared pointer, so a caller keeps the queue alive even if its thread
    // removes it right after the lookup.
    return it == queues_.end() ? nullptr : it->second;
  }

 private:
  std::mutex lock_;
  std::unordered_map<DWORD, QueuePtr> queues_;
};

// The queue of a thread whose own has been freed (at its end, or the main thread's at exit):
// closed, so posts to it fail and a get answers WM_QUIT at once.
MessageQueue& EndedQueue() {
  // Made and closed once, and the same instance is handed to every thread whose own queue is gone.
  static auto* ended = [] {
    auto* q = new MessageQueue;
    q->Close();
    return q;
  }();
  return *ended;
}

// Set by OwnQueue's destructor. A Get that runs later during the same thread's teardown (from
// another thread_local's destructor) then gets the ended queue instead of creating and registering
// a new one.
thread_local bool ownQueueFreed = false;

// The calling thread's queue, made on first use and closed when the thread ends.
class OwnQueue {
 public:
  // The flag is set before the early return, so even a thread that never made a queue cannot make
  // one during teardown. The queue leaves the table before it is closed, so later lookups miss it,
  // while posters already holding it meet a closed queue.
  ~OwnQueue() {
    ownQueueFreed = true;
    if (!queue_) return;
    QueueTable::Get().Remove(GetCurrentThreadId());
    queue_->Close();
  }
  MessageQueue& Get() {
    if (ownQueueFreed) return EndedQueue();
    // Created lazily and registered under the calling thread's number. Until then, PostToThread
    // finds nothing for this thread and fails.
    if (!queue_) {
      queue_ = std::make_shared<MessageQueue>();
      QueueTable::Get().Add(GetCurrentThreadId(), queue_);
    }
    return *queue_;
  }

 private:
  QueuePtr queue_;
};

thread_local OwnQueue ownQueue;

// The atomic increment gives each caller a different number. It skips 0, the "no thread" value
// OwnerOf returns, and kThreadOnly, including after the counter wraps. The first call returns 1.
DWORD NextThreadId() {
  static std::atomic<DWORD> counter{0};
  DWORD id;
  do {
    id = ++counter;
  } while (id == 0 || id == kThreadOnly);
  return id;
}

// Function pointers installed by SetWindowOwner and SetWindowMatcher. They are atomic so they can
// be set while other threads read them. While unset, OwnerOf answers 0 and WindowMatches compares
// handles for equality.
std::atomic<WindowOwner> windowOwner{nullptr};
std::atomic<WindowMatcher> windowMatcher{nullptr};

DWORD OwnerOf(HWND hwnd) {
  WindowOwner owner = windowOwner.load();
  // A null window or no installed owner function gives 0, which makes PostMessage fail without
  // posting.
  return owner && hwnd != 0 ? owner(hwnd) : 0;
}

}  // namespace

bool WindowMatches(HWND filter, HWND target) {
  WindowMatcher matches = windowMatcher.load();
  return matches ? matches(filter, target) : filter == target;
}

void SetWindowMatcher(WindowMatcher matcher) { windowMatcher.store(matcher); }

void SetWindowOwner(WindowOwner owner) { windowOwner.store(owner); }

namespace {
MSG Stamped(const MSG& msg) {
  MSG stamped = msg;
  // A time of 0 means unstamped and is filled with the current message time; a message that
  // already has a time keeps it.
  if (stamped.time == 0) stamped.time = MessageTime();
  return stamped;
}
}  // namespace

bool PostToThread(DWORD threadId, const MSG& msg) {
  QueuePtr q = QueueTable::Get().Find(threadId);
  // Fails when the number has no registered queue, or when the queue refuses the post.
  return q && q->Post(Stamped(msg));
}

bool PostToThreadOnce(DWORD threadId, const MSG& msg) {
  QueuePtr q = QueueTable::Get().Find(threadId);
  return q && q->PostOnce(Stamped(msg));
}

bool CallOnThread(DWORD threadId, std::function<void()> call) {
  QueuePtr q = QueueTable::Get().Find(threadId);
  return q && q->Call(std::move(call));
}

}  // namespace zq::msg

using zq::msg::Filter;

DWORD GetCurrentThreadId() {
  // Drawn once per thread on its first call and then fixed for the thread's life.
  thread_local const DWORD id = zq::msg::NextThreadId();
  return id;
}

// Lets a thread become reachable by posts before its first get or peek, since posts fail until the
// queue exists.
void EnsureMessageQueue() { zq::msg::ownQueue.Get(); }

bool PostThreadMessage(DWORD threadId, uint32_t message, WPARAM wParam, LPARAM lParam) {
  return zq::msg::PostToThread(threadId, MSG{0, message, wParam, lParam, 0, {0, 0}});
}

bool PostMessage(HWND hwnd, uint32_t message, WPARAM wParam, LPARAM lParam) {
  DWORD owner = zq::msg::OwnerOf(hwnd);
  // An unowned or null window fails here before any queue is looked up.
  return owner != 0 && zq::msg::PostToThread(owner, MSG{hwnd, message, wParam, lParam, 0, {0, 0}});
}

namespace {
// Per thread; only GetMessage and a removing PeekMessage change it.
thread_local DWORD lastMessageTime = 0;
}  // namespace

int GetMessage(MSG* msg, HWND hwnd, uint32_t min, uint32_t max) {
  // A null pointer returns -1 without waiting or touching the queue.
  if (!msg) return -1;
  *msg = zq::msg::ownQueue.Get().Wait(Filter{hwnd, min, max});
  lastMessageTime = msg->time;
  // The time is recorded even for WM_QUIT, which is reported as 0 so message loops end.
  return msg->message == WM_QUIT ? 0 : 1;
}

bool PeekMessage(MSG* msg, HWND hwnd, uint32_t min, uint32_t max, uint32_t removeFlags) {
  const bool remove = (removeFlags & PM_REMOVE) != 0;
  auto found = zq::msg::ownQueue.Get().Take(Filter{hwnd, min, max}, remove);
  if (!found) return false;
  // A peek that leaves the message queued does not change GetMessageTime. A null msg still reports
  // whether a match exists.
  if (remove) lastMessageTime = found->time;
  if (msg) *msg = *found;
  return true;
}

DWORD GetMessageTime() { return lastMessageTime; }

bool WaitMessageFor(DWORD timeoutMs) {
  // INFINITE is passed as a separate flag, because its value as a duration would only be a very
  // long finite wait.
  return zq::msg::ownQueue.Get().WaitAny(std::chrono::milliseconds(timeoutMs), timeoutMs == INFINITE);
}

void PostQuitMessage(int exitCode) { zq::msg::ownQueue.Get().Quit(exitCode); }
