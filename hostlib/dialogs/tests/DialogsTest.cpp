// The error dialog, the message dialog and the text box, answered through the window model's
// input calls from another thread while they run modal on the test's thread.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "DialogAnswers.h"
#include "hostlib/Dialogs.h"
#include "hostlib/FileModes.h"
#include "hostlib/Wrappers.h"
#include "zqtest/ScratchFolder.h"
#include "zqplatform/errortext.h"
#include "zqplatform/uiinput.h"
#include "zqruntime/threads.h"
#include "zqruntime/window.h"

namespace {

using orvid::test::AnswerWhenShown;
using orvid::test::ChildWithText;
using orvid::test::ShownButtons;
using orvid::test::TextOf;
using zq::ui::Kind;
using Strings = std::vector<std::string>;

// One row per button set: answers[i] is what pressing buttons[i] must return.
struct SetCase {
  int32_t set;
  Strings buttons;  // left to right
  std::vector<uint8_t> answers;
};

// Presses the dialog's button of that text through the question seam.
void Answer(HWND d, std::string_view button) {
  // Looks the button up by its visible text and answers with its control id; when no button has
  // that text, ASSERT_TRUE leaves Answer without answering.
  auto s = zq::ui::Snapshot(ChildWithText(d, Kind::Button, button));
  ASSERT_TRUE(s) << button;
  zq::ui::input::AnswerQuestion(zq::ui::Answer::Pressed(s->id));
}

// Shows the dialog once per button of the set and presses that button.
template <typename Show>
void ExpectButtonSet(const SetCase& c, const char* title, Show show) {
  for (std::size_t i = 0; i < c.buttons.size(); ++i) {
    Strings shown;
    // shown is written on the answerer's thread and read only after get() has waited for it.
    auto answerer = AnswerWhenShown(title, [&](HWND d) {
      shown = ShownButtons(d);
      Answer(d, c.buttons[i]);
    });
    // show runs the dialog modally on this thread while the answerer presses buttons[i].
    EXPECT_EQ(show(c.set), c.answers[i]) << "set " << c.set << " " << c.buttons[i];
    answerer.get();
    EXPECT_EQ(shown, c.buttons) << "set " << c.set;
  }
}

TEST(ErrorDialog, EachButtonSetShowsItsButtonsAndAnswersTheirCodes) {
  // Set 9 puts Ignore left of Retry, so its answers run 5, 4; set 99 shows OK alone and answers 1.
  const SetCase cases[] = {
      {1, {"&Cancel"}, {2}},
      {2, {"&OK", "&Cancel"}, {1, 2}},
      {3, {"&Skip"}, {6}},
      {4, {"&Abort", "&Retry", "&Ignore"}, {3, 4, 5}},
      {5, {"&Abort", "&Retry"}, {3, 4}},
      {6, {"&Abort", "&Ignore"}, {3, 5}},
      {7, {"&Abort"}, {3}},
      {8, {"&Yes", "&No"}, {7, 8}},
      {9, {"&Ignore", "&Retry"}, {5, 4}},
      {10, {"&Cancel", "&Ignore", "Ignore &All"}, {2, 5, 9}},
      {99, {"&OK"}, {1}},
  };
  for (const SetCase& c : cases) {
    ExpectButtonSet(c, "Error", [](int32_t set) {
      return ERRORMSG("Unable to write", "WRITEFILE", "D:\\x.txt", -5, static_cast<uint8_t>(set), 0, 0);
    });
  }
}

TEST(MessageDialog, EachButtonSetShowsItsButtonsAndAnswersTheirCodes) {
  // The same as the error dialog's table, except that set 8 shows "&Ja" and "&Nee" and set 10
  // shows only OK.
  const SetCase cases[] = {
      {1, {"&Cancel"}, {2}},
      {2, {"&OK", "&Cancel"}, {1, 2}},
      {3, {"&Skip"}, {6}},
      {4, {"&Abort", "&Retry", "&Ignore"}, {3, 4, 5}},
      {5, {"&Abort", "&Retry"}, {3, 4}},
      {6, {"&Abort", "&Ignore"}, {3, 5}},
      {7, {"&Abort"}, {3}},
      {8, {"&Ja", "&Nee"}, {7, 8}},
      {9, {"&Ignore", "&Retry"}, {5, 4}},
      {10, {"&OK"}, {1}},
      {99, {"&OK"}, {1}},
  };
  for (const SetCase& c : cases) {
    ExpectButtonSet(c, "Message", [](int32_t set) { return MSGBOX("Export the list?", static_cast<int16_t>(set), 0, 0); });
  }
}

// A key pressed on the dialog's focused control, or on the dialog.
void PressOnFocus(HWND d, uint32_t vk) {
  HWND f = GetFocus();
  // Keys go to the focused control only when it is a direct child of this dialog; otherwise they
  // go to the dialog.
  zq::ui::input::KeyPress(f != 0 && GetParent(f) == d ? f : d, vk);
}

// The key pressed as soon as the dialog runs.
std::future<void> PressWhenShown(const char* title, uint32_t vk) {
  return AnswerWhenShown(title, [vk](HWND d) { PressOnFocus(d, vk); });
}

TEST(ErrorDialog, EnterPressesTheFirstButtonAndEscGivesThePresetAnswer) {
  struct Case {
    uint8_t set;
    uint32_t key;
    uint8_t answer;
  };
  // Enter gives 7 in set 8, Retry's 4 in set 4 and Ignore's 5 in set 10, so it is not always the
  // leftmost button; Esc gives 1 in set 2 and 2 in set 1.
  for (Case c : {Case{8, VK_RETURN, 7}, Case{2, VK_ESCAPE, 1}, Case{1, VK_ESCAPE, 2}, Case{4, VK_RETURN, 4},
                 Case{10, VK_RETURN, 5}}) {
    auto answerer = PressWhenShown("Error", c.key);
    EXPECT_EQ(ERRORMSG("m", "p", "d", 1, c.set, 0, 0), c.answer) << int(c.set) << " key " << c.key;
    answerer.get();
  }
}

TEST(Dialogs, AnswersQueuedAheadAreTakenAsTheUsersAndRecorded) {
  // Empties the record of asked questions, so the four below are all it holds.
  zq::ui::TakeAsked();
  zq::ui::input::AnswerQuestion(zq::ui::Answer::Pressed(8));  // the error dialog's Ignore All
  EXPECT_EQ(ERRORMSG("Cannot read", "SCANDIR", "D:\\Films", 5, 10, 0, 0), 9);
  zq::ui::input::AnswerQuestion(zq::ui::Answer::Cancelled());  // a close: the preset answer
  EXPECT_EQ(ERRORMSG("Cannot read", "SCANDIR", "", 5, 2, 0, 0), 1);
  zq::ui::input::AnswerQuestion(zq::ui::Answer::Pressed(5));  // the message dialog's "&Nee"
  EXPECT_EQ(MSGBOX("Overwrite?", 8, 0, 0), 8);
  zq::ui::input::AnswerQuestion(zq::ui::Answer::Cancelled());
  MBOX("Closed by a cancel", 0, 0, 0);
  auto asked = zq::ui::TakeAsked();
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[0].question.caption, "Error");
  EXPECT_EQ(asked[2].question.caption, "Message");
  // The record keeps the answer as it was given, Pressed(5), not the 8 that MSGBOX returned.
  EXPECT_EQ(asked[2].answer, zq::ui::Answer::Pressed(5));
}

TEST(MessageDialog, EscAnswersZeroInEverySetAndAltF4DoesNothing) {
  for (int16_t set : {0, 1, 2, 8, 10}) {
    auto answerer = AnswerWhenShown("Message", [](HWND d) {
      // VK_F1 + 3 is VK_F4, so Alt+F4 is sent first and must change nothing; Esc then answers 0 in
      // every set.
      zq::ui::input::KeyPress(d, VK_F1 + 3, zq::ui::input::kAlt);
      zq::ui::input::KeyPress(d, VK_ESCAPE);
    });
    EXPECT_EQ(MSGBOX("Text", set, 10000, 0), 0) << set;
    answerer.get();
  }
}

TEST(ErrorDialog, BlankFieldsAreHiddenAndLongTextsCut) {
  std::string message(130, 'm');
  bool procedureShown = true, labelShown = false, detailsShown = true;
  std::string shownMessage;
  auto answerer = AnswerWhenShown("Error", [&](HWND d) {
    // The results leave through the captured flags, which start opposite to what is expected, so
    // an answerer that never ran fails the checks.
    auto visible = [&](int32_t n) { return zq::ui::Snapshot(GetDlgItem(d, n))->visible; };
    procedureShown = visible(11);
    labelShown = visible(10);
    detailsShown = visible(18);
    shownMessage = TextOf(d, 14);
    Answer(d, "&OK");
  });
  // The 130 characters come back cut to 100; a procedure of three spaces counts as blank.
  EXPECT_EQ(ERRORMSG(message, "   ", "", 3, 99, 0, 0), 1);
  answerer.get();
  EXPECT_FALSE(procedureShown);
  EXPECT_TRUE(labelShown);
  EXPECT_FALSE(detailsShown);
  EXPECT_EQ(shownMessage, std::string(100, 'm'));
}

TEST(ErrorDialog, AFailedWriteShowsThePathAndTheSystemsReasonBesideItsCode) {
  zqtest::ScratchFolder folder("zqdlg");
  struct Case {
    std::string path;
    const char* reason;
  };
  const Case cases[] = {{(folder / "gone" / "x.txt").string(), "the folder is not there"},
                        {folder.path().string(), "access denied"}};
  for (const Case& c : cases) {
    FILEIO file;
    const int32_t code = file.WRITEFILE(c.path, "x", 1, 0, kReadWrite, kNoSharing, OPEN_ALWAYS, kNormalWriteThrough);
    ASSERT_LT(code, 0) << c.path;
    std::string details, shownCode;
    auto answerer = AnswerWhenShown("Error", [&](HWND d) {
      details = TextOf(d, 18);
      shownCode = TextOf(d, 16);
      Answer(d, "&OK");
    });
    // The details come from the file's last system error, so the dialog shows the path and the
    // reason joined by " - ".
    ERRORMSG("Error Writing", "Save", FailureDetails(c.path, static_cast<uint32_t>(file.GETLASTSYSTEMERROR())),
             static_cast<int16_t>(code), 99, 0, 0);
    answerer.get();
    EXPECT_EQ(details, c.path + " - " + c.reason);
    EXPECT_EQ(shownCode, std::to_string(code));
  }
  // With error 0 the details are the path alone.
  EXPECT_EQ(FailureDetails("D:\\x.txt", 0), "D:\\x.txt");
}

TEST(ErrorDialog, AFailedCopyNamesTheSideThatFailed) {
  zqtest::ScratchFolder folder("zqcopy");
  // The sources that cannot be copied are a missing file, a directory, a fifo and a symlink to
  // /dev/zero; the targets that cannot be written are a path taken by a folder with content and a
  // fifo.
  const std::filesystem::path picture = folder / "picture.jpg", fifo = folder / "fifo.jpg";
  std::ofstream(picture) << "picture";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", folder / "zero.jpg");
  std::filesystem::create_directories(folder / "Folder.jpg" / "inside");
  std::filesystem::create_directories(folder / "taken" / "folder.jpg" / "inside");
  ASSERT_EQ(mkfifo((folder / "piped.jpg").c_str(), 0644), 0);
  const struct {
    std::filesystem::path source, target;
    bool sourceFailed;
  } cases[] = {
      {folder / "gone.jpg", folder / "copy1.jpg", true},
      {folder / "Folder.jpg", folder / "copy2.jpg", true},
      {fifo, folder / "copy3.jpg", true},
      {folder / "zero.jpg", folder / "copy4.jpg", true},
      {picture, folder / "taken" / "folder.jpg", false},
      {picture, folder / "piped.jpg", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source.filename().string() + " to " + c.target.filename().string());
    FILEIO file;
    // Each copy must fail, and the error is read from the same FILEIO right after.
    ASSERT_NE(file.COPY(c.source.string(), c.target.string(), 0), 0);
    const uint32_t error = static_cast<uint32_t>(file.GETLASTSYSTEMERROR());
    EXPECT_EQ(CopyFailureDetails(c.source.string(), c.target.string(), error),
              (c.sourceFailed ? c.source : c.target).string() + " - " + zq::ErrorReason(error));
  }
}

TEST(ErrorDialog, SetZeroCountsDownAndAnswersZeroAfterItsTime) {
  std::string first;
  auto answerer = AnswerWhenShown("Error", [&](HWND d) {
    // Read on the first look: the countdown starts at 2000 because a zero time falls back to it.
    first = TextOf(d, 17);
    EXPECT_EQ(ShownButtons(d), Strings{});
    EXPECT_TRUE(zq::ui::Snapshot(GetDlgItem(d, 17))->visible);
  });
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(ERRORMSG("Wait", "", "", 0, 0, 0, 0), 0);
  auto took = std::chrono::steady_clock::now() - started;
  answerer.get();
  EXPECT_EQ(first, "2000");
  EXPECT_GE(took, std::chrono::milliseconds(2000));
  EXPECT_LT(took, std::chrono::milliseconds(4000));
}

TEST(MessageDialog, SetZeroShowsTheMillisecondsLeft) {
  std::string seen;
  auto answerer = AnswerWhenShown("Message", [&](HWND d) {
    // Read once the box has counted down a while (or has closed).
    orvid::test::WaitFor([&] {
      // Polls until the number shown is from 1 to 799, which shows it counted down from 1000, or
      // until the box has gone.
      seen = TextOf(d, 10);
      const int shown = std::atoi(seen.c_str());
      return !IsWindow(d) || (shown > 0 && shown < 800);
    });
  });
  EXPECT_EQ(MSGBOX("Soon", 0, 1000, 0), 0);
  answerer.get();
  const int left = std::atoi(seen.c_str());
  EXPECT_GT(left, 0) << seen;
  EXPECT_LT(left, 800);
}

// The box's lines as its text shows them, and its text control's height in dialog units.
struct Box {
  std::string text;
  int32_t height = 0;
  std::string status;
  bool statusAtBottom = false;
  zq::ui::Align align = zq::ui::Align::Left;
};

Box ShowBox(std::string_view text, uint8_t alignment) {
  Box box;
  auto answerer = AnswerWhenShown("Message", [&](HWND d) {
    auto s = zq::ui::Snapshot(GetDlgItem(d, 1));
    box.text = s->text;
    box.align = s->align;
    RECT nine = zq::ui::DialogUnitsToPixels(zq::ui::Font{"Arial", 14}, RECT{0, 0, 0, 9});
    // Rounds the pixel height to whole 9-unit lines: with nine.bottom = 15 px, a 44 px control
    // gives (44 + 7) / 15 = 3, so a height of 27.
    box.height = (s->rect.bottom - s->rect.top + nine.bottom / 2) / nine.bottom * 9;
    box.status = TextOf(d, 0x7FFF);
    auto bar = zq::ui::Snapshot(GetDlgItem(d, 0x7FFF));
    auto window = zq::ui::Snapshot(d);
    // The bar's bottom is compared with the window's height, so its rect is taken relative to the
    // window.
    box.statusAtBottom = bar && bar->rect.bottom == window->rect.bottom - window->rect.top;
    zq::ui::input::KeyPress(d, VK_ESCAPE);
  });
  MBOX(text, 0, alignment, 0);
  answerer.get();
  return box;
}

TEST(TextBox, LinesAreNormalisedAndTheBoxTakesTheirHeight) {
  struct Case {
    const char* text;
    const char* shown;
    int32_t lines;
  };
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += "line\r\n";
  // Lone \r or \n become \r\n and trailing spaces go; "Done." gains a leading break, short texts
  // take 3 lines of height, and twenty lines take 15.
  const Case cases[] = {
      {"Done.", "\r\nDone.", 3},
      {"One\rTwo\nThree\r\nFour  ", "One\r\nTwo\r\nThree\r\nFour", 4},
      {"A\r\n\r\nB", "A\r\n\r\nB", 3},
      {"\nSecond", "\r\nSecond", 3},
      {twenty.c_str(), nullptr, 15},
  };
  for (const Case& c : cases) {
    Box box = ShowBox(c.text, 1);
    if (c.shown) {
      EXPECT_EQ(box.text, c.shown) << c.text;
    }
    EXPECT_EQ(box.height, 9 * c.lines) << c.text;
    EXPECT_EQ(box.status, "Esc is Einde");
    EXPECT_TRUE(box.statusAtBottom) << c.text;
  }
  // Alignment 0 centres, 2 aligns right and 7 gives left.
  EXPECT_EQ(ShowBox("x", 0).align, zq::ui::Align::Center);
  EXPECT_EQ(ShowBox("x", 2).align, zq::ui::Align::Right);
  EXPECT_EQ(ShowBox("x", 7).align, zq::ui::Align::Left);
}

TEST(TextBox, TheTextFollowsTheBoxWhenTheUserSizesIt) {
  int32_t grownBy = 0, expected = 0;
  auto answerer = AnswerWhenShown("Message", [&](HWND d) {
    RECT r{};
    GetWindowRect(d, &r);
    HWND text = GetDlgItem(d, 1);
    RECT before = zq::ui::Snapshot(text)->rect;
    expected = 120;
    // Grows the window by 120 px to the right and downward; the text control must follow in both
    // directions by about that much.
    zq::ui::input::MovedTo(d, RECT{r.left, r.top, r.right + expected, r.bottom + expected});
    orvid::test::WaitFor([&] {
      grownBy = zq::ui::Snapshot(text)->rect.right - before.right;
      return grownBy != 0;
    });
    EXPECT_NEAR(zq::ui::Snapshot(text)->rect.bottom - before.bottom, expected, 4);
    zq::ui::input::KeyPress(d, VK_ESCAPE);
  });
  MBOX("Three\r\nshort\r\nlines", 0, 0, 0);
  answerer.get();
  EXPECT_NEAR(grownBy, expected, 4);  // to the nearest dialog unit
}

TEST(TextBox, ClosesOnProgramEvent0x400AndAfterItsTimeOut) {
  uint32_t thread = zq::rt::CurrentThread();
  // Posting kUserEvent to the test's thread closes the box without a key.
  auto answerer = AnswerWhenShown("Message", [thread](HWND) { zq::rt::Post(zq::rt::kUserEvent, 0, thread); });
  MBOX("Working", 0, 0, 0);
  answerer.get();

  auto started = std::chrono::steady_clock::now();
  // The 300 argument lets the box close on its own; the bounds check that it waited about that
  // long.
  MBOX("Gone soon", 300, 0, 0);
  auto took = std::chrono::steady_clock::now() - started;
  EXPECT_GE(took, std::chrono::milliseconds(300));
  EXPECT_LT(took, std::chrono::milliseconds(2000));
}

// The main window's thread waits while a worker shows a dialog with the main window as owner.
struct WorkerDialog {
  // The fields are static because StartThread takes a plain function, which cannot capture the
  // test's locals.
  static inline std::atomic<HWND> owner{0};
  static inline std::atomic<int> answer{-1};
  // The owner handle goes in the last argument, which is what centres the dialog over the main
  // window.
  static void Run(std::string_view) { answer = ERRORMSG("From the worker", "SCANDIR", "", 0, 2, 0, owner); }
};

zq::rt::WindowDef MainWindow() {
  return *zq::rt::ParseWindowDefinition("window \"Orvid\" pos 40,30 size 500,300\n1 button \"Go\" at 4,4,40,14\n").window;
}

TEST(ErrorDialog, AWorkerThreadsDialogIsCentredOverTheMainWindow) {
  zq::rt::Window main(MainWindow());
  ASSERT_TRUE(main.Open());
  WorkerDialog::owner = main.Handle();
  // Reset on each run, since the statics outlive the test.
  WorkerDialog::answer = -1;
  uint32_t worker = zq::rt::StartThread(&WorkerDialog::Run);
  ASSERT_NE(worker, 0u);
  // Waits only for the Error window on the worker's thread.
  HWND dialog = orvid::test::WaitForWindow("Error", worker);
  ASSERT_NE(dialog, 0u);
  RECT m{}, d{};
  ASSERT_TRUE(GetWindowRect(main.Handle(), &m));
  ASSERT_TRUE(GetWindowRect(dialog, &d));
  // The centres are compared within 1 px, since integer halving may round differently.
  EXPECT_NEAR((d.left + d.right) / 2, (m.left + m.right) / 2, 1) << m.left << "," << m.top << "," << m.right << "," << m.bottom << " " << d.left << "," << d.top << "," << d.right << "," << d.bottom;
  EXPECT_NEAR((d.top + d.bottom) / 2, (m.top + m.bottom) / 2, 1);
  Answer(dialog, "&Cancel");
  // The worker's ERRORMSG returns on another thread; answer stays -1 until then.
  orvid::test::WaitFor([] { return WorkerDialog::answer >= 0; });
  EXPECT_EQ(WorkerDialog::answer, 2);
  main.Close();
}

struct ClosingWorker {
  static inline std::atomic<int> error{-1};
  static inline std::atomic<int> message{-1};
  // Set once MBOX returns, after the two earlier dialogs.
  static inline std::atomic<bool> box{false};
  static void Run(std::string_view) {
    error = ERRORMSG("Pending", "", "", 0, 4, 0, 0);
    message = MSGBOX("Pending", 2, 0, 0);
    MBOX("Pending", 0, 0, 0);
    box = true;
  }
};

TEST(Dialogs, ProgramCloseClosesAWorkersDialogsAsCancelled) {
  ClosingWorker::error = -1;
  ClosingWorker::message = -1;
  ClosingWorker::box = false;
  std::atomic<uint8_t> closing{0};
  // Registered on the test's thread, so only the worker's dialogs are cancelled.
  SetDialogsClosingFlag(&closing);
  uint32_t worker = zq::rt::StartThread(&ClosingWorker::Run);
  ASSERT_NE(orvid::test::WaitForWindow("Error", worker), 0u);
  // Turning the flag on cancels the error dialog (2) and the message dialog (0) in turn, and the
  // text box returns too.
  closing = 1;
  orvid::test::WaitFor([] { return ClosingWorker::box.load(); });
  EXPECT_TRUE(ClosingWorker::box);
  EXPECT_EQ(ClosingWorker::error, 2);
  EXPECT_EQ(ClosingWorker::message, 0);
  // The thread that set the flag keeps its dialogs.
  auto answerer = AnswerWhenShown("Message", [](HWND d) { PressOnFocus(d, VK_RETURN); }, zq::rt::CurrentThread());
  // The exempt thread's own dialog still waits for Enter and answers 1.
  EXPECT_EQ(MSGBOX("Still asks", 2, 0, 0), 1);
  answerer.get();
  // Unregisters before closing goes out of scope, so no pointer to it outlives the test.
  SetDialogsClosingFlag(nullptr);
}

// Rendered offscreen in a state of use; the grab has the dialog's size and its background.
void ExpectGrab(HWND d, const char* name, COLORREF back) {
  std::string png = orvid::test::Grab(d, name);
  ASSERT_FALSE(png.empty());
  EXPECT_GT(std::filesystem::file_size(png), 0u);
  // The image may differ from the window's size by 8 px; the colour is sampled one pixel in at
  // mid-height, with the top byte masked off.
  auto image = zq::ui::GrabImage(d);
  ASSERT_TRUE(image);
  RECT r{};
  GetWindowRect(d, &r);
  EXPECT_NEAR(image->width, r.right - r.left, 8);
  EXPECT_NEAR(image->height, r.bottom - r.top, 8);
  EXPECT_EQ(image->At(1, image->height / 2) & 0xFFFFFF, back) << name;
}

TEST(Dialogs, RenderedOffscreenInUse) {
  if (zq::ui::PresenterName() != "qt") GTEST_SKIP() << "grabs need the Qt presenter";
  std::string path = "D:\\Films\\Science Fiction\\The Long Journey Home (Director's Cut, Remastered 2019)\\"
                     "Covers\\The Long Journey Home - Front Cover (Large).jpg";
  bool detailsWrap = false;
  auto answerer = AnswerWhenShown("Error", [&](HWND d) {
    // The long path's details field must be multi-line.
    detailsWrap = zq::ui::Snapshot(GetDlgItem(d, 18))->multiLine;
    ExpectGrab(d, "ErrorDialog-long-path", 0x93FFFF);
    PressOnFocus(d, VK_RETURN);
  });
  // Enter in set 10 answers 5, Ignore.
  EXPECT_EQ(ERRORMSG("Unable to convert the cover", "CONVERTPIC", path, -3, 10, 0, 0), 5);
  answerer.get();
  EXPECT_TRUE(detailsWrap);

  answerer = AnswerWhenShown("Message", [&](HWND d) {
    ExpectGrab(d, "MessageDialog", 0xFBFAF4);
    PressOnFocus(d, VK_RETURN);
  });
  // Enter in set 8 answers 7.
  EXPECT_EQ(MSGBOX("The CSV file was written.", 8, 0, 0), 7);
  answerer.get();

  answerer = AnswerWhenShown("Message", [&](HWND d) {
    ExpectGrab(d, "TextBox", 0xFFC2BF);
    zq::ui::input::KeyPress(d, VK_ESCAPE);
  });
  MBOX("The scan has finished.\r\n1,024 folders\r\n12 new films\r\n3 errors", 0, 0, 0);
  answerer.get();
}

}  // namespace
