// Catalog rebuilds on small trees, scanned first: entries by first letter, names shared by
// two media folders, media in the root itself, missing pictures, the catalog background off,
// the empty index folders, and the rebuild's own errors.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "DialogAnswers.h"
#include "PassFixture.h"
#include "app/Catalogs.h"
#include "hostlib/Wrappers.h"
#include "zqplatform/errortext.h"
#include "zqtest/FileBytes.h"

namespace {

using orvid::test::DialogWatcher;
using Strings = std::vector<std::string>;
using zqtest::media_tree_detail::Put;

// Returns the names of the folder's direct subfolders only, leaving out files and deeper levels. A
// count of them compares index folders, and a set compares entry folders.
std::set<std::string> Folders(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_directory()) names.insert(e.path().filename().string());
  return names;
}

// Each test builds a media tree under Root() and scans it. It then checks the video catalog under
// _CatVideo, the dialogs seen through a DialogWatcher, and the status line.
class Catalogs : public PassFixture {
 protected:
  void SetUp() override {
    PassFixture::SetUp();
    // The program folder's pictures in a folder of the test's own, so that some can go.
    fs::copy(fs::path(ORVID_PROGRAM_FOLDER) / "Chars", program_.path() / "Chars");
    // INIPATH now points at the copy, so the catalog code reads the pictures that a test removed
    // or kept.
    INIPATH = CHECKPATH(zq::rt::WindowsForm(program_.path().string()));
    // With REMEMPTYV at 0 the rebuild's cleaning step runs. That step makes every index folder
    // with its file, even an empty one.
    OPTIONS.REMEMPTYV = 0;
  }

  // A film folder with an AAI icon, below the root.
  void Film(const std::string& folder, const std::string& file) {
    // Puts a 10-byte media file, with the folder icon beside it that the entry's icon_path links
    // to.
    Put(Root() / folder / file, 10);
    fs::copy_file(Pictures().aai, Root() / folder / "folder.aai");
  }

  // Scans first, because a rebuild with an empty queue stops on Error No Data available.
  void Rebuild() {
    Scan();
    REBUILDINDEX(QDIR, *JobRoot(), CatalogKind::Video, TAKEPASSSETTINGS(QDIR));
  }

  fs::path Video() const { return Root() / "_CatVideo"; }

  // Every entry below the root but the video catalog and what lies in it.
  std::map<std::string, std::string> OutsideTheCatalog() const {
    // Tree keys are paths relative to the root with forward slashes. The catalog folder and
    // everything under it are dropped by that prefix.
    std::map<std::string, std::string> entries = Tree(Root());
    std::erase_if(entries, [](const auto& e) { return e.first == "_CatVideo" || e.first.starts_with("_CatVideo/"); });
    return entries;
  }

  zqtest::ScratchFolder program_{"orvid-program"};
};

// Alien and amadeus share A because the first letter is upper-cased. 2001 and Ébène go to 0, Ébène
// because its first byte is not a plain letter. No Icon has no folder picture and gets no entry,
// so (All) holds five.
TEST_F(Catalogs, EntriesGoUnderTheirFirstLetterAndAllWithLinksBackToTheMedia) {
  Film("Films/Alien", "Alien.mkv");
  Film("Films/amadeus", "Amadeus.avi");
  Film("Films/2001", "2001.mkv");
  Film("Films/Ébène", "Ebene.mkv");
  Film("Films/Heat", "Heat.part1.mkv");
  Put(Root() / "Films/Heat/Heat.part2.mkv", 10);
  Put(Root() / "Films/No Icon/No Icon.mkv", 10);
  DialogWatcher answers;
  Rebuild();
  EXPECT_EQ(answers.Errors(), Strings{});
  EXPECT_EQ(Folders(Video() / "A"), (std::set<std::string>{"Alien", "amadeus"}));
  EXPECT_EQ(Folders(Video() / "0"), (std::set<std::string>{"2001", "Ébène"}));
  EXPECT_EQ(Folders(Video() / "(All)"), (std::set<std::string>{"2001", "Alien", "amadeus", "Heat", "Ébène"}));
  // The entry file sits at _CatVideo/A/Alien, so ../../../ climbs back to the root and
  // Films/Alien/ follows with forward slashes. A single film adds its file name to media_url.
  EXPECT_EQ(zqtest::FileBytes(Video() / "A/Alien/dune_folder.txt"),
            "icon_path = ../../../Films/Alien/folder.aai\r\nicon_valign = center\r\n"
            "media_url = ../../../Films/Alien/Alien.mkv\r\n");
  // Heat holds two parts, so its media_url ends at the folder rather than at one file.
  EXPECT_EQ(
      zqtest::FileBytes(Video() / "(All)/Heat/dune_folder.txt"),
      "icon_path = ../../../Films/Heat/folder.aai\r\nicon_valign = center\r\nmedia_url = ../../../Films/Heat/\r\n");
  // 28 is (All), 0 and A to Z, that is 1 + 1 + 26.
  EXPECT_EQ(Folders(Video()).size(), 28u);  // with REMEMPTYV off every index folder exists
  // Q holds no entry, yet its folder file exists because the cleaning step writes it.
  EXPECT_TRUE(fs::exists(Video() / "Q/dune_folder.txt"));
  // No error came up, so the status line ends on Ready.
  EXPECT_EQ(STATUSNOW().PROCSTAT, "Ready.");
}

// Three media folders named Season 1 fall under S. The first one written keeps the plain name and
// the others get (2) and (3), so the checks compare sets rather than which folder got which
// number.
TEST_F(Catalogs, ANameTwoMediaFoldersShareGetsANumberAndTheRebuildGoesOn) {
  Film("Series/Lost/Season 1", "Lost 1.mkv");
  Film("Series/Heroes/Season 1", "Heroes 1.mkv");
  Film("Series/Fringe/Season 1", "Fringe 1.mkv");
  Film("Series/Zorro", "Zorro.mkv");
  DialogWatcher answers;
  Rebuild();
  EXPECT_EQ(answers.Errors(), Strings{});
  EXPECT_EQ(Folders(Video() / "S"), (std::set<std::string>{"Season 1", "Season 1 (2)", "Season 1 (3)"}));
  EXPECT_EQ(Folders(Video() / "(All)"), (std::set<std::string>{"Season 1", "Season 1 (2)", "Season 1 (3)", "Zorro"}));
  // Each entry leads to its own folder.
  std::set<std::string> media;
  // Reading each S entry's file back shows that the three numbered folders lead to three different
  // media files; none is lost to the shared name.
  for (const auto& e : fs::directory_iterator(Video() / "S")) {
    if (!e.is_directory()) continue;
    DUNEFILE d;
    READDUNEFILE(d, (e.path() / "dune_folder.txt").string());
    media.insert(d.MURL);
  }
  EXPECT_EQ(media, (std::set<std::string>{"../../../Series/Lost/Season 1/Lost 1.mkv",
                                          "../../../Series/Heroes/Season 1/Heroes 1.mkv",
                                          "../../../Series/Fringe/Season 1/Fringe 1.mkv"}));
  // Zorro under Z shows that the rebuild went on after the numbered names.
  EXPECT_TRUE(fs::exists(Video() / "Z/Zorro/dune_folder.txt"));
  EXPECT_EQ(Folders(Video()).size(), 28u);  // the empty-index step ran
}

TEST_F(Catalogs, MediaInTheRootItselfHasNoEntry) {
  // A film and icon in the root itself: its relative path names no subfolder, so WRITECATALOG
  // returns without an entry and without an error.
  Put(Root() / "Film.mkv", 10);
  fs::copy_file(Pictures().aai, Root() / "folder.aai");
  Film("Films/Alien", "Alien.mkv");
  OPTIONS.DEEPSCAN = 1;  // below the root's own film
  DialogWatcher answers;
  Rebuild();
  EXPECT_EQ(answers.Errors(), Strings{});
  // Only the film below the root has an entry.
  EXPECT_EQ(Folders(Video() / "(All)"), std::set<std::string>{"Alien"});
}

// Without .MainV.aai the root folder is made but the copy fails. The dialog names the program's
// picture, and the rebuild stops before any index folder or folder file.
TEST_F(Catalogs, AMissingMainPictureStopsTheRebuildAfterMakingTheCatalogFolder) {
  Film("Films/Alien", "Alien.mkv");
  fs::remove(program_.path() / "Chars/.MainV.aai");
  DialogWatcher answers;
  Rebuild();
  EXPECT_EQ(answers.Errors(), Strings{"Error Copying .Main.aai"});
  EXPECT_EQ(answers.Seen()[0].procedure, "MakeRootDir");
  // The program's own picture is what failed: named with why.
  EXPECT_EQ(answers.Seen()[0].details, INIPATH + "Chars\\.MainV.aai - " + zq::ErrorReason(ERROR_FILE_NOT_FOUND));
  // The catalog folder stands empty, because MAKEROOTDIR made it before the failed copy.
  EXPECT_TRUE(fs::is_directory(Video()));
  EXPECT_TRUE(fs::is_empty(Video()));
}

// A missing .Q.aai is an error the rebuild goes on from. MAKEDIR returns before writing Q's folder
// file, but the Quiz Show entries under Q and (All) are still written.
TEST_F(Catalogs, AMissingIndexPictureLeavesItsFolderWithoutFileWhileItsEntriesAreMade) {
  Film("Films/Quiz Show", "Quiz Show.mkv");
  fs::remove(program_.path() / "Chars/.Q.aai");
  DialogWatcher answers;
  Rebuild();
  EXPECT_EQ(answers.Errors(), Strings{"Error Copying .Q.aai"});
  EXPECT_EQ(answers.Seen()[0].procedure, "MakeDir");
  EXPECT_EQ(answers.Seen()[0].details, INIPATH + "Chars\\.Q.aai - " + zq::ErrorReason(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(fs::exists(Video() / "Q/dune_folder.txt"));
  EXPECT_TRUE(fs::exists(Video() / "Q/Quiz Show/dune_folder.txt"));
  EXPECT_TRUE(fs::exists(Video() / "(All)/Quiz Show/dune_folder.txt"));
}

// Runs once for an index with an entry, reached while entries are written, and once for an empty
// one, reached only by the cleaning step. Either way the outcome carries the error, and it
// replaces Ready on the status line.
TEST_F(Catalogs, AnIndexPictureNotCopiedEndsTheRebuildOnItsErrorOnceTheCatalogIsBuilt) {
  Film("Films/Quiz Show", "Quiz Show.mkv");
  Film("Films/Alien", "Alien.mkv");
  Scan();
  for (const char* picture : {".Q.aai", ".B.aai"}) {  // an index with an entry, an empty one
    SCOPED_TRACE(picture);
    // Chars is copied back over itself on each pass, so the picture removed in the pass before
    // returns and only this pass's picture is missing.
    fs::copy(fs::path(ORVID_PROGRAM_FOLDER) / "Chars", program_.path() / "Chars",
             fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    fs::remove(program_.path() / "Chars" / picture);
    DialogWatcher answers;
    EXPECT_NE(REBUILDINDEX(QDIR, *JobRoot(), CatalogKind::Video, TAKEPASSSETTINGS(QDIR)).error, "");
    EXPECT_EQ(answers.Errors(), Strings{std::string("Error Copying ") + picture});
    EXPECT_EQ(STATUSNOW().PROCSTAT, std::string("Error Copying ") + picture);
    // The picture error does not stop the cleaning loop, so all 28 folders stand.
    EXPECT_EQ(Folders(Video()).size(), 28u);  // the empty-index step ran to its end
    EXPECT_TRUE(fs::exists(Video() / "A/Alien/dune_folder.txt"));
    EXPECT_TRUE(fs::exists(Video() / "(All)/Quiz Show/dune_folder.txt"));
  }
}

// With CATBG.ACT at 0 neither background picture is copied, and no folder file, root or index,
// gets a background field.
TEST_F(Catalogs, WithTheCatalogBackgroundOffNoFileHasABackground) {
  Film("Films/Alien", "Alien.mkv");
  ST.Change([&](SETTINGSGROUP& st) { st.CATBG.ACT = 0; });
  DialogWatcher answers;
  Rebuild();
  EXPECT_FALSE(fs::exists(Video() / ".Back.aai"));
  EXPECT_FALSE(fs::exists(Video() / ".BackS.aai"));
  // Every dune_folder.txt in the catalog is searched, at any depth.
  for (const auto& e : fs::recursive_directory_iterator(Video())) {
    if (e.path().filename() != "dune_folder.txt") continue;
    EXPECT_EQ(zqtest::FileBytes(e.path()).find("background"), std::string::npos) << e.path();
  }
}

// Without the video's own .BackV.aai the shared picture is still copied. The root's file has no
// background, since only the own picture sets it, while index A points to the shared picture one
// folder up.
TEST_F(Catalogs, AMissingBackgroundPictureIsSkipped) {
  Film("Films/Alien", "Alien.mkv");
  fs::remove(program_.path() / "Chars/.BackV.aai");
  DialogWatcher answers;
  Rebuild();
  EXPECT_EQ(answers.Errors(), Strings{});
  EXPECT_FALSE(fs::exists(Video() / ".Back.aai"));
  EXPECT_TRUE(fs::exists(Video() / ".BackS.aai"));
  EXPECT_EQ(zqtest::FileBytes(Video() / "dune_folder.txt").find("background"), std::string::npos);
  EXPECT_NE(zqtest::FileBytes(Video() / "A/dune_folder.txt").find("background_path = ../.BackS.aai"), std::string::npos);
}

// The old catalog holds a link to the media folder and a link to a media file. The rebuild removes
// both as links, and the media folder's contents stay as before.
TEST_F(Catalogs, ALinkLeftInTheOldCatalogIsRemovedAsALink) {
  Film("Films/Alien", "Alien.mkv");
  fs::create_directories(Video() / "A");
  fs::create_directory_symlink(Root() / "Films", Video() / "A/Films");
  fs::create_symlink(Root() / "Films/Alien/Alien.mkv", Video() / "A/Alien.mkv");
  const auto before = Contents(Root() / "Films");
  DialogWatcher answers;
  Rebuild();
  EXPECT_EQ(answers.Errors(), Strings{});
  // symlink_status looks at the link itself, so this shows that the link is gone, not only that
  // its target is missing.
  EXPECT_FALSE(fs::exists(fs::symlink_status(Video() / "A/Films")));
  EXPECT_EQ(Contents(Root() / "Films"), before);
  EXPECT_TRUE(fs::exists(Video() / "A/Alien/dune_folder.txt"));
}

// A first rebuild gives the reference catalog. Each case then puts a link in place of the catalog,
// or of a folder or file in it. The rebuild must leave the link's target untouched, in the media
// or elsewhere, and rebuild real folders.
TEST_F(Catalogs, ALinkInPlaceOfTheCatalogOrOfAFolderInItGoesAsALinkAndWhatItLeadsToStays) {
  Film("Films/Alien", "Alien.mkv");
  Put(Root() / "Films/Alien/dune_folder.txt", 40);
  zqtest::ScratchFolder elsewhere("orvid-elsewhere");
  Put(elsewhere / "keep.txt", 10);
  Put(elsewhere / "A/Alien/dune_folder.txt", 20);
  fs::create_directory_symlink("A", elsewhere / "B");
  Scan();
  DialogWatcher answers;
  REBUILDINDEX(QDIR, *JobRoot(), CatalogKind::Video, TAKEPASSSETTINGS(QDIR));
  const auto catalog = Tree(Video());

  struct Case {
    const char* link;  // below the root
    fs::path target;
    bool folder;
  };
  const Case cases[] = {
      {"_CatVideo", elsewhere.path(), true},
      {"_CatVideo", Root() / "Films", true},  // the media folder itself
      {"_CatVideo", Root() / "Gone", true},   // leading nowhere
      {"_CatVideo/A", elsewhere.path(), true},
      {"_CatVideo/(All)", Root() / "Films", true},
      {"_CatVideo/A/Alien", Root() / "Films/Alien", true},
      {"_CatVideo/(All)/Alien/dune_folder.txt", Root() / "Films/Alien/dune_folder.txt", false},
  };
  for (const Case& c : cases) {
    // remove_all removes a link as a link, so the previous case's link goes without touching its
    // target.
    fs::remove_all(Video());
    // The link's parent folders are made as real folders first, for the cases below the catalog.
    fs::create_directories((Root() / c.link).parent_path());
    if (c.folder) fs::create_directory_symlink(c.target, Root() / c.link);
    else fs::create_symlink(c.target, Root() / c.link);
    const auto media = Tree(Root() / "Films");
    const auto other = Tree(elsewhere.path());
    REBUILDINDEX(QDIR, *JobRoot(), CatalogKind::Video, TAKEPASSSETTINGS(QDIR));
    EXPECT_EQ(Tree(Root() / "Films"), media) << c.link;
    EXPECT_EQ(Tree(elsewhere.path()), other) << c.link;
    EXPECT_FALSE(fs::is_symlink(Video())) << c.link;
    // A tree equal to the reference shows that the link was replaced by real catalog folders and
    // files.
    EXPECT_EQ(Tree(Video()), catalog) << c.link;  // real folders and files, as without the link
  }
  EXPECT_EQ(answers.Errors(), Strings{});
}

// Covers two ways the catalog folder cannot be made: its root removed after the job holds it, or a
// plain file standing in its place. The dialog names the folder with the system's reason, and
// nothing below the root changes.
TEST_F(Catalogs, ACatalogFolderThatCannotBeMadeIsReportedByItsPath) {
  Film("Films/Alien", "Alien.mkv");
  Scan();
  const auto media = Tree(Root() / "Films");
  struct Case {
    const char* root;
    const char* plainFile;  // below the root, in the catalog folder's place
    std::string details;
  };
  const Case cases[] = {
      {"T:\\Gone\\", nullptr, "T:\\Gone\\_CatVideo\\ - " + zq::ErrorReason(ERROR_PATH_NOT_FOUND)},  // a root gone
      {"T:\\", "_CatVideo", "T:\\_CatVideo\\ - " + zq::ErrorReason(ERROR_ALREADY_EXISTS)},
  };
  for (const Case& c : cases) {
    if (c.plainFile) Put(Root() / c.plainFile, 30);
    fs::create_directory(Root() / "Gone");
    JobRoot job(c.root);
    fs::remove(Root() / "Gone");  // gone once the job holds it
    const auto before = Tree(Root());
    DialogWatcher answers;
    REBUILDINDEX(QDIR, *job, CatalogKind::Video, TAKEPASSSETTINGS(QDIR));
    EXPECT_EQ(answers.Errors(), Strings{"Error Creating Folder."}) << c.details;
    ASSERT_FALSE(answers.Seen().empty());
    EXPECT_EQ(answers.Seen()[0].procedure, "MakeRootDir");
    EXPECT_EQ(answers.Seen()[0].details, c.details);
    EXPECT_EQ(answers.Seen()[0].code, "-71") << c.details;  // the file object's code of a folder not made
    EXPECT_NE(STATUSNOW().PROCSTAT, "Ready.");
    // The tree is unchanged: the plain file stays a file and nothing is made.
    EXPECT_EQ(Tree(Root()), before) << c.details;
    if (c.plainFile) fs::remove(Root() / c.plainFile);
  }
  EXPECT_EQ(Tree(Root() / "Films"), media);
}

// The first rebuild's catalog is the reference. In each case a user's entry named _catvideo or
// _CATVIDEO, whether a folder, a file or a link, must stay as it is along with what it leads to,
// while the catalog is made beside it.
TEST_F(Catalogs, AUsersEntryNamedLikeTheCatalogInAnotherCaseStaysAndTheCatalogIsMadeBesideIt) {
  Film("Films/Alien", "Alien.mkv");
  Film("Films/Heat", "Heat.mkv");
  Scan();
  DialogWatcher answers;
  REBUILDINDEX(QDIR, *JobRoot(), CatalogKind::Video, TAKEPASSSETTINGS(QDIR));
  const auto catalog = Tree(Video());
  zqtest::ScratchFolder elsewhere("orvid-elsewhere");
  Put(elsewhere / "Photos/beach.jpg", 300);

  struct Case {
    const char* what;
    const char* name;  // below the root
    std::function<void(const fs::path&)> make;
  };
  const auto notesAndPhoto = [&](const fs::path& p) {
    zqtest::media_tree_detail::PutText(p / "notes.txt", "films to buy\n");
    fs::copy_file(Pictures().cover, p / "photo.jpg");
    Put(p / "A/Alien/dune_folder.txt", 12);  // shaped like a catalog, still the user's
  };
  const Case cases[] = {
      {"a folder of notes and a photo", "_catvideo", notesAndPhoto},
      {"the same in capitals", "_CATVIDEO", notesAndPhoto},
      {"a file", "_catvideo", [](const fs::path& p) { Put(p, 30); }},
      {"a link to the media", "_catvideo", [&](const fs::path& p) { fs::create_directory_symlink(Root() / "Films", p); }},
      {"a link to a folder outside", "_catvideo",
       [&](const fs::path& p) { fs::create_directory_symlink(elsewhere / "Photos", p); }},
      {"a link to a file outside", "_catvideo",
       [&](const fs::path& p) { fs::create_symlink(elsewhere / "Photos/beach.jpg", p); }},
  };
  // Each case runs once on a clean root and once beside an old catalog holding a stale file. The
  // rebuild must delete the stale file while the user's entry stays.
  for (const bool oldCatalog : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (oldCatalog ? ", beside an old catalog" : ""));
      fs::remove_all(Video());
      if (oldCatalog) Put(Video() / "(All)/stale.txt", 20);
      c.make(Root() / c.name);
      const auto users = OutsideTheCatalog();  // the user's entry with the media beside it
      const auto outside = Tree(elsewhere.path());
      REBUILDINDEX(QDIR, *JobRoot(), CatalogKind::Video, TAKEPASSSETTINGS(QDIR));
      // symlink_status checks the user's entry itself, so a link counts even when it leads
      // nowhere.
      EXPECT_TRUE(fs::exists(fs::symlink_status(Root() / c.name)));
      EXPECT_EQ(OutsideTheCatalog(), users);
      EXPECT_EQ(Tree(elsewhere.path()), outside);
      EXPECT_EQ(Tree(Video()), catalog);  // the old catalog's stale file gone
      EXPECT_EQ(STATUSNOW().PROCSTAT, "Ready.");
      // The user's entry is removed so that the next case starts without it.
      fs::remove_all(Root() / c.name);
    }
  }
  EXPECT_EQ(answers.Errors(), Strings{});
}

// A read-only file in the old catalog cannot be deleted. The rebuild stops on one dialog that
// names that file, not the catalog, with the system's access-denied reason, and the file stays.
TEST_F(Catalogs, AnOldCatalogThatCannotBeDeletedNamesTheFileAndTheSystemsReason) {
  Film("Films/Alien", "Alien.mkv");
  Put(Video() / "(All)/Old/dune_folder.txt", 12);
  // Leaving only owner_read takes the write right away, so deleting the file fails with access
  // denied.
  fs::permissions(Video() / "(All)/Old/dune_folder.txt", fs::perms::owner_read);
  DialogWatcher answers;
  Rebuild();
  EXPECT_EQ(answers.Errors(), Strings{"Error Deleting Catalog - Delete it Manually Please."});
  ASSERT_EQ(answers.Seen().size(), 1u);
  EXPECT_EQ(answers.Seen()[0].details, "T:\\_CatVideo\\(All)\\Old\\dune_folder.txt - " + zq::ErrorReason(ERROR_ACCESS_DENIED));
  EXPECT_EQ(answers.Seen()[0].code, std::to_string(kFolderNotRemoved));
  EXPECT_TRUE(fs::exists(Video() / "(All)/Old/dune_folder.txt"));
}

// A root path of blanks stops on Error Invalid Path before the queue is read. With a good root and
// no scan, the empty queue then stops on Error No Data available.
TEST_F(Catalogs, TheRebuildsOwnErrors) {
  DialogWatcher answers;
  PASSSETTINGS s = TAKEPASSSETTINGS(QDIR);
  REBUILDINDEX(QDIR, *JobRoot("T:\\", "  "), CatalogKind::Video, s);
  REBUILDINDEX(QDIR, *JobRoot(), CatalogKind::Video, s);
  EXPECT_EQ(answers.Errors(), (Strings{"Error Invalid Path.", "Error No Data available."}));
  EXPECT_EQ(answers.Seen()[1].details, "Run Scan Root First.");
  EXPECT_EQ(answers.Seen()[1].procedure, "RebuildIndex");
}

}  // namespace
