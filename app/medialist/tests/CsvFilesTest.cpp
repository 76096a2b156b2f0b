// The CSV file is written where the user pointed and read as it stands: the question whether to
// replace a file is asked of the file that will be written, a name the file layer cannot hold
// exactly is refused, a link at the name is replaced as a link, a write killed at its first new
// byte leaves the old file whole, a file the user may not write is left as it was, a
// read-only file is read and left as it was, and a device, FIFO or socket is not read.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "DialogAnswers.h"
#include "MediaListFixture.h"
#include "zqtest/KilledAtFirstNewByte.h"
#include "zqtest/LinksAtAName.h"
#include "zqtest/NotAFile.h"
#include "zqtest/OrdinaryUser.h"
#include "zqtest/ScratchFolder.h"
#include "zqtest/TreeContents.h"

namespace {

using namespace medialist_test;
namespace fs = std::filesystem;
using orvid::test::DialogWatcher;
using zq::ui::Answer;

class CsvFiles : public MediaListFixture {};

std::string ReplaceQuestion(const std::string& name) {
  return name + " already exists.\r\nDo you want to replace it?";
}

// The texts of the message boxes asked since the last call.
std::vector<std::string> MessagesAsked() {
  std::vector<std::string> texts;
  for (const zq::ui::Asked& a : zq::ui::TakeAsked())
    if (a.question.kind == zq::ui::QuestionKind::Message) texts.push_back(a.question.text);
  return texts;
}

TEST_F(CsvFiles, TheReplaceQuestionNamesTheFileToBeWrittenAndANameNotHeldIsRefused) {
  struct Case {
    std::string answered;
    const char* askedAbout;  // the file the question whether to replace names; none: not asked
    const char* fault;       // the refusal's details; none: not refused
    std::string result;
  };
  // The file dialog gives a POSIX path; "weird\\name.csv" in its view would be weird/name.csv.
  const std::string typed = scratch_.path().string() + "/";
  const Case cases[] = {
      {"W:\\plain", "W:\\plain.csv", nullptr, ""},
      {"W:\\report.txt", "W:\\report.txt.csv", nullptr, ""},
      {"W:\\blank.csv ", nullptr, "\"blank.csv \" ends in a blank", "W:\\blank.csv "},
      {"W:\\dot.csv.", nullptr, "\"dot.csv.\" ends in a dot", "W:\\dot.csv."},
      {typed + "blank.csv ", nullptr, "\"blank.csv \" ends in a blank", typed + "blank.csv "},
      {typed + "weird\\name.csv", nullptr, "\"weird\\name.csv\" holds a character Windows forbids in a name",
       typed + "weird\\name.csv"},
      {typed + "weird2\\new.csv", nullptr, "\"weird2\\new.csv\" holds a character Windows forbids in a name",
       typed + "weird2\\new.csv"},
  };
  AddMedium("T:\\Films\\Alien", "Alien", "Alien.mkv", 3, 1500);
  fs::create_directory(scratch_ / "weird");
  for (const char* name : {"plain.csv", "report.txt", "report.txt.csv", "blank.csv", "dot.csv", "weird/name.csv"})
    WriteBytes(scratch_ / name, std::string("the user's own ") + name + "\r\n");
  fs::create_directory(scratch_ / "weird2");
  const auto before = zqtest::Tree(scratch_.path());

  for (const Case& c : cases) {
    SCOPED_TRACE(c.answered);
    zq::ui::TakeAsked();
    zq::ui::input::AnswerQuestion(Answer::Chosen(c.answered));
    if (c.askedAbout) {
      zq::ui::input::AnswerQuestion(Answer::Pressed(IDNO));
      zq::ui::input::AnswerQuestion(Answer::Cancelled());  // the dialog, asked again
    }
    DialogWatcher watcher;
    EXPECT_EQ(MFEXPORT(), c.result);
    zq::ui::input::ForgetAnswers();
    EXPECT_EQ(MessagesAsked(), c.askedAbout ? std::vector<std::string>{ReplaceQuestion(c.askedAbout)}
                                            : std::vector<std::string>{});
    std::vector<std::string> faults;
    for (const orvid::test::ErrorSeen& e : watcher.Seen()) faults.push_back(e.message + " " + e.details);
    EXPECT_EQ(faults, c.fault ? std::vector<std::string>{std::string("Error Writing CSV. ") + c.fault}
                              : std::vector<std::string>{});
    EXPECT_EQ(zqtest::Tree(scratch_.path()), before);
  }

  // Confirmed, the file named is replaced, keeping its permission bits.
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(scratch_ / "plain.csv", mode);
  EXPECT_EQ(Export("W:\\plain", true), "W:\\plain.csv");
  EXPECT_EQ(MessagesAsked(), std::vector<std::string>{ReplaceQuestion("W:\\plain.csv")});
  EXPECT_EQ(zqtest::FileBytes(scratch_ / "plain.csv").substr(0, 5), "Path;");
  EXPECT_EQ(fs::status(scratch_ / "plain.csv").permissions(), mode);
  for (const char* name : {"report.txt", "report.txt.csv", "blank.csv", "dot.csv"})
    EXPECT_EQ(zqtest::Tree(scratch_.path())[name], before.at(name)) << name;
}

TEST_F(CsvFiles, AWriteKilledAtItsFirstNewByteLeavesTheOldFileWhole) {
  for (int n = 0; n < 40000; ++n) {
    const std::string film = "Film Number " + std::to_string(n);
    AddMedium("T:\\Films\\" + film, film, film + ".mkv", 3, 1000000.0 + n);
  }
  // The user's own sheet at the name, of several megabytes too, and begun otherwise than the list.
  std::string old = "Title;Year\r\n";
  while (old.size() < (3u << 20)) old += "A film the user keeps a note of;1979\r\n";
  WriteBytes(scratch_ / "films.csv", old);

  EXPECT_TRUE(zqtest::KilledAtFirstNewByte([] {
    zq::ui::input::AnswerQuestion(Answer::Chosen("W:\\films.csv"));
    zq::ui::input::AnswerQuestion(Answer::Pressed(IDYES));
    MFEXPORT();
  }));
  // Compared without printing megabytes.
  const std::string after = zqtest::FileBytes(scratch_ / "films.csv");
  EXPECT_TRUE(after == old) << "the old file changed: " << after.size() << " bytes, from byte "
                            << std::mismatch(after.begin(), after.end(), old.begin(), old.end()).first - after.begin();

  // Not killed, the write puts the whole list in its place.
  const std::vector<zq::rt::Record> list = Records();
  EXPECT_EQ(Export("W:\\films.csv", true), "W:\\films.csv");
  EXPECT_GT(fs::file_size(scratch_ / "films.csv"), 2u << 20);
  MFQ.Free();
  Import("W:\\films.csv");
  const std::vector<zq::rt::Record> read = Records();
  EXPECT_TRUE(std::equal(read.begin(), read.end(), list.begin(), list.end(),
                         [](const zq::rt::Record& a, const zq::rt::Record& b) { return a.Bytes() == b.Bytes(); }))
      << read.size() << " records read of " << list.size();
}

TEST_F(CsvFiles, AReadOnlyFileIsReadAndLeftAsItWas) {
  AddMedium("T:\\Films\\Alien", "Alien", "Alien.mkv", 3, 1500);
  AddMedium("T:\\Music\\Abba", "Abba", "Waterloo.mp3", 4, 4000);
  const std::vector<zq::rt::Record> written = Records();
  Export("W:\\kept.csv");
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(scratch_ / "kept.csv", readOnly);
  const auto before = zqtest::Tree(scratch_.path());
  MFQ.Free();

  DialogWatcher watcher;
  EXPECT_EQ(Import("W:\\kept.csv"), "W:\\kept.csv");
  EXPECT_EQ(watcher.Errors(), std::vector<std::string>{});
  ExpectSameRecords(written);
  EXPECT_EQ(zqtest::Tree(scratch_.path()), before);
  EXPECT_EQ(fs::status(scratch_ / "kept.csv").permissions(), readOnly);
}

TEST_F(CsvFiles, AFileOfAnotherOwnerThatTheUserMayNotWriteIsNotReplacedInTheUsersOwnFolder) {
  constexpr uid_t kNobody = 65534;
  AddMedium("T:\\Films\\Alien", "Alien", "Alien.mkv", 3, 1500);
  fs::permissions(scratch_.path(), fs::perms::others_exec, fs::perm_options::add);
  WriteBytes(scratch_ / "probe", "");
  fs::permissions(scratch_ / "probe", fs::perms::none);
  fs::create_directory(scratch_ / "mine");
  ASSERT_EQ(chown((scratch_ / "mine").c_str(), kNobody, kNobody), 0);
  const std::string roots = "root's own sheet\r\n";
  WriteBytes(scratch_ / "mine" / "roots.csv", roots);
  fs::permissions(scratch_ / "mine" / "roots.csv", static_cast<fs::perms>(0644));
  // A list written first starts the windows while the rights are root's: the toolkit refuses to
  // start under another effective user.
  {
    DialogWatcher notices;
    zq::ui::input::AnswerQuestion(Answer::Chosen("W:\\first.csv"));
    EXPECT_EQ(MFEXPORT(), "W:\\first.csv");
    zq::ui::input::ForgetAnswers();
  }
  const auto before = zqtest::Tree(scratch_ / "mine");
  {
    const zqtest::OrdinaryUser user(scratch_ / "probe");
    if (!user.Refused().empty()) GTEST_SKIP() << "needs a user without root's rights: " << user.Refused();
    zq::ui::input::AnswerQuestion(Answer::Chosen("W:\\mine\\roots.csv"));
    zq::ui::input::AnswerQuestion(Answer::Pressed(IDYES));
    DialogWatcher watcher;
    EXPECT_EQ(MFEXPORT(), "W:\\mine\\roots.csv");
    zq::ui::input::ForgetAnswers();
    EXPECT_EQ(watcher.Errors(), std::vector<std::string>{"Error Writing CSV."});
    ASSERT_EQ(watcher.Seen().size(), 1u);
    EXPECT_EQ(watcher.Seen()[0].details, "W:\\mine\\roots.csv - access denied");
  }
  EXPECT_EQ(zqtest::Tree(scratch_ / "mine"), before);
  struct stat st {};
  ASSERT_EQ(stat((scratch_ / "mine" / "roots.csv").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
}

TEST_F(CsvFiles, ReadingANameNotHeldIsRefusedAndTheListKept) {
  AddMedium("T:\\Films\\Alien", "Alien", "Alien.mkv", 3, 1500);
  Export("W:\\list.csv");
  fs::create_directory(scratch_ / "weird");
  Export("W:\\weird\\name.csv");
  MFQ.Free();
  AddMedium("T:\\Music\\Abba", "Abba", "Waterloo.mp3", 4, 4000);
  const std::vector<zq::rt::Record> kept = Records();

  // The file dialog gives a POSIX path; "weird\\name.csv" in its view would be weird/name.csv.
  const std::string weird = scratch_.path().string() + "/weird\\name.csv";
  const std::pair<std::string, std::string> cases[] = {
      {"W:\\list.csv ", "\"list.csv \" ends in a blank"},
      {weird, "\"weird\\name.csv\" holds a character Windows forbids in a name"},
  };
  for (const auto& [name, details] : cases) {
    DialogWatcher watcher;
    EXPECT_EQ(Import(name), name);
    ASSERT_EQ(watcher.Seen().size(), 1u);
    EXPECT_EQ(watcher.Seen()[0].message, "Error Reading CSV.");
    EXPECT_EQ(watcher.Seen()[0].details, details);
    EXPECT_EQ(watcher.Seen()[0].code, "123");
    ExpectSameRecords(kept);
  }
}

TEST_F(CsvFiles, ReadingADeviceFifoOrSocketIsRefusedAsNotARegularFileAndTheListKept) {
  using namespace std::chrono_literals;
  AddMedium("T:\\Films\\Alien", "Alien", "Alien.mkv", 3, 1500);
  const std::vector<zq::rt::Record> kept = Records();
  for (const zqtest::NotAFile kind : zqtest::kNotFiles) {
    SCOPED_TRACE(zqtest::NameOf(kind));
    const fs::path odd = scratch_ / "odd.csv";
    zqtest::PlaceAt(kind, odd);
    std::vector<orvid::test::ErrorSeen> seen;
    ASSERT_TRUE(zqtest::EndsWithin(30s, [&] {
      DialogWatcher watcher;
      EXPECT_EQ(Import("W:\\odd.csv"), "W:\\odd.csv");
      seen = watcher.Seen();
    }, odd));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, "Error Reading CSV.");
    EXPECT_EQ(seen[0].details, "W:\\odd.csv - not a regular file");
    ExpectSameRecords(kept);
    fs::remove(odd);
  }
}

class CsvAtLinks : public MediaListFixture, public ::testing::WithParamInterface<zqtest::AtName> {
 protected:
  void Empty() {
    for (const auto& e : fs::directory_iterator(scratch_.path())) fs::remove_all(e.path());
  }
  zqtest::ScratchFolder outside_{"orvid-csv-outside"};
};

TEST_P(CsvAtLinks, TheListReplacesTheNameAndNothingOutsideChanges) {
  AddMedium("T:\\Films\\Alien", "Alien", "Alien.mkv", 3, 1500);
  zqtest::FillOutside(outside_.path());
  const fs::path target = scratch_ / "list.csv";

  // The twin: a plain file, or nothing, where the link will stand.
  zqtest::PlaceTwin(GetParam(), target);
  EXPECT_EQ(Export("W:\\list.csv", fs::exists(fs::symlink_status(target))), "W:\\list.csv");
  const auto twin = zqtest::Tree(scratch_.path());
  ASSERT_TRUE(fs::is_regular_file(target));

  Empty();
  zqtest::PlaceAt(GetParam(), target, outside_.path());
  const auto outside = zqtest::Tree(outside_.path());
  EXPECT_EQ(Export("W:\\list.csv", true), "W:\\list.csv");
  EXPECT_EQ(zqtest::Tree(outside_.path()), outside);
  EXPECT_TRUE(zqtest::PlainFileAt(target));
  EXPECT_EQ(zqtest::Tree(scratch_.path()), twin);
}

INSTANTIATE_TEST_SUITE_P(EachLink, CsvAtLinks, ::testing::ValuesIn(zqtest::kLinksAtAName),
                         [](const auto& info) { return zqtest::NameOf(info.param); });

}  // namespace
