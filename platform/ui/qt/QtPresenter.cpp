// The presenter that mirrors the model with Qt Widgets on its GUI thread.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>
#include <QSystemTrayIcon>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

#include "../Presenter.h"
#include "ExitHook.h"
#include "GuiThread.h"
#include "MirrorLook.h"
#include "QuestionDialogs.h"
#include "WidgetMirror.h"

namespace zq::ui::detail {

namespace {

using qt::GuiThread;
using qt::WidgetMirror;

// Every Qt call runs on the thread GuiThread owns. Call runs a task there and waits for it, so the
// task can fill the caller's locals by reference; Post hands a task over without waiting. The
// mirror and the dialogs are made and destroyed on that thread only.
class QtPresenter final : public Presenter {
 public:
  // False when the GUI thread cannot start. The task given to GuiThread::Start destroys the
  // dialogs before the mirror, whose top-level widgets may be the dialogs' parents.
  bool Start() {
    gui_ = GuiThread::Start([this] {
      questions_.reset();
      mirror_.reset();
    });
    if (!gui_) return false;
    gui_->Call([this] {
      mirror_ = std::make_unique<WidgetMirror>();
      questions_ = std::make_unique<qt::QuestionDialogs>();
      trayAvailable_ = QSystemTrayIcon::isSystemTrayAvailable();
    });
    // The GUI thread ends, and its widgets go, before any static object of Qt or of ours.
    qt::SetExitHook([this] { gui_->Stop(); });
    return true;
  }

  std::string_view Name() const override { return "qt"; }

  void Changed(HWND hwnd) override {
    // Posted, so the caller never waits on the GUI thread; a task that runs after the mirror is
    // gone does nothing.
    gui_->Post([this, hwnd] {
      if (mirror_) mirror_->Sync(hwnd);
    });
  }
  void TrayChanged() override {
    gui_->Post([this] {
      if (mirror_) mirror_->SyncTray();
    });
  }
  bool TrayAvailable() override { return trayAvailable_; }

  FontMetrics Measure(const Font& font) override {
    // The cache is keyed by face, points, weight and italic. The lock is released across the Call,
    // so two threads may measure one font at once and store the same result.
    auto key = std::make_tuple(font.face, font.points, font.weight, font.italic);
    {
      std::lock_guard hold(metricsLock_);
      if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
    }
    FontMetrics fm;
    gui_->Call([&] {
      QFontMetrics m(qt::FontOf(font));
      // The average of the 52 letters, rounded as Windows does.
      int letters = m.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
      // letters / 26 is twice the average width, truncated; adding 1 and halving rounds half up. A
      // total of 390 gives 15, then 8, for an average of 7.5.
      fm = FontMetrics{(letters / 26 + 1) / 2, m.height()};
    });
    std::lock_guard hold(metricsLock_);
    metrics_[key] = fm;
    return fm;
  }

  std::vector<RECT> WorkAreas() override {
    std::vector<RECT> areas;
    gui_->Call([&] {
      QScreen* primary = QGuiApplication::primaryScreen();
      QList<QScreen*> screens = QGuiApplication::screens();
      // Moves the primary screen to the front and keeps the others in Qt's order.
      std::stable_partition(screens.begin(), screens.end(), [&](QScreen* s) { return s == primary; });
      for (QScreen* s : screens) {
        QRect g = s->availableGeometry();
        areas.push_back(RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()});
      }
    });
    // With no screen reported, one 1920 by 1080 area at the origin is returned, so the list is
    // never empty.
    if (areas.empty()) areas.push_back(RECT{0, 0, 1920, 1080});
    return areas;
  }

  uint32_t DoubleClickTime() override {
    int interval = 0;
    gui_->Call([&] { interval = QGuiApplication::styleHints()->mouseDoubleClickInterval(); });
    return static_cast<uint32_t>(std::max(interval, 0));
  }

  uint32_t TrackMenu(const TrackedMenu& menu) override {
    uint32_t choice = 0;
    // The caller stays blocked in Call until the menu closes; once the mirror is gone the choice
    // is 0.
    gui_->Call([&] {
      if (mirror_) choice = mirror_->ExecMenu(menu);
    });
    return choice;
  }
  void ChooseInOpenMenu(uint32_t command) override {
    gui_->Post([this, command] {
      if (mirror_) mirror_->Choose(command);
    });
  }

  void ShowQuestion(uint64_t id, const Question& q, std::function<void(const Answer&)> done) override {
    gui_->Post([this, id, q, done = std::move(done)] {
      // With the dialogs already destroyed, done still gets an answer: Cancelled.
      if (!questions_) return done(Answer::Cancelled());
      questions_->Show(id, q, mirror_->TopLevelWidget(q.owner), done);
    });
  }
  void EndQuestion(uint64_t id) override {
    gui_->Post([this, id] {
      if (questions_) questions_->End(id);
    });
  }

  RECT CellRect(const WindowState& list, int32_t row, int32_t column) override {
    std::optional<RECT> shown;
    gui_->Call([&] {
      if (mirror_) shown = mirror_->CellRect(list.hwnd, row, column);
    });
    // Falls back to the layout computed from the model when no widget mirrors the list, as for a
    // top-level window not yet shown.
    return shown ? *shown : LaidOutCell(list, row, column);
  }

  bool Grab(HWND hwnd, const std::string& pngFile) override {
    bool ok = false;
    gui_->Call([&] { ok = mirror_ && mirror_->Grab(hwnd, pngFile); });
    return ok;
  }

  std::optional<Image> GrabImage(HWND hwnd) override {
    std::optional<Image> image;
    gui_->Call([&] {
      if (mirror_) image = mirror_->GrabImage(hwnd);
    });
    return image;
  }

  void Flush() override {
    // An empty task: returns once the GUI thread has run it.
    gui_->Call([] {});
  }

 private:
  std::unique_ptr<GuiThread> gui_;
  std::unique_ptr<WidgetMirror> mirror_;  // used on the GUI thread only
  std::unique_ptr<qt::QuestionDialogs> questions_;  // the same
  bool trayAvailable_ = false;
  std::mutex metricsLock_;
  std::map<std::tuple<std::string, int32_t, int32_t, bool>, FontMetrics> metrics_;
};

}  // namespace

std::unique_ptr<Presenter> MakeQtPresenter() {
  auto p = std::make_unique<QtPresenter>();
  if (!p->Start()) return nullptr;
  return p;
}

}  // namespace zq::ui::detail
