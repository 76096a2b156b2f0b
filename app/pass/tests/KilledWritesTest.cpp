// What killed writes left in the folders a pass works in: their temporary files are gone after
// the next pass, one of a write still under way in another process stays, and the pass writes
// the same tree as over a disk without them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>

#include <map>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "PassFixture.h"
#include "zqtest/FileBytes.h"
#include "zqtest/HoldingProcess.h"
#include "zqtest/KilledAtFirstNewByte.h"
#include "zqtest/LeftByAWriter.h"

namespace {

using orvid::test::DialogWatcher;

class KilledWrites : public PassFixture {
 protected:
  // A fresh media tree, scanned.
  void FreshTree() {
    for (const auto& e : fs::directory_iterator(Root())) fs::remove_all(e.path());
    BuildTree();
    Scan();
  }
  // The whole tree after a pass that ended "Ready." without an error.
  std::map<std::string, std::string> TreeAfterPass() {
    DialogWatcher answers;
    Pass();
    EXPECT_EQ(answers.Errors(), std::vector<std::string>{});
    EXPECT_EQ(STATUSNOW().PROCSTAT, "Ready.");
    return Tree(Root());
  }
};

TEST_F(KilledWrites, APassRemovesWhatKilledWritesLeftInItsFoldersAndKeepsAWriteUnderWayAndTheUsersFiles) {
  FreshTree();
  const auto withoutThem = TreeAfterPass();

  FreshTree();
  const fs::path alien = Root() / "Films/Alien (1979)";
  const std::string oldFile = zqtest::FileBytes(alien / "dune_folder.txt");
  ASSERT_TRUE(zqtest::KilledAtFirstNewByte(
      [] { WRITEFOLDERTEXT(std::string(1 << 20, 'x'), "T:\\Films\\Alien (1979)\\dune_folder.txt", 1); }));
  EXPECT_EQ(zqtest::FileBytes(alien / "dune_folder.txt"), oldFile);
  // As killed writes leave them where the disk cannot make a file without a name: a large
  // background, a folder file, a catalog's picture.
  const std::vector<fs::path> left = {alien / ".~0123456789abcdef.tmp", Root() / "Films/.~00000000000000aa.tmp",
                                      Root() / "_CatVideo/.~1111111111111111.tmp"};
  for (const fs::path& file : left) zqtest::PutAsLeftByAWriter(file, std::string(8 << 20, 'b'));
  const std::string underWay = "Films/alien resurrection/.~fedcba9876543210.tmp";
  zqtest::PutAsLeftByAWriter(Root() / underWay, "under way");
  const std::string held = (Root() / underWay).string();
  zqtest::HoldingProcess writer([&held] {
    const int file = open(held.c_str(), O_RDONLY | O_CLOEXEC);
    return file >= 0 && flock(file, LOCK_EX) == 0;
  });
  ASSERT_TRUE(writer.holding());

  // The user's own file of such a name stays.
  const std::string users = "Films/.~0000000000000bbb.tmp";
  std::ofstream(Root() / users) << "the user's";

  auto expected = withoutThem;
  expected[underWay] = zqtest::FileInTree("under way");
  expected[users] = zqtest::FileInTree("the user's");
  EXPECT_EQ(TreeAfterPass(), expected);
}

}  // namespace
