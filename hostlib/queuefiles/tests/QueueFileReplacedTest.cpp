// A queue file is replaced whole: a link at its name is replaced as a link and nothing outside
// changes, a write killed at its first new byte leaves the old file to be read whole, the
// permission bits stay and a failed write gives the file object's code.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "Layouts.h"
#include "hostlib/QueueFiles.h"
#include "hostlib/WholeFile.h"
#include "zqtest/FileBytes.h"
#include "zqtest/KilledAtFirstNewByte.h"
#include "zqtest/LinksAtAName.h"
#include "zqtest/ScratchFolder.h"
#include "zqtest/SmallVolume.h"
#include "zqtest/TreeContents.h"

namespace {

using namespace zq::rt;
namespace fs = std::filesystem;
using zqtest::AtName;

// Field and record separators of the queue text.
const std::string FD = "\xFD", FE = "\xFE";
// Two records, AVI/avi/0 and OGM with an empty second field and 1; the read-back test expects AVI
// first and OGM's NOMEDIAURL as 1.
const std::string kOldBytes = "AVI" + FD + "avi" + FD + "0" + FE + "OGM" + FD + FD + "1";

// Adds one record per name, each with COVER set to "cover".
void AddExtensions(Queue& q, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    q.Buffer().SetText("EXT", name);
    q.Buffer().SetText("COVER", "cover");
    q.Add();
  }
}

// The text that WRITEQUEUE writes for q, with the error code ignored.
std::string TextOf(Queue& q) {
  int32_t error = 0;
  return GETQUEUE(q, error, 1);
}

// The parameters are the kind of link placed at the name and whether the queue is empty.
class QueueFileReplaced : public ::testing::TestWithParam<std::tuple<AtName, bool>> {
 protected:
  zqtest::ScratchFolder tree_{"queue-tree"};
  zqtest::ScratchFolder outside_{"queue-outside"};
};

// With records and empty: the empty queue's file is made empty the same way.
TEST_P(QueueFileReplaced, ALinkAtTheNameIsReplacedAndNothingOutsideChanges) {
  const auto& [kind, empty] = GetParam();
  Queue q(layouts::VEXTENSIONS);
  if (!empty) AddExtensions(q, {"MKV", "AVI"});
  const fs::path file = tree_.path() / "VExtensions.dat";
  zqtest::FillOutside(outside_.path());

  zqtest::PlaceTwin(kind, file);
  // The write over the twin gives the result and tree to expect; the name is then cleared for the
  // link itself.
  const int32_t twinResult = WRITEQUEUE(q, file.string());
  const auto twin = zqtest::Tree(tree_.path());
  fs::remove_all(file);

  // Now the name is a link of that kind leading into outside.
  zqtest::PlaceAt(kind, file, outside_.path());
  const auto outside = zqtest::Tree(outside_.path());
  EXPECT_EQ(WRITEQUEUE(q, file.string()), twinResult);
  EXPECT_EQ(zqtest::Tree(outside_.path()), outside);
  EXPECT_TRUE(zqtest::PlainFileAt(file));
  // The tree must match the twin pass, so the link was replaced by a plain file rather than
  // written through.
  EXPECT_EQ(zqtest::Tree(tree_.path()), twin);
  EXPECT_EQ(zqtest::FileBytes(file), TextOf(q));
}

INSTANTIATE_TEST_SUITE_P(EachLink, QueueFileReplaced,
                         ::testing::Combine(::testing::ValuesIn(zqtest::kLinksAtAName), ::testing::Bool()),
                         [](const auto& info) {
                           // Test names are joined from the link kind and _EmptyQueue or _Records.
                           return zqtest::NameOf(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "_EmptyQueue" : "_Records");
                         });

class QueueFileWrite : public ::testing::Test {
 protected:
  // Each test starts from kOldBytes in the file.
  void SetUp() override { std::ofstream(file_, std::ios::binary) << kOldBytes; }
  zqtest::ScratchFolder dir_{"queue-file"};
  const fs::path file_ = dir_.path() / "VExtensions.dat";
};

TEST_F(QueueFileWrite, AWriteKilledAtItsFirstNewByteLeavesTheOldFileToBeReadWhole) {
  Queue q(layouts::VEXTENSIONS);
  AddExtensions(q, {"MKV"});
  // Kills the write at its first new byte; the old bytes must then be there whole, not cut.
  EXPECT_TRUE(zqtest::KilledAtFirstNewByte([&] { WRITEQUEUE(q, file_.string()); }));
  EXPECT_EQ(zqtest::FileBytes(file_), kOldBytes);
  // Reading back gives kOldBytes' two records, not MKV.
  ASSERT_EQ(READQUEUE(q, file_.string()), 0);
  ASSERT_EQ(q.Records(), 2u);
  EXPECT_EQ(q.Peek(1)->Text("EXT"), "AVI");
  EXPECT_EQ(q.Peek(2)->Text("EXT"), "OGM");
  EXPECT_EQ(q.Peek(2)->Whole("NOMEDIAURL"), 1);
}

TEST_F(QueueFileWrite, TheFileKeepsItsPermissionBits) {
  // rw-r----- is set before writing; the file written whole must carry the same bits.
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  Queue q(layouts::VEXTENSIONS);
  AddExtensions(q, {"MKV"});
  ASSERT_GT(WRITEQUEUE(q, file_.string()), 0);
  EXPECT_EQ(fs::status(file_).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(QueueFileWrite, AFailedWriteGivesTheFileObjectsCodeAndLeavesTheFile) {
  Queue q(layouts::VEXTENSIONS);
  AddExtensions(q, {"MKV"});
  // A file in a folder that does not exist.
  EXPECT_EQ(WRITEQUEUE(q, (dir_.path() / "no" / "such.dat").string()), kWholeFileNotWritten);
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read);  // read-only
  EXPECT_EQ(WRITEQUEUE(q, file_.string()), kWholeFileNotWritten);
  // Neither failure changed the old file.
  EXPECT_EQ(zqtest::FileBytes(file_), kOldBytes);

  // An 8 KiB volume, which 2000 records overfill.
  zqtest::SmallVolume volume("8k");
  if (!volume.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs mount rights)";
  const fs::path full = fs::path(volume.folder()) / "VExtensions.dat";
  std::ofstream(full, std::ios::binary) << kOldBytes;
  Queue large(layouts::VEXTENSIONS);
  for (int n = 0; n < 2000; ++n) {
    large.Buffer().SetText("EXT", "EXT" + std::to_string(n));
    large.Add();
  }
  // A full disk gives its own code, and the old file remains.
  EXPECT_EQ(WRITEQUEUE(large, full.string()), kWholeFileDiskFull);
  EXPECT_EQ(zqtest::FileBytes(full), kOldBytes);
}

}  // namespace
