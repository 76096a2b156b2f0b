// Deleting a catalog tree: links go as links, what they lead to stays; what cannot go is named
// with its reason.
#include <gtest/gtest.h>

#include "DialogAnswers.h"
#include "PassFixture.h"
#include "app/Catalogs.h"
#include "hostlib/Wrappers.h"
#include "zqtest/OrdinaryUser.h"

namespace {

using zqtest::media_tree_detail::Put;

class DeleteTree : public PassFixture {};

TEST_F(DeleteTree, AMissingFolderCountsAsDeletedAndABlankPathFails) {
  // A folder that is not there gives 0, the same result as a deletion that succeeded, while the
  // empty path is refused with -1.
  EXPECT_EQ(DELETETREE(JobRoot().Files(), "T:\\Nothing\\", 1), 0);
  EXPECT_EQ(DELETETREE(JobRoot().Files(), "", 1), -1);
}

TEST_F(DeleteTree, RemovesLinksAsLinksAndNeverEntersALinkedFolder) {
  Put(Root() / "Media/Film/Film.mkv", 100);
  Put(Root() / "Cat/A/Entry/dune_folder.txt", 10);
  Put(Root() / "Cat/.hidden", 1);
  // Cat/A/Media leads outside Cat, to the real media that must survive.
  fs::create_directory_symlink(Root() / "Media", Root() / "Cat/A/Media");
  // A relative target is resolved from the link's own folder: Cat/A/Up with "../.." leads to
  // Cat/A/../.., which is Root(), so entering it would reach Cat itself and Media.
  fs::create_directory_symlink("../..", Root() / "Cat/A/Up");
  fs::create_symlink(Root() / "Media/Film/Film.mkv", Root() / "Cat/A/Film.mkv");
  // A dangling link whose target Root()/Gone does not exist must still be removed as a link.
  fs::create_symlink(Root() / "Gone", Root() / "Cat/Dangling");
  // Media's contents are taken before the deletion and compared after it, to show nothing reached
  // through a link was removed.
  const auto media = Contents(Root() / "Media");
  EXPECT_EQ(DELETETREE(JobRoot().Files(), "T:\\Cat\\", 1), 0);
  // symlink_status looks at the entry itself without following it, so anything left at Cat, a link
  // included, would count as existing.
  EXPECT_FALSE(fs::exists(fs::symlink_status(Root() / "Cat")));
  EXPECT_EQ(Contents(Root() / "Media"), media);
}

TEST_F(DeleteTree, OnlyTheFolderOfExactlyItsNameGoesNeverOneOfAnotherCase) {
  struct Case {
    const char* path;
    std::vector<std::string> left;  // what stays of Cat and Dog below the root
  };
  // Only the last name in the path must match the stored case exactly: "cat", "CAT\a" and "dog"
  // remove nothing and still give 0, like a missing folder, while "CAT\A\" removes A because Cat
  // above it is found case-blind.
  const Case cases[] = {
      {"T:\\cat\\", {"Cat", "Cat/A", "Cat/A/x.txt", "Dog", "Dog/y.txt"}},
      {"T:\\CAT\\a\\", {"Cat", "Cat/A", "Cat/A/x.txt", "Dog", "Dog/y.txt"}},
      {"T:\\dog", {"Cat", "Cat/A", "Cat/A/x.txt", "Dog", "Dog/y.txt"}},
      {"T:\\CAT\\A\\", {"Cat", "Dog", "Dog/y.txt"}},  // the folders above are found case-blind
      {"T:\\Cat\\", {"Dog", "Dog/y.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Put(Root() / "Cat/A/x.txt", 10);
    Put(Root() / "Dog/y.txt", 10);
    EXPECT_EQ(DELETETREE(JobRoot().Files(), c.path, 1), 0);
    std::vector<std::string> left;
    // Tree lists every name below the root, and each expected list follows that order.
    for (const auto& [name, what] : Tree(Root())) left.push_back(name);
    EXPECT_EQ(left, c.left);
    // Both folders are removed so that the next case starts from the same two folders and leaves
    // nothing from this one.
    fs::remove_all(Root() / "Cat");
    fs::remove_all(Root() / "Dog");
  }
}

TEST_F(DeleteTree, AFileThatCannotGoMakesItsFolderFailAndIsNamedFirstWithItsReason) {
  Put(Root() / "Cat/A/Entry/kept.txt", 10);
  Put(Root() / "Cat/B/gone.txt", 10);
  // Leaving only owner_read on kept.txt is what stops its deletion here; the test expects it as
  // access denied, and then Entry, A and Cat fail as not empty.
  fs::permissions(Root() / "Cat/A/Entry/kept.txt", fs::perms::owner_read);
  zq::fs::Undeleted first{};
  // The result is the folder's failure, but first names the earliest thing that could not go, the
  // file itself.
  EXPECT_EQ(DELETETREE(JobRoot().Files(), "T:\\Cat\\", 1, &first), kFolderNotRemoved);  // the folder is not empty
  EXPECT_EQ(first.path, "T:\\Cat\\A\\Entry\\kept.txt");
  EXPECT_EQ(first.error, ERROR_ACCESS_DENIED);
  EXPECT_TRUE(fs::exists(Root() / "Cat/A/Entry/kept.txt"));
}

TEST_F(DeleteTree, AFolderThatCannotBeListedIsAFailedDeletionNamedWithItsReason) {
  Put(Root() / "Cat/A/Entry/dune_folder.txt", 10);
  Put(Root() / "Cat/B/gone.txt", 10);
  // Root and Cat are opened to everyone, so only Cat/A's rights decide; Cat/A gives others write
  // and exec but not read, so an ordinary user can enter it but cannot list it.
  for (const fs::path& f : {Root(), Root() / "Cat"}) fs::permissions(f, fs::perms::all);
  fs::permissions(Root() / "Cat/A", fs::perms::owner_all | fs::perms::others_write | fs::perms::others_exec);
  zq::fs::Undeleted first{};
  int16_t result = 0;
  {
    // The user lasts only for the deletion; a non-empty Refused() holds why it could not be taken,
    // and the test is skipped rather than run with root's rights, which would list the folder.
    const zqtest::OrdinaryUser user(Root() / "Cat/A");
    if (!user.Refused().empty()) GTEST_SKIP() << "needs a user without root's rights: " << user.Refused();
    result = DELETETREE(JobRoot().Files(), "T:\\Cat\\", 1, &first);
  }
  EXPECT_EQ(result, kFolderNotRemoved);
  EXPECT_EQ(first.path, "T:\\Cat\\A\\");
  EXPECT_EQ(first.error, ERROR_ACCESS_DENIED);
  EXPECT_TRUE(fs::exists(Root() / "Cat/A/Entry/dune_folder.txt"));
  // Cat/A is reached before Cat/B, so B's file still being there shows that nothing after A was
  // attempted.
  EXPECT_TRUE(fs::exists(Root() / "Cat/B/gone.txt")) << "the deletion ended at the folder";
}

TEST_F(DeleteTree, WithoutQuietAFailedFileIsShownAndIgnoreAllSilencesTheRest) {
  Put(Root() / "Cat/a.txt", 10);
  Put(Root() / "Cat/b.txt", 10);
  for (const char* f : {"Cat/a.txt", "Cat/b.txt"}) fs::permissions(Root() / f, fs::perms::owner_read);
  // The file error is answered IgnoreAll and any other with Ignore: b.txt's failure then shows no
  // dialog, so only a.txt's and the folder's are seen.
  orvid::test::DialogWatcher answers([](const orvid::test::ErrorSeen& e) {
    return e.message == "Error Deleting File." ? orvid::test::Reply::IgnoreAll : orvid::test::Reply::Ignore;
  });
  EXPECT_NE(DELETETREE(JobRoot().Files(), "T:\\Cat\\", 0), 0);
  EXPECT_EQ(answers.Errors(), (std::vector<std::string>{"Error Deleting File.", "Error Removing Folder."}));
  ASSERT_EQ(answers.Seen().size(), 2u);
  EXPECT_EQ(answers.Seen()[0].details, "T:\\Cat\\a.txt - access denied");
  EXPECT_EQ(answers.Seen()[1].details, "T:\\Cat\\ - the folder is not empty");
}

}  // namespace
