/*
 * Checks when a QueueDataFile's Save overwrites its file. A file that failed to load for any
 * reason but being missing is kept while the queue is unchanged. A changed queue is written over
 * it, a missing file is written even when the queue is unchanged, and a loaded file is saved as
 * the queue stands, even when emptied. Load is tried against a file held without sharing, against
 * unreadable things made by the test library, and against no file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Layouts.h"
#include "ZQ_Vantor.h"
#include "hostlib/FileModes.h"
#include "hostlib/QueueFiles.h"
#include "zqtest/FileBytes.h"
#include "zqtest/NotAFile.h"
#include "zqtest/ScratchFolder.h"

namespace {

using namespace zq::rt;
namespace fs = std::filesystem;

class DataFile : public ::testing::Test {
 protected:
  zqtest::ScratchFolder dir;
  const std::string file = (dir / "AExtensions.dat").string();
  // One record of three fields, each ended by the byte 0xFD.
  const std::string bytes = "MP3\xFD" "cover\xFD" "0";
  Queue q{layouts::AEXTENSIONS};

  // Loads while another file object holds the file without sharing.
  int32_t LoadWhileHeld(QueueDataFile& data) {
    // Opened read-write with no sharing, so Load cannot open the file until the holder is
    // destroyed.
    const int32_t holder = FICreate();
    FIOpenFile(holder, static_cast<int32_t>(file.size()), file.c_str(), kReadWrite, kNoSharing, OPEN_EXISTING,
               FILE_ATTRIBUTE_NORMAL);
    const int32_t result = data.Load();
    FIDestroy(holder);
    return result;
  }
};

TEST_F(DataFile, AFileThatFailedToLoadIsKeptWhileTheQueueIsUnchanged) {
  std::ofstream(file, std::ios::binary) << bytes;
  QueueDataFile data(q, file);
  EXPECT_EQ(LoadWhileHeld(data), kQueueFileReadFailed);
  EXPECT_TRUE(data.Keeps());
  EXPECT_EQ(data.Save(), 0);
  EXPECT_EQ(zqtest::FileBytes(file), bytes);  // not overwritten by the empty queue
}

TEST_F(DataFile, OneThatIsNoFileOrOverTheBoundIsNotReadAndIsKept) {
  using namespace std::chrono_literals;
  for (const zqtest::Unreadable& c : zqtest::UnreadableThings(kLargestQueueFile)) {
    SCOPED_TRACE(c.what);
    fs::remove(file);
    c.make(file);
    // The type is taken before loading, to show that Save left whatever stands at the name in
    // place.
    const fs::file_status before = fs::symlink_status(file);
    QueueDataFile data(q, file);
    int32_t loaded = 0;
    DWORD error = 0;
    ASSERT_TRUE(zqtest::EndsWithin(10s, [&] {
      loaded = data.Load();
      error = GetLastError();
    }, file));
    EXPECT_EQ(loaded, kQueueFileReadFailed);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(q.Records(), 0u);
    EXPECT_TRUE(data.Keeps());
    EXPECT_EQ(data.Save(), 0);
    EXPECT_EQ(fs::symlink_status(file).type(), before.type());
  }
}

TEST_F(DataFile, AChangedQueueIsSavedOverIt) {
  std::ofstream(file, std::ios::binary) << bytes;
  QueueDataFile data(q, file);
  LoadWhileHeld(data);
  q.Buffer().SetText("EXT", "OGG");
  q.Add();
  data.Changed();
  EXPECT_FALSE(data.Keeps());
  // 6 is the length of "OGG\xFD\xFD0", the text written.
  EXPECT_EQ(data.Save(), 6);
  EXPECT_EQ(zqtest::FileBytes(file), "OGG\xFD\xFD" "0");
}

TEST_F(DataFile, AMissingFileIsWrittenEvenWhenUnchanged) {
  QueueDataFile data(q, file);
  EXPECT_EQ(data.Load(), kQueueFileReadFailed);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(data.Keeps());
  EXPECT_EQ(data.Save(), 0);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(data.Load(), 0);  // the next start reads it
}

TEST_F(DataFile, ALoadedFileIsSavedAsTheQueueIs) {
  std::ofstream(file, std::ios::binary) << bytes;
  QueueDataFile data(q, file);
  EXPECT_EQ(data.Load(), 0);
  EXPECT_EQ(q.Records(), 1u);
  q.Free();  // the user emptied the table
  EXPECT_EQ(data.Save(), 0);
  // The emptied queue writes an empty file.
  EXPECT_EQ(fs::file_size(file), 0u);
}

}  // namespace
