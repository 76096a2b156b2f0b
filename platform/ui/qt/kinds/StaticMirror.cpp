// Kinds that show the model and take no input of their own: plain child windows, texts,
// images, group boxes, panels, lines and regions.
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <optional>
#include <string>

#include "../KeysAndText.h"
#include "../MirrorLook.h"
#include "KindMirror.h"
#include "SetIfDifferent.h"
#include "zqplatform/files.h"

namespace zq::ui::qt {

namespace {

template <int Style>
QWidget* MakeFrame(QWidget* parent, const WindowState&) {
  auto* f = new QFrame(parent);
  f->setFrameStyle(Style);
  return f;
}

QWidget* MakeLabel(QWidget* parent, const WindowState&) { return new QLabel(parent); }

void ApplyText(QWidget* w, const WindowState& s) {
  auto* l = static_cast<QLabel*>(w);
  SetIfDifferent(l, FromAnsi(s.text));
  l->setAlignment(AlignOf(s.align) | Qt::AlignVCenter);
}

// A picture file larger than this is not shown.
constexpr uint64_t kLargestPictureFile = 64u << 20;

// The picture of a file (an ANSI path, as every path of the model), read through the file
// layer: a regular file only, so that a device or FIFO at the name is never opened.
QPixmap PictureOfFile(const std::string& file) {
  QPixmap picture;
  if (const std::optional<std::string> bytes = zq::fs::ReadRegularFile(file.c_str(), kLargestPictureFile))
    picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<uint>(bytes->size()));
  return picture;
}

// A decoded picture was fitted by the library that made it: shown as it is, centred. A picture
// file is stretched over the control; one that cannot be read or decoded shows nothing.
void ApplyImage(QWidget* w, const WindowState& s) {
  auto* l = static_cast<QLabel*>(w);
  if (const Picture* picture = s.picture.get()) {
    const QImage image(picture->bgra.get(), picture->width, picture->height, picture->width * 4,
                       QImage::Format_ARGB32);
    l->setScaledContents(false);
    l->setAlignment(Qt::AlignCenter);
    l->setPixmap(QPixmap::fromImage(image));
    return;
  }
  l->setPixmap(s.imageFile.empty() ? QPixmap() : PictureOfFile(s.imageFile));
  l->setScaledContents(true);
}

}  // namespace

const KindMirror kChildWindowMirror{.make = [](QWidget* parent, const WindowState&) { return new QWidget(parent); }};
const KindMirror kTextMirror{.make = MakeLabel, .apply = ApplyText};
const KindMirror kImageMirror{.make = MakeLabel, .apply = ApplyImage};
const KindMirror kGroupMirror{
    .make = [](QWidget* parent, const WindowState&) -> QWidget* { return new QGroupBox(parent); },
    .apply = [](QWidget* w, const WindowState& s) { static_cast<QGroupBox*>(w)->setTitle(FromAnsi(s.text)); }};
const KindMirror kPanelMirror{.make = MakeFrame<QFrame::Panel | QFrame::Raised>};
const KindMirror kLineMirror{.make = MakeFrame<QFrame::HLine | QFrame::Sunken>};
const KindMirror kRegionMirror{.make = MakeFrame<QFrame::Box | QFrame::Plain>};

}  // namespace zq::ui::qt
