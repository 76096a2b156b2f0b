/*
 * Tests ListDirectory against a scratch folder that SetUp fills before each test with a
 * sub-folder, a 1,536-byte file and a dot-named file. Listing reads the queue back into a map
 * keyed by NAME. The tests check the entry count, "." and ".." coming first, attributes, size and
 * the ranges of date and time. They also cover a missing folder, an empty pattern and a drive
 * root.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "zqplatform/files.h"
#include "zqruntime/dirlist.h"
#include "zqtest/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace zq::rt;

struct Entry {
  std::string shortName;
  int64_t date, time;
  double size;
  int64_t attributes;
};

std::map<std::string, Entry> Listing(const Queue& q) {
  std::map<std::string, Entry> out;
  // Records are numbered from 1, so the loop runs over 1..Records() inclusive.
  for (uint32_t i = 1; i <= q.Records(); ++i) {
    const auto r = q.Peek(i);
    // The map drops listing order, so the tests check order through Peek instead.
    out[r->Text("NAME")] = {r->Text("SHORTNAME"), r->Whole("DATE"), r->Whole("TIME"),
                            r->Real("SIZE"), r->Whole("ATTRIB")};
  }
  return out;
}

class DirectoryList : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "Sub Folder");
    std::ofstream(dir_ / "Movie.mkv", std::ios::binary) << std::string(1536, 'm');
    std::ofstream(dir_ / ".hidden", std::ios::binary) << "h";
  }
  zqtest::ScratchFolder scratch_{"zqr-dirlist"};
  // Declared after scratch_, so it is initialised from the folder scratch_ has already created.
  fs::path dir_ = scratch_.path();
};

TEST_F(DirectoryList, ListsEveryEntryWithItsAttributes) {
  Queue q(DirectoryLayout());
  const std::string pattern = dir_.string() + "\\*.*";
  // Five entries: ".", "..", "Sub Folder", Movie.mkv and .hidden.
  EXPECT_EQ(ListDirectory(pattern, q), 5u);
  const auto entries = Listing(q);
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(q.Peek(1)->Text("NAME"), ".");
  EXPECT_EQ(q.Peek(2)->Text("NAME"), "..");
  for (const char* folder : {".", "..", "Sub Folder"}) {
    EXPECT_TRUE(entries.at(folder).attributes & kAttrDirectory) << folder;
  }
  const Entry& movie = entries.at("Movie.mkv");
  EXPECT_EQ(movie.size, 1536);
  EXPECT_FALSE(movie.attributes & kAttrDirectory);
  EXPECT_EQ(movie.shortName, "Movie.mkv");
  EXPECT_GE(movie.date, 20000101);
  EXPECT_LE(movie.date, 29991231);
  EXPECT_GE(movie.time, 0);
  // TIME counts hundredths of a second since midnight, so a day holds 24*60*60*100 = 8,640,000.
  EXPECT_LT(movie.time, 8640000);
  EXPECT_TRUE(entries.count(".hidden"));
}

TEST_F(DirectoryList, MissingFoldersGiveAnEmptyQueueAndRootsNoParent) {
  Queue q(DirectoryLayout());
  // A stale record shows that ListDirectory empties the queue even when the folder cannot be
  // listed.
  q.Buffer().SetText("NAME", "old");
  ASSERT_TRUE(q.Add());
  EXPECT_EQ(ListDirectory((dir_ / "missing").string() + "\\*.*", q), 0u);
  EXPECT_EQ(q.Records(), 0u);
  EXPECT_EQ(ListDirectory("", q), 0u);

  ASSERT_GT(ListDirectory("C:\\*.*", q), 0u);
  EXPECT_FALSE(Listing(q).count("..")) << "a drive root lists no parent";
}

}  // namespace
