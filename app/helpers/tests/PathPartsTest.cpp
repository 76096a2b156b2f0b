/*
 * Pins the path helpers' results in tables: the root, the parent with its shortened flag and the
 * last folder of drive, share and bare paths. It also pins the name and extension split, paths
 * made relative to the media root, and the picture rules' words and codes. The last tests cover
 * the alignment word and the names HoldsExactly accepts or refuses.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Helpers.h"
#include "app/PictureRules.h"
#include "app/State.h"
#include "zqplatform/files.h"
#include "zqruntime/window.h"

namespace {

// The expected results for one path; shortened is the flag GETUPDIR sets.
struct PathCase {
  const char* path;
  const char* root;
  const char* up;
  bool shortened;
  const char* subdir;
};

TEST(PathParts, RootsParentsAndLastFolders) {
  // Final blanks are dropped ("Alien  " gives "Alien"). A root is its own parent and leaves the
  // flag at 0, and a share such as "\\nas\media" is its own root.
  const PathCase cases[] = {
      {"D:\\", "D:\\", "D:\\", false, "D:"},
      {"D:", "D:\\", "D:\\", false, "D:"},
      {"D:\\films", "D:\\", "D:\\", true, "films"},
      {"D:\\Films\\Alien\\", "D:\\", "D:\\Films\\", true, "Alien"},
      {"D:\\Films\\Alien  ", "D:\\", "D:\\Films\\", true, "Alien"},
      {"\\\\nas\\media", "\\\\nas\\media\\", "\\\\nas\\media\\", false, "media"},
      {"\\\\nas\\media\\Films\\Alien", "\\\\nas\\media\\", "\\\\nas\\media\\Films\\", true, "Alien"},
      {"\\\\nas\\media\\Films\\", "\\\\nas\\media\\", "\\\\nas\\media\\", true, "Films"},
      {"\\\\nas", "", "\\\\nas\\", false, "nas"},
      {"films", "fil", "films\\", false, "films"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(GETROOT(c.path), c.root);
    uint8_t flag = 0;
    EXPECT_EQ(GETUPDIR(c.path, &flag), c.up);
    EXPECT_EQ(flag, c.shortened ? 1 : 0);
    // The same call without a flag must give the same parent.
    EXPECT_EQ(GETUPDIR(c.path), c.up) << "the flag is optional";
    EXPECT_EQ(GETSUBDIR(c.path), c.subdir);
  }
}

TEST(PathParts, TheFlagIsOnlyEverSet) {
  // The flag starts at 1, so a call that cleared it would show.
  uint8_t flag = 1;
  EXPECT_EQ(GETUPDIR("D:\\", &flag), "D:\\");
  EXPECT_EQ(flag, 1) << "a root leaves the flag as it was";
}

TEST(PathParts, NamesAndExtensions) {
  struct Case {
    const char* name;
    const char* file;
    const char* ext;
  };
  // The split falls at the last dot of the whole text, even inside a folder: "D:\a.b\file" gives
  // "D:\a" and "b\file". Final blanks are dropped before the split.
  const Case cases[] = {
      {"alien.part1.mkv", "alien.part1", "mkv"},
      {"Alien.MKV  ", "Alien", "MKV"},
      {"README", "README", ""},
      {"trailer.", "trailer", ""},
      {".hidden", "", "hidden"},
      {"D:\\a.b\\file", "D:\\a", "b\\file"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GETFILE(c.name), c.file);
    EXPECT_EQ(GETEXT(c.name), c.ext);
  }
}

TEST(PathParts, PathsRelativeToTheMediaRoot) {
  // A blank root gives "". Any other root's length is taken off the path's front, with or without
  // its final backslash, and the result gets backslashes at both ends.
  EXPECT_EQ(FIXPATH("D:\\Media\\Films\\Alien", ""), "") << "a blank root";
  EXPECT_EQ(FIXPATH("D:\\Media\\Films\\Alien", "   "), "");
  for (const char* root : {"D:\\Media\\", "D:\\Media"}) {
    EXPECT_EQ(FIXPATH("D:\\Media\\Films\\Alien", root), "\\Films\\Alien\\");
    EXPECT_EQ(FIXPATH("D:\\Media\\Films\\Alien\\", root), "\\Films\\Alien\\");
    EXPECT_EQ(FIXPATH("D:\\Media", root), "\\");
    EXPECT_EQ(FIXPATH("E:\\Other\\Folder", root), "\\Folder\\") << "not tested to lie under the root";
  }
  EXPECT_EQ(FIXPATH("D:\\Films", "D:\\"), "\\Films\\");
}

// A word as the settings file or a drop list gives it, taken into a picture rule's value.
template <typename Value>
Value Taken(std::string_view word) {
  // The value starts zeroed; write then sets the word's value or the fallback.
  Value value{};
  WordBinding(value).write(word);
  return value;
}

TEST(Options, FilterAndResizeCodesOfTheWords) {
  EXPECT_EQ(GETFILTER(Taken<PictureFilter>("Bicubic")), 2);
  EXPECT_EQ(GETFILTER(Taken<PictureFilter>("bilinear  ")), 0);
  EXPECT_EQ(GETFILTER(Taken<PictureFilter>("Fast")), 1);
  EXPECT_EQ(GETFILTER(Taken<PictureFilter>("")), 1);
  EXPECT_EQ(GETFILTER(Taken<PictureFilter>("Bicubic2")), 1) << "the whole text counts";
  struct Case {
    const char* name;
    uint8_t keep;
    uint8_t code;
  };
  // A code is the mode's number, with the keep-aspect bit added only when the mode is not None.
  // The cases show that bit adds 4: "Bigger" kept gives 1 | 4 = 5, while "None" kept stays 0.
  const Case cases[] = {{"Bigger", 0, 1}, {"Smaller", 0, 2}, {"Both", 0, 3}, {"both", 1, 7},
                        {"SMALLER ", 1, 6}, {"Bigger", 1, 5}, {"None", 1, 0}, {"", 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(GETRESIZE(Taken<ResizeMode>(c.name), c.keep), c.code) << c.name << " " << int(c.keep);
  }
}

TEST(Options, EachPictureRuleValueShowsItsWordAndTheWordGivesItBack) {
  const std::pair<ResizeMode, const char*> modes[] = {
      {ResizeMode::None, "None"},
      {ResizeMode::Bigger, "Bigger"},
      {ResizeMode::Smaller, "Smaller"},
      {ResizeMode::Both, "Both"}};
  for (auto [mode, word] : modes) {
    ResizeMode shown = mode;
    EXPECT_EQ(WordBinding(shown).read(), word);
    EXPECT_EQ(Taken<ResizeMode>(word), mode) << word;
    EXPECT_EQ(Taken<ResizeMode>(LowerWord(word) + "  "), mode) << word;
  }
  // 9 has no word, so read shows the fallback's word.
  ResizeMode outside{9};
  EXPECT_EQ(WordBinding(outside).read(), "None");
  const std::pair<PictureFilter, const char*> filters[] = {
      {PictureFilter::Bilinear, "Bilinear"}, {PictureFilter::Fast, "Fast"}, {PictureFilter::Bicubic, "Bicubic"}};
  for (auto [filter, word] : filters) {
    PictureFilter shown = filter;
    EXPECT_EQ(WordBinding(shown).read(), word);
    EXPECT_EQ(Taken<PictureFilter>(word), filter) << word;
  }
  // Only final blanks are trimmed, so " Both" matches nothing and falls back to None, as do the
  // partial words.
  for (const char* other : {"", "Big", "Bothe", " Both"}) {
    ResizeMode mode = ResizeMode::Both;
    WordBinding(mode).write(other);
    EXPECT_EQ(mode, ResizeMode::None) << other;
  }
  for (const char* other : {"", "Cubic", "Bicubic2"}) {
    PictureFilter filter = PictureFilter::Bicubic;
    WordBinding(filter).write(other);
    EXPECT_EQ(filter, PictureFilter::Fast) << other;
  }
}

// The explorer's preview keeps the aspect ratio; any stored code gives the mode it holds.
TEST(Options, ThePreviewsResizeCodeAndTheModeOfAnyCode) {
  EXPECT_EQ(PreviewResizeCode(ResizeMode::None), 0);
  EXPECT_EQ(PreviewResizeCode(ResizeMode::Bigger), 5);
  EXPECT_EQ(PreviewResizeCode(ResizeMode::Both), 7);
  // ResizeModeOfCode takes the code modulo the keep-aspect bit: 6 % 4 = 2 is Smaller and 9 % 4 = 1
  // is Bigger.
  const std::pair<uint8_t, ResizeMode> codes[] = {{0, ResizeMode::None},    {4, ResizeMode::None},
                                                  {2, ResizeMode::Smaller}, {6, ResizeMode::Smaller},
                                                  {7, ResizeMode::Both},    {9, ResizeMode::Bigger}};
  for (auto [code, mode] : codes) EXPECT_EQ(ResizeModeOfCode(code), mode) << int(code);
}

TEST(Words, BotIsTheAlignmentBottom) {
  // Only the whole word "Bot" expands; "Bot " and "Both" stay as they are.
  for (auto [word, full] : {std::pair<const char*, const char*>{"Bot", "Bottom"}, {"BOT", "Bottom"}, {"bot", "Bottom"},
                            {"Bottom", "Bottom"}, {"Top", "Top"}, {"Bot ", "Bot "}, {"Both", "Both"}, {"", ""}}) {
    EXPECT_EQ(AlignmentWord(word), full) << word;
  }
}

TEST(WindowsNames, NamesAPathCannotHoldAreTold) {
  // A leading blank, inner dots and a leading dot are held.
  for (const char* good : {"Alien", "Amélie (2001)", "千と千尋の神隠し", " lead", "a.b.c", ".hidden"})
    EXPECT_TRUE(zq::fs::HoldsExactly(good)) << good;
  // A final dot or blank, a forbidden character, a tab, ".", ".." and the empty name are all
  // refused.
  for (const char* bad : {"..\\..\\x", "Alien.", "Alien ", "a:b", "what?", "a*b", "a\"b", "a<b", "a>b", "a|b",
                          "tab\there", ".", "..", ""})
    EXPECT_FALSE(zq::fs::HoldsExactly(bad)) << bad;
}

}  // namespace
