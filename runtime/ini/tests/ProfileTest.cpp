/*
 * Checks the profile functions against real files in a scratch folder: defaults and trimming on
 * reading, writes that create and edit while keeping other bytes, cutting to the capacity, refused
 * entries and failed writes that leave a file as it was, things at the path that are not a
 * readable file, unusual line ends, and batch writes that match single writes. The fixture gives
 * each test a path in a fresh folder, Put to write raw bytes and Content to read them back
 * unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>
#include <string>
#include <vector>

#include "zqplatform/handles.h"
#include "zqruntime/ini.h"
#include "zqtest/NotAFile.h"
#include "zqtest/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using zq::rt::ReadProfileString;
using zq::rt::ProfileEntry;
using zq::rt::WriteProfileString;
using zq::rt::WriteProfileStrings;

// A file that once lost a setting: "\r\r\n" line ends, a section line "[b" cut by a lone CR,
// and a header "[b]" with bytes after its bracket.
const std::string kCutHeaderFile(
    "i\0\0 \0\xB0\x01\0\0; no\0\n\0\0z\ni\n[b\r\r\n[b]o\xFF\xFF\xFF\n\n\n\0\0\n\n\r\n", 42);

class Profile : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp only builds the path; the file exists only once a test writes it.
    file_ = (dir_ / "Orvid.INI").string();
  }

  // Binary mode keeps the CR and LF bytes exactly as the cases give them.
  void Put(const std::string& content) { std::ofstream(file_, std::ios::binary) << content; }
  std::string Content() const {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string Read(const char* section, const char* key, const char* fallback = "") const {
    return ReadProfileString(section, key, fallback, file_);
  }

  zqtest::ScratchFolder scratch_{"zqr-ini"};
  fs::path dir_ = scratch_.path();
  std::string file_;
};

TEST_F(Profile, MissingFileSectionOrKeyGivesTheDefault) {
  // Only the default is trimmed of trailing blanks; a value found in the file is returned as
  // stored.
  EXPECT_EQ(Read("MAIN", "ROOT", "none  "), "none") << "the default loses trailing blanks";
  Put("[MAIN]\r\nROOT=D:\\Films\r\n");
  EXPECT_EQ(Read("MAIN", "OTHER", "d"), "d");
  EXPECT_EQ(Read("CATALOG", "ROOT", ""), "");
  // A path inside a missing folder reads like a missing file.
  EXPECT_EQ(ReadProfileString("MAIN", "ROOT", "", (dir_ / "nofolder" / "x.ini").string()), "");
}

TEST_F(Profile, ReadsAsThePrivateProfileFunctionsDo) {
  // Holds an "=" inside a value, a quoted value, an empty value, a repeated key, a second section
  // differing only in case, and a last line with no end.
  Put("; comment\n[Catalog]\n  Title = My = films  \nQuoted=\"  padded  \"\nEmpty=\n"
      "Title=second\n[catalog]\nLater=x\n[PROCESS]\nDone=1");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"CATALOG", "TITLE", "My = films"},  // case-blind, "=" and inner blanks kept
      {" CATALOG ", " TITLE\t", "My = films"},  // names asked for without their blanks
      {"catalog", "quoted", "  padded  "},
      {"CATALOG", "Empty", ""},
      {"CATALOG", "Later", "(default)"},  // only the first section of a name is read
      {"PROCESS", "Done", "1"},           // last line without an end of line
  };
  // The default is "(default)", so an empty expected result shows the key was found.
  for (const Case& c : cases) EXPECT_EQ(Read(c.section, c.key, "(default)"), c.expected) << c.key;
}

TEST_F(Profile, WritesCreateFileSectionsAndKeysAndKeepEverythingElse) {
  ASSERT_TRUE(WriteProfileString("CATALOG", "TITLE", "a = b c", file_));
  // A new file gets CR LF line ends, since there is no first line to copy.
  EXPECT_EQ(Content(), "[CATALOG]\r\nTITLE=a = b c\r\n");
  ASSERT_TRUE(WriteProfileString("MAIN", "X", "1", file_));
  ASSERT_TRUE(WriteProfileString("catalog", "title", "new", file_));
  ASSERT_TRUE(WriteProfileString("CATALOG", "SECOND", "2", file_));
  // SECOND lands after TITLE inside CATALOG, not at the end of the file, and the section name
  // keeps its first spelling.
  EXPECT_EQ(Content(), "[CATALOG]\r\nTITLE=new\r\nSECOND=2\r\n[MAIN]\r\nX=1\r\n");
  EXPECT_EQ(Read("CATALOG", "TITLE"), "new");
  EXPECT_EQ(Read("MAIN", "X"), "1");

  // Lines the writer does not touch stay byte for byte, in the file's own line ends.
  Put("; keep me\n[A]\nk=1\n\n[B]\n  odd line\nz=9\n");
  ASSERT_TRUE(WriteProfileString("A", "n", "2", file_));
  ASSERT_TRUE(WriteProfileString("B", "z", "10", file_));
  // The new key n goes before the blank line, and the line "  odd line" is kept with its blanks.
  EXPECT_EQ(Content(), "; keep me\n[A]\nk=1\nn=2\n\n[B]\n  odd line\nz=10\n");
  // No file of the ".new~" name is left beside the profile after a write.
  EXPECT_FALSE(fs::exists(file_ + ".new~"));
}

TEST_F(Profile, LongValuesAreCutToTheBuffer) {
  const std::string value(1500, 'v');
  ASSERT_TRUE(WriteProfileString("PROCESS", "LIST", value, file_));
  // With the default capacity the value is cut to 1023 bytes, the capacity less one.
  EXPECT_EQ(Read("PROCESS", "LIST").size(), 1023u);
  EXPECT_EQ(ReadProfileString("PROCESS", "LIST", "", file_, 2000), value);
  // A capacity of 0 leaves no room at all, so even a found value reads as empty.
  EXPECT_EQ(ReadProfileString("PROCESS", "LIST", "", file_, 0), "");
  const std::string exact(1023, 'e');
  ASSERT_TRUE(WriteProfileString("PROCESS", "LIST", exact, file_));
  // A value exactly one byte below the capacity comes back whole.
  EXPECT_EQ(Read("PROCESS", "LIST"), exact);
}

TEST_F(Profile, UnsafeEntriesAndFailedWritesLoseNothing) {
  Put("[MAIN]\nA=1\n");
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  // In order: a value with a line break, a key with "=", a section with "]", an empty key, a blank
  // key, and a key starting with "[".
  const Case refused[] = {
      {"MAIN", "B", "line\r\n[EVIL]"},
      {"MAIN", "K=V", "x"},
      {"MA]IN", "B", "x"},
      {"MAIN", "", "x"},
      {"MAIN", "  ", "x"},
      {"MAIN", "[X]", "x"},
  };
  for (const Case& c : refused) EXPECT_FALSE(WriteProfileString(c.section, c.key, c.value, file_));
  // Every refused write left the file byte for byte as it was.
  EXPECT_EQ(Content(), "[MAIN]\nA=1\n");

  // A write into a missing folder fails rather than creating the folder.
  EXPECT_FALSE(WriteProfileString("MAIN", "A", "2", (dir_ / "no" / "x.ini").string()));
  // Making the file read-only makes the replacing write fail; permissions are restored afterwards
  // so the content can be checked.
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_FALSE(WriteProfileString("MAIN", "A", "2", file_)) << "a read-only file stays";
  EXPECT_FALSE(fs::exists(file_ + ".new~")) << "the new file is removed again";
  fs::permissions(file_, fs::perms::owner_all);
  EXPECT_EQ(Content(), "[MAIN]\nA=1\n");
}

TEST_F(Profile, AFileThatIsNoneOrTooLargeReadsAsMissingAtOnceAndIsNeverReplaced) {
  using namespace std::chrono_literals;
  // Each case makes something at the path that cannot be read as a profile; reading gives the
  // fallback, ProfileReadable and the write both fail with the case's error, and what is at the
  // path keeps its type.
  for (const zqtest::Unreadable& c : zqtest::UnreadableThings(zq::rt::kLargestProfileFile)) {
    SCOPED_TRACE(c.what);
    fs::remove(file_);
    c.make(file_);
    const fs::file_status before = fs::symlink_status(file_);
    std::string read;
    bool readable = true, written = true;
    DWORD readError = 0, writeError = 0;
    // The whole sequence must finish within ten seconds, so a read that blocks on the path fails
    // the test.
    ASSERT_TRUE(zqtest::EndsWithin(10s, [&] {
      read = Read("MAIN", "ROOT", "fallback");
      readable = zq::rt::ProfileReadable(file_);
      readError = GetLastError();
      written = WriteProfileString("MAIN", "ROOT", "new", file_);
      writeError = GetLastError();
    }, file_)) << "still reading";
    EXPECT_EQ(read, "fallback");
    EXPECT_FALSE(readable);
    EXPECT_EQ(readError, c.error);
    EXPECT_FALSE(written);
    EXPECT_EQ(writeError, c.error);
    // symlink_status looks at the path itself, so a link that was replaced by a regular file would
    // be seen.
    EXPECT_EQ(fs::symlink_status(file_).type(), before.type());
  }
  fs::remove(file_);
  // After removal the path is missing, which reads as an empty profile, not as a failure.
  EXPECT_TRUE(zq::rt::ProfileReadable(file_)) << "a missing file reads as empty";
}

// A line ends at LF, CR LF or a lone CR, and a header is "[" up to its "]": what is read is
// what a write finds, so a value set reads back, and every other byte stays.
TEST_F(Profile, ASettingWrittenIsReadBackWhateverTheLinesOfTheFile) {
  struct Case {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    std::string after;
  };
  // "[a" has no close, so it is no header: the write adds a new "[a]" section at the end; after a
  // lone CR the added line ends in CR LF.
  const Case cases[] = {
      {"a section line cut by a lone CR", kCutHeaderFile, "b", "k",
       kCutHeaderFile.substr(0, 39) + "k=g\n" + kCutHeaderFile.substr(39)},
      {"lone CR line ends", "[a]\rx=1\r", "a", "y", "[a]\rx=1\ry=g\r\n"},
      {"CR CR LF line ends", "[a]\r\r\nx=1\r\r\n", "a", "x", "[a]\r\r\nx=g\r\r\n"},
      {"bytes after a header's bracket", "[a] ; films\nx=1\n[b]\n", "a", "y", "[a] ; films\nx=1\ny=g\n[b]\n"},
      {"a bracket without its close", "[a\nx=1\n", "a", "x", "[a\nx=1\n[a]\nx=g\n"},
      {"no end on the last line", "[a]\nx=1", "a", "y", "[a]\nx=1\ny=g\n"},
  };
  for (const Case& c : cases) {
    Put(c.before);
    ASSERT_TRUE(WriteProfileString(c.section, c.key, "g", file_)) << c.name;
    EXPECT_EQ(Content(), c.after) << c.name;
    EXPECT_EQ(Read(c.section, c.key), "g") << c.name;
  }
  // Mixed ends in one text: "\r\r\n" counts as an empty line after "x=1", so y is still in section
  // a.
  Put("[a]\rx=1\r\r\ny=2\r");
  EXPECT_EQ(Read("a", "x"), "1");
  EXPECT_EQ(Read("a", "y"), "2");
}

// Many keys set on the text in memory and written once give the file that writing them one at a
// time gives; an entry refused is left out of both.
TEST_F(Profile, KeysWrittenAtOnceGiveTheFileOfKeysWrittenOneAtATime) {
  // Includes a key repeated under a section differing in case, a value with a line break that is
  // refused, and a value wrapped in quotes.
  const std::vector<ProfileEntry> entries{
      {"CATALOG", "Catalog1", "Top|1|2"}, {"PROCESS", "Root", "\"D:\\Films \""}, {"catalog", "CATALOG1", "Bot"},
      {"MAIN", "Bad", "two\r\nlines"},    {"EXPLORER", "LPPath", "C:\\"},         {"b", "k", "g"},
      {"PROCESS", "Replace", "1"}};
  // Starting texts: empty, CR LF with a blank line, a byte-order mark with no final end, lone CR
  // ends, and a file with a cut header.
  const std::string starts[] = {
      "",
      "; my notes\r\n[PROCESS]\r\nReplace=0\r\n\r\n[OTHER]\r\nmine=1\r\n",
      "\xEF\xBB\xBF[CATALOG]\nCatalog1=old\n[MAIN]\nBad=kept",
      "[PROCESS]\rRoot=x\r[MAIN]\r",
      kCutHeaderFile,
  };
  const std::string once = (dir_ / "once.ini").string();
  for (const std::string& start : starts) {
    Put(start);
    // Return values are ignored here, since the entry with a line break is refused each time.
    for (const ProfileEntry& e : entries) WriteProfileString(e.section, e.key, e.value, file_);
    std::ofstream(once, std::ios::binary) << start;
    // False because one entry was refused, though the valid ones are still written.
    EXPECT_FALSE(WriteProfileStrings(entries, once)) << "the refused entry is told";
    std::ifstream in(once, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), Content()) << start;
  }
  const std::string fresh = (dir_ / "fresh.ini").string();
  // Three valid entries into a missing file create it and succeed.
  EXPECT_TRUE(WriteProfileStrings({entries.data(), 3}, fresh));
  // With only the refused entry nothing is set, so the write fails and no file is made.
  EXPECT_FALSE(WriteProfileStrings({entries.data() + 3, 1}, (dir_ / "none.ini").string()));
  EXPECT_FALSE(fs::exists(dir_ / "none.ini")) << "nothing to set, nothing written";
}

}  // namespace
