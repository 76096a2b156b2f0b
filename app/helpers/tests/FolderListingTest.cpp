// A folder's listing: names exactly as they stand, sizes beyond 4 GB, and a folder the user may
// not read told apart from an empty or a missing one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/Helpers.h"
#include "zqplatform/handles.h"
#include "zqruntime/dirlist.h"
#include "zqtest/OrdinaryUser.h"
#include "zqtest/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// A folder in the program's drive form, with its final "\".
std::string Folder(const fs::path& path) { return zq::rt::WindowsForm(path.string() + "/"); }

std::vector<std::string> Names(const std::vector<FolderEntry>& entries) {
  std::vector<std::string> names;
  for (const FolderEntry& e : entries) names.push_back(e.name + (e.folder ? "/" : ""));
  return names;
}

TEST(FolderListing, NamesStandAsOnDiskWithTheirKindAndWholeSize) {
  zqtest::ScratchFolder scratch("orvid-listing");
  fs::create_directories(scratch / "Films" / "Twin ");
  fs::create_directories(scratch / "Films" / "Twin");
  std::ofstream(scratch / "Films" / "a.jpg ", std::ios::binary) << "abc";
  std::ofstream(scratch / "Films" / "big.mkv", std::ios::binary);
  fs::resize_file(scratch / "Films" / "big.mkv", 5'000'000'000ULL);
  fs::create_directory_symlink(scratch / "Films" / "Twin", scratch / "Films" / "link");
  const std::optional<std::vector<FolderEntry>> listed = ListFolder(Folder(scratch / "Films"));
  ASSERT_TRUE(listed);
  EXPECT_EQ(Names(*listed), (std::vector<std::string>{"./", "../", "Twin/", "Twin /", "a.jpg ", "big.mkv", "link/"}));
  for (const FolderEntry& e : *listed) {
    if (e.name == "a.jpg ") {
      EXPECT_EQ(e.size, 3.0);
    }
    if (e.name == "big.mkv") {
      EXPECT_EQ(e.size, 5'000'000'000.0);
    }
    EXPECT_EQ(e.link, e.name == "link") << e.name;
  }
}

TEST(FolderListing, AnEmptyFolderListsItselfAndItsParentAMissingOneNothing) {
  zqtest::ScratchFolder scratch("orvid-listing");
  fs::create_directories(scratch / "Empty");
  const std::optional<std::vector<FolderEntry>> empty = ListFolder(Folder(scratch / "Empty"));
  ASSERT_TRUE(empty);
  EXPECT_EQ(Names(*empty), (std::vector<std::string>{"./", "../"}));
  const std::optional<std::vector<FolderEntry>> missing = ListFolder(Folder(scratch / "Missing"));
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->empty());
}

// A folder the user may not list, and one the user may list but not enter (whose entries
// cannot be looked at), are no listing at all, whatever they hold.
TEST(FolderListing, AFolderTheUserMayNotReadIsNoListingAndSaysWhy) {
  zqtest::ScratchFolder scratch("orvid-listing");
  struct Case {
    const char* name;
    fs::perms rights;
    bool empty;
  };
  const Case cases[] = {
      {"Locked", fs::perms::none, false},
      {"LockedEmpty", fs::perms::none, true},
      {"Peek", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, false},
  };
  for (const Case& c : cases) {
    fs::create_directories(scratch / c.name);
    if (!c.empty) std::ofstream(scratch / c.name / "a.jpg") << "x";
    fs::permissions(scratch / c.name, c.rights);
  }
  fs::permissions(scratch.path(), fs::perms::all);
  {
    const zqtest::OrdinaryUser user(scratch / "Locked");
    if (!user.Refused().empty()) GTEST_SKIP() << "needs a user without root's rights: " << user.Refused();
    for (const Case& c : cases) {
      SetLastError(ERROR_SUCCESS);
      EXPECT_FALSE(ListFolder(Folder(scratch / c.name))) << c.name;
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << c.name;
    }
  }
  for (const Case& c : cases) fs::permissions(scratch / c.name, fs::perms::all);
}

}  // namespace
