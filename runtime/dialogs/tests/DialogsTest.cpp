/*
 * Tests the runtime's standard dialogs by queueing an answer with AnswerQuestion before each call,
 * then reading back through Asked the single question that the dialog put. SetUp drains the
 * questions recorded before the test, so the count checked in Asked covers only this test.
 * TearDown forgets answers that were never used, so none carries over into the next test. The
 * cases cover the save dialog's appended extension, cancellation, paths the Windows view cannot
 * hold, folders ending in a separator, message boxes and help files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "zqplatform/files.h"
#include "zqplatform/uiinput.h"
#include "zqruntime/dialogs.h"
#include "zqtest/ScratchFolder.h"

namespace zq::rt {
namespace {

using zq::ui::Answer;
using zq::ui::QuestionKind;

// Every dialog here is answered through the question seam, ahead of the question.
class StandardDialogs : public ::testing::Test {
 protected:
  void SetUp() override { zq::ui::TakeAsked(); }
  void TearDown() override { zq::ui::input::ForgetAnswers(); }
  // The one question asked since the last call.
  zq::ui::Question Asked() {
    auto asked = zq::ui::TakeAsked();
    EXPECT_EQ(asked.size(), 1u);
    // On a wrong count the last question is still returned, or a default one when none was asked,
    // so the field checks that follow fail rather than index an empty list.
    return asked.empty() ? zq::ui::Question{} : asked.back().question;
  }
};

TEST_F(StandardDialogs, FileDialogsAskWithTitleAndExtension) {
  struct Case {
    bool save;
    Answer answer;
    const char* result;
  };
  // A pressed button gives neither file dialog a path, so it reads as empty like a cancel. The
  // save dialog appends ".csv" only when the last name lacks it in any letter case, so the dot in
  // the folder "data.d" does not count.
  const Case cases[] = {
      {true, Answer::Chosen("C:\\data\\media"), "C:\\data\\media.csv"},
      {true, Answer::Chosen("C:\\data\\media.CSV"), "C:\\data\\media.CSV"},
      {true, Answer::Chosen("C:\\data.d\\media"), "C:\\data.d\\media.csv"},
      {true, Answer::Cancelled(), ""},
      {true, Answer::Pressed(IDOK), ""},
      {false, Answer::Chosen("C:\\data\\media"), "C:\\data\\media"},
      {false, Answer::Cancelled(), ""},
  };
  for (const Case& c : cases) {
    zq::ui::input::AnswerQuestion(c.answer);
    const ChosenPath got = c.save ? SaveFileDialog("Write CSV", ".csv") : OpenFileDialog("Read CSV", ".csv");
    EXPECT_EQ(got.path, c.result);
    // None of these Windows paths holds a name the view cannot address, so notHeld stays empty in
    // every case.
    EXPECT_EQ(got.notHeld, "");
    zq::ui::Question q = Asked();
    EXPECT_EQ(q.kind, c.save ? QuestionKind::Save : QuestionKind::Open);
    EXPECT_EQ(q.caption, c.save ? "Write CSV" : "Read CSV");
    EXPECT_EQ(q.extension, ".csv");
  }
}

TEST_F(StandardDialogs, AChosenPosixPathComesBackInTheWindowsViewOrAsItStandsWithTheNameThatViewCannotHold) {
  const zqtest::ScratchFolder scratch("zq-dialog");
  std::filesystem::create_directories(scratch / "weird");
  // Gives the view's reading of "weird\name.csv" a real file, so a replace prompt on it would
  // appear in Asked as a second question.
  std::ofstream(scratch / "weird" / "name.csv") << "the user's";
  const std::string folder = scratch.path().string(), view = zq::fs::ToWindowsPath(folder);
  struct Case {
    std::string chosen;
    std::string path;
    const char* notHeld;
  };
  // A plain folder comes back in the view with a trailing backslash. A backslash inside a name, or
  // a final blank, returns the path as chosen, with that name in notHeld.
  const Case folders[] = {
      {folder + "/weird", view + "\\weird\\", ""},
      {folder + "/pro\\g", folder + "/pro\\g", "pro\\g"},
      {folder + "/disk ", folder + "/disk ", "disk "},
  };
  for (const Case& c : folders) {
    zq::ui::input::AnswerQuestion(Answer::Chosen(c.chosen));
    const ChosenPath got = FolderDialog("Select Root");
    EXPECT_EQ(got.path, c.path) << c.chosen;
    EXPECT_EQ(got.notHeld, c.notHeld) << c.chosen;
    EXPECT_EQ(Asked().kind, QuestionKind::Folder);
  }
  // Nothing is asked about weird/name.csv, which the view of "weird\name.csv" would name.
  const Case files[] = {
      {folder + "/weird\\name.csv", folder + "/weird\\name.csv", "weird\\name.csv"},
      {folder + "/weird2\\new", folder + "/weird2\\new", "weird2\\new"},
      {folder + "/blank.csv ", folder + "/blank.csv ", "blank.csv "},
  };
  for (const Case& c : files) {
    // Each case runs through both file dialogs, with a fresh answer queued before every call.
    for (bool save : {true, false}) {
      zq::ui::input::AnswerQuestion(Answer::Chosen(c.chosen));
      const ChosenPath got = save ? SaveFileDialog("Write CSV", ".csv") : OpenFileDialog("Read CSV", ".csv");
      EXPECT_EQ(got.path, c.path) << c.chosen;
      EXPECT_EQ(got.notHeld, c.notHeld) << c.chosen;
      EXPECT_EQ(Asked().kind, save ? QuestionKind::Save : QuestionKind::Open) << "one question, the dialog's";
    }
  }
}

TEST_F(StandardDialogs, TheFolderDialogAnswersAFolderPath) {
  const zqtest::ScratchFolder scratch("zq-dialog");
  zq::ui::input::AnswerQuestion(Answer::Chosen("D:\\Films\\Alien"));
  // The second argument reaches the question as its start folder. A chosen folder gets a trailing
  // backslash, while a root such as "D:\" keeps its single one.
  EXPECT_EQ(FolderDialog("Select Root", scratch.path().string()).path, "D:\\Films\\Alien\\");
  zq::ui::Question q = Asked();
  EXPECT_EQ(q.kind, QuestionKind::Folder);
  EXPECT_EQ(q.folder, scratch.path().string());
  zq::ui::input::AnswerQuestion(Answer::Chosen("D:\\"));
  EXPECT_EQ(FolderDialog("Select Root").path, "D:\\");
  zq::ui::input::AnswerQuestion(Answer::Cancelled());
  EXPECT_EQ(FolderDialog("Select Root").path, "");
}

TEST_F(StandardDialogs, MessageBoxAndHelpFile) {
  zq::ui::input::AnswerQuestion(Answer::Pressed(IDOK));
  // With no caption or type given, the question carries an empty caption.
  EXPECT_EQ(Message("Critical System Error Creating ZQImage Object."), IDOK);
  zq::ui::Question q = Asked();
  EXPECT_EQ(q.kind, QuestionKind::Message);
  EXPECT_EQ(q.text, "Critical System Error Creating ZQImage Object.");
  EXPECT_EQ(q.caption, "");
  zq::ui::input::AnswerQuestion(Answer::Pressed(IDNO));
  EXPECT_EQ(Message("Error Writing Queue - Errorcode = 5", "", MB_YESNO), IDNO);
  EXPECT_EQ(Asked().type, MB_YESNO);

  const zqtest::ScratchFolder scratch("zq-help");
  const auto& folder = scratch.path();
  // The question carries the file's text unchanged, CR LF included, with the name as passed rather
  // than as stored for its caption.
  std::ofstream(folder / "Orvid.HLP") << "F2 - Explorer\r\n";
  zq::ui::input::AnswerQuestion(Answer::Pressed(IDOK));
  EXPECT_TRUE(ShowHelp((folder / "orvid.hlp").string()));  // names match case-blind
  q = Asked();
  EXPECT_EQ(q.text, "F2 - Explorer\r\n");
  EXPECT_EQ(q.caption, "orvid.hlp");
  EXPECT_FALSE(ShowHelp((folder / "missing.hlp").string()));
  EXPECT_FALSE(ShowHelp(""));
  // A missing or empty help name returns false without asking, so no question is recorded.
  EXPECT_TRUE(zq::ui::TakeAsked().empty());
}

}  // namespace
}  // namespace zq::rt
