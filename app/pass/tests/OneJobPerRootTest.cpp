// One job per root: a pass on a root that another process holds changes nothing, and a pass
// whose catalog could not be built to its end leaves the catalog's error on the status line,
// never "Ready.", once it has rebuilt the other catalog all the same (unless the user stopped
// it).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "DialogAnswers.h"
#include "PassFixture.h"
#include "zqplatform/folderlock.h"
#include "zqtest/HoldingProcess.h"

namespace {

using orvid::test::DialogWatcher;
using zqtest::media_tree_detail::Put;
using Strings = std::vector<std::string>;

// True when kPassEnded is among the events Pass returned, whatever error the pass hit.
bool Ended(const std::vector<uint32_t>& events) {
  return std::find(events.begin(), events.end(), static_cast<uint32_t>(kPassEnded)) != events.end();
}

class OneJobPerRoot : public PassFixture {};

TEST_F(OneJobPerRoot, APassOnARootAnotherProcessHoldsIsRefusedBeforeItChangesAnythingAndRunsOnceItIsFree) {
  BuildTree();
  Scan();
  const auto before = Tree(Root());
  {
    const std::string root = Root().string();
    // The lambda runs in another process; the static unique_ptr keeps the FolderLock alive after
    // the lambda returns, where a local would let go of the root at once.
    zqtest::HoldingProcess other([&root] {
      static std::unique_ptr<zq::fs::FolderLock> held;
      held = zq::fs::FolderLock::Take(root.c_str());
      return held != nullptr;
    });
    ASSERT_TRUE(other.holding());
    DialogWatcher answers;
    // A refused pass still sends its end event.
    EXPECT_TRUE(Ended(Pass()));
    EXPECT_EQ(answers.Errors(), Strings{"Another Job is Running on this Root."});
    EXPECT_EQ(answers.Seen().at(0).details, "T:\\");
    EXPECT_EQ(STATUSNOW().PROCSTAT, "Another Job is Running on this Root.");
    // The refused pass leaves the tree exactly as it was.
    EXPECT_EQ(Tree(Root()), before);
  }
  // The holding process's block has ended, so the root is free and this pass runs to "Ready.".
  DialogWatcher answers;
  Pass();
  EXPECT_EQ(answers.Errors(), Strings{});
  EXPECT_EQ(STATUSNOW().PROCSTAT, "Ready.");
  EXPECT_NE(Tree(Root()), before);
  // Taking the lock here succeeds only if the pass released its root when it ended.
  EXPECT_NE(zq::fs::FolderLock::Take("T:\\"), nullptr) << "the pass let go of its root";
}

// name is printed by PrintTo and becomes the test's name suffix at INSTANTIATE; breakIt damages
// the root or the program's home before the scan.
struct BrokenCatalog {
  const char* name;
  std::function<void(const fs::path& root, const fs::path& home)> breakIt;
};
void PrintTo(const BrokenCatalog& c, std::ostream* os) { *os << c.name; }

// A copy of the program's catalog pictures without one of them.
void CharsWithout(const fs::path& home, const char* picture) {
  const fs::path chars = home / "Chars";
  const fs::path shared = fs::read_symlink(chars);
  fs::remove(chars);
  fs::copy(shared, chars);
  fs::remove(chars / picture);
}

// Three ways the video catalog fails: its folder is a plain file, the index picture .A.aai is
// missing, or the main picture .MainV.aai is missing.
const BrokenCatalog kBrokenCatalogs[] = {
    {"CatalogFolderIsAFile",
     [](const fs::path& root, const fs::path&) {
       fs::remove_all(root / "_CatVideo");
       std::ofstream(root / "_CatVideo") << "a file";
     }},
    {"IndexPictureMissing", [](const fs::path&, const fs::path& home) { CharsWithout(home, ".A.aai"); }},
    {"MainPictureMissing", [](const fs::path&, const fs::path& home) { CharsWithout(home, ".MainV.aai"); }},
};

class CatalogNotBuilt : public OneJobPerRoot, public ::testing::WithParamInterface<BrokenCatalog> {};

// stale.txt in _CatAudio is gone only if the audio catalog was rebuilt after the video catalog
// failed; the status line must then hold that first error, not "Ready.".
TEST_P(CatalogNotBuilt, EndsThePassOnTheCatalogsErrorNotReadyOnceTheAudioCatalogIsRebuilt) {
  BuildTree();
  GetParam().breakIt(Root(), home_.path());
  Put(Root() / "_CatAudio/stale.txt", 5);
  Scan();
  DialogWatcher answers;
  EXPECT_TRUE(Ended(Pass()));
  const Strings errors = answers.Errors();
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(STATUSNOW().PROCSTAT, "Ready.");
  EXPECT_EQ(STATUSNOW().PROCSTAT, errors.front());
  EXPECT_FALSE(fs::exists(Root() / "_CatAudio/stale.txt"));
  EXPECT_TRUE(fs::exists(Root() / "_CatAudio/(All)/Abba - Gold/dune_folder.txt"));
}

TEST_F(OneJobPerRoot, AnEmptyFolderListTellsEachCatalogThatNoDataIsAvailable) {
  BuildTree();
  const auto before = Tree(Root());
  DialogWatcher answers;
  // With no scan the folder list is empty, so each of the two catalogs reports "No Data", and
  // nothing on disk changes.
  EXPECT_TRUE(Ended(Pass()));  // no scan: the folder list is empty
  EXPECT_EQ(answers.Errors(), (Strings{"Error No Data available.", "Error No Data available."}));
  EXPECT_EQ(STATUSNOW().PROCSTAT, "Error No Data available.");
  EXPECT_EQ(Tree(Root()), before);
}

TEST_F(OneJobPerRoot, AStopDuringTheVideoCatalogRebuildsNoAudioCatalog) {
  BuildTree();
  CharsWithout(home_.path(), ".A.aai");
  Put(Root() / "_CatAudio/stale.txt", 5);
  Scan();
  // The user presses Stop while the video catalog's error shows.
  DialogWatcher answers([](const orvid::test::ErrorSeen&) {
    T2ABORT = 1;
    return orvid::test::Reply::First;
  });
  EXPECT_TRUE(Ended(Pass()));
  EXPECT_EQ(answers.Errors(), Strings{"Error Copying .A.aai"});
  EXPECT_EQ(STATUSNOW().PROCSTAT, "Error Copying .A.aai");
  // Stopping during the video catalog leaves the audio catalog unbuilt, so stale.txt survives.
  EXPECT_TRUE(fs::exists(Root() / "_CatAudio/stale.txt"));
}

INSTANTIATE_TEST_SUITE_P(EachFault, CatalogNotBuilt, ::testing::ValuesIn(kBrokenCatalogs),
                         [](const ::testing::TestParamInfo<BrokenCatalog>& info) { return std::string(info.param.name); });

}  // namespace
