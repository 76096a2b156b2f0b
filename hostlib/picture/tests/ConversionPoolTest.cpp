// The conversion pool: what it writes, in the order asked, is what GRCONVERT writes; its workers
// write nothing; what is not asked for is dropped; it holds no more than its limits, counting
// the pictures being converted by their working size; a picture too large for them converts
// alone; a source changed after it was converted ahead is converted again; without workers the
// asking thread converts; below a held root, what is read and written there is the folder held.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "Image.h"
#include "ZQ_Graphic.h"
#include "codecs/Codecs.h"
#include "hostlib/ConversionPool.h"
#include "hostlib/Picture.h"
#include "zqplatform/folderlock.h"
#include "zqplatform/heldroot.h"
#include "zqtest/FileBytes.h"
#include "zqtest/ScratchFolder.h"
#include "zqtest/TreeContents.h"

namespace {

namespace fs = std::filesystem;
using hostlib::Conversion;
using hostlib::ConversionPool;
using Files = std::map<std::string, std::string>;

// Builds a picture of 4 bytes per pixel that differs by seed: the first byte follows a sine across
// x shifted by seed, the second climbs with y, the third is x times seed in its low byte and the
// fourth is 255. With seed 0 the third byte is 0 throughout, and the first is 127 at x = 0.
zq::gr::Image Gradient(int32_t width, int32_t height, int32_t seed) {
  zq::gr::Image image = zq::gr::MakeImage(width, height, false);
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* p = image.Row(y);
    for (int32_t x = 0; x < width; ++x, p += 4) {
      // The sine keeps the first byte within 7 to 247. The second byte uses integer division, so
      // at y = 199 of 200 rows it is 199 * 255 / 200 = 253 and never reaches 255.
      p[0] = uint8_t(127 + 120 * std::sin((x + seed) * 0.05)), p[1] = uint8_t(y * 255 / height);
      p[2] = uint8_t((x * seed) & 0xFF), p[3] = 255;
    }
  }
  return image;
}

// Maps each file name directly in the folder to its bytes, without going into subfolders, so two
// output folders compare equal only when they hold the same names with the same contents.
Files Contents(const fs::path& folder) {
  Files files;
  for (const auto& e : fs::directory_iterator(folder)) files[e.path().filename().string()] = zqtest::FileBytes(e.path());
  return files;
}

// Polls until the condition holds; false when it did not within the deadline.
bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    // Once the deadline has passed the condition is not tried again; the 2 ms sleep keeps the poll
    // from spinning.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Each test gets six sources p0 to p5 (PNG for even numbers, JPEG for odd), 200 rows high and 300
// + 40n wide, so p3 is 420 wide; a broken.png; and four conversion threads. TearDown restores one
// thread per hardware thread.
class Pool : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(in_);
    for (int n = 0; n < 6; ++n) {
      ASSERT_TRUE(zq::gr::WriteFileWith(n % 2 ? zq::gr::WriteJpeg : zq::gr::WritePng, Gradient(300 + 40 * n, 200, n),
                                        (in_ / ("p" + std::to_string(n) + (n % 2 ? ".jpg" : ".png"))).string()));
    }
    // Starts with the PNG signature bytes and goes on with text that is no picture data.
    std::ofstream(in_ / "broken.png") << "\x89PNG\r\n\x1A\n not a picture";
    hostlib::SetConversionThreads(4);
  }
  void TearDown() override { hostlib::SetConversionThreads(std::thread::hardware_concurrency()); }

  // Conversions into a folder: the pictures in turn with other sizes and targets, a missing and
  // a broken source, and targets that two conversions share.
  std::vector<Conversion> List(const fs::path& out, int count) const {
    std::vector<Conversion> list;
    const char* targets[] = {".aai", ".aai", ".png", ".jpg", ".bmp"};
    for (int i = 0; i < count; ++i) {
      std::string source = (in_ / ("p" + std::to_string(i % 6) + (i % 6 % 2 ? ".jpg" : ".png"))).string();
      // Sources 3, 10, 17, 24, 31 and 38 become the missing file; i = 38 also meets the next test,
      // and the later assignment makes it the broken one.
      if (i % 7 == 3) source = (in_ / "missing.jpg").string();
      if (i % 11 == 5) source = (in_ / "broken.png").string();
      // Names repeat every 9 and extensions every 5, so i = 36 writes t0.aai as i = 0 does, and
      // that shared target ends holding whichever was written last.
      const std::string target = (out / ("t" + std::to_string(i % 9) + targets[i % 5])).string();
      // Example: i = 4 converts p4.png into t4.bmp with resize mode 4, 140 by 110, filter 1.
      list.push_back({source, target, uint8_t(i % 8), 100 + 10 * i, 90 + 5 * i, uint8_t(i % 3)});
    }
    return list;
  }
  static std::vector<ConversionPool::Job> Jobs(const std::vector<Conversion>& list) {
    std::vector<ConversionPool::Job> jobs;
    // Keys go 0, 10, 20 and so on; a test asks for list[i] with key 10 * i to meet its job.
    for (size_t i = 0; i < list.size(); ++i) jobs.push_back({10 * i, list[i]});
    return jobs;
  }

  zqtest::ScratchFolder folder_{"pool"};
  fs::path in_ = folder_ / "in";
};

TEST_F(Pool, WritesInTheOrderAskedWhatGrconvertWritesAndAnswersAsItDoes) {
  const fs::path one = folder_ / "one";
  fs::create_directories(one);
  const std::vector<Conversion> sequence = List(one, 40);
  std::vector<int32_t> expected;
  for (const Conversion& c : sequence)
    expected.push_back(GRCONVERT(c.source, c.target, c.resizeMode, c.width, c.height, c.filter));
  // By the targets' paths, and below a root held open.
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "below a held root" : "by path");
    const fs::path many = folder_ / (held ? "held" : "many");
    fs::create_directories(many);
    const std::vector<Conversion> ahead = List(many, 40);
    std::vector<int32_t> results;
    {
      // The lock is taken in both passes but handed to the pool only in the pass below a held
      // root.
      const std::unique_ptr<zq::fs::FolderLock> lock = zq::fs::FolderLock::Take(many.c_str());
      ASSERT_NE(lock, nullptr);
      const zq::fs::HeldRoot root(*lock, many.string());
      // Empty braces give the pool its default limits. The inner block ends the pool, root and
      // lock before the folders are compared.
      ConversionPool pool(Jobs(ahead), {}, held ? &root : nullptr);
      EXPECT_EQ(pool.Workers(), 4u);
      // Asking in list order matters, because the shared targets match one/ only if their last
      // writer is the same.
      for (size_t i = 0; i < ahead.size(); ++i) results.push_back(pool.Convert(10 * i, ahead[i]));
    }
    EXPECT_EQ(results, expected);
    EXPECT_EQ(Contents(many), Contents(one));
    // The three counts require the list to produce a success, a failed open (missing.jpg) and
    // damaged data (broken.png), so the comparison covers each kind.
    EXPECT_NE(std::count(results.begin(), results.end(), 1), 0);
    EXPECT_NE(std::count(results.begin(), results.end(), GR_ERROR_OPEN), 0);
    EXPECT_NE(std::count(results.begin(), results.end(), GR_ERROR_CORRUPT), 0);
  }
}

TEST_F(Pool, BelowAHeldRootATargetReachedThroughALinkFailsAsAWriteAndNothingIsWrittenThere) {
  const fs::path root = folder_ / "root", outside = folder_ / "outside";
  fs::create_directories(root);
  fs::create_directories(outside);
  // root/linked leads to outside, so the first target's path passes through a link below the held
  // root.
  fs::create_directory_symlink(outside, root / "linked");
  const std::vector<Conversion> list = {{(in_ / "p0.png").string(), (root / "linked/t.aai").string()},
                                        {(in_ / "p1.jpg").string(), (root / "t.aai").string()}};
  const std::unique_ptr<zq::fs::FolderLock> lock = zq::fs::FolderLock::Take(root.c_str());
  ASSERT_NE(lock, nullptr);
  const zq::fs::HeldRoot held(*lock, root.string());
  // Runs once with workers converting ahead and once with the asking thread converting.
  for (const uint32_t workers : {4u, 0u}) {
    SCOPED_TRACE(workers);
    hostlib::SetConversionThreads(workers);
    ConversionPool pool(Jobs(list), {}, &held);
    // Cleared first, so the error checked can only come from this Convert.
    SetLastError(0);
    EXPECT_EQ(pool.Convert(0, list[0]), GR_ERROR_WRITE);
    EXPECT_EQ(GetLastError(), ERROR_STOPPED_ON_SYMLINK);
    EXPECT_EQ(pool.Convert(10, list[1]), 1);
    EXPECT_TRUE(fs::is_empty(outside));
  }
}

TEST_F(Pool, BelowAHeldRootItsSourcesAreReadInTheFolderHeldWhenItsPathLeadsToAnotherOfTheSameNames) {
  const fs::path root = folder_ / "root", twin = folder_ / "twin", link = folder_ / "link",
                 reference = folder_ / "reference";
  const auto exchange = [&] {
    // renameat2 with RENAME_EXCHANGE swaps the two names in one step: root becomes the link to
    // twin and link becomes the folder held. A second call restores them.
    ASSERT_EQ(renameat2(AT_FDCWD, root.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE), 0) << errno;
  };
  // The same names in both folders, other pictures in each; what the root's own convert to.
  for (const auto& [folder, first, second] : {std::tuple{root, "p0.png", "p1.jpg"}, {twin, "p2.png", "p3.jpg"}}) {
    fs::create_directories(folder / "A");
    fs::create_directories(folder / "B");
    fs::copy_file(in_ / first, folder / "A/folder.png");
    fs::copy_file(in_ / second, folder / "B/folder.jpg");
  }
  fs::create_directory_symlink(twin, link);
  fs::create_directories(reference);
  const std::vector<Conversion> list = {{(root / "A/folder.png").string(), (root / "A/folder.aai").string()},
                                        {(root / "B/folder.jpg").string(), (root / "B/folder.aai").string()}};
  // Root's own pictures are converted before any swap, to compare with what the pool writes.
  EXPECT_EQ(GRCONVERT(list[0].source, (reference / "A.aai").string(), 0, 0, 0, 0), 1);
  EXPECT_EQ(GRCONVERT(list[1].source, (reference / "B.aai").string(), 0, 0, 0, 0), 1);
  // A snapshot of twin, which must come out unchanged.
  const auto theTwin = zqtest::Tree(twin);
  // Converted ahead before the root's path led to the twin, and converted once it does.
  for (const uint32_t workers : {4u, 0u}) {
    SCOPED_TRACE(workers);
    hostlib::SetConversionThreads(workers);
    {
      const std::unique_ptr<zq::fs::FolderLock> lock = zq::fs::FolderLock::Take(root.c_str());
      ASSERT_NE(lock, nullptr);
      const zq::fs::HeldRoot held(*lock, root.string());
      ConversionPool pool(Jobs(list), {}, &held);
      // The swap waits until the pool holds as many converted pictures as it has workers.
      ASSERT_TRUE(WaitFor([&] { return pool.Holding().converted == pool.Workers(); }));
      exchange();  // the root's path leads to the twin; the folder held stands as "link"
      EXPECT_EQ(pool.Convert(0, list[0]), 1);
      EXPECT_EQ(pool.Convert(10, list[1]), 1);
    }
    EXPECT_EQ(zqtest::Tree(twin), theTwin);
    for (const char* film : {"A", "B"}) {
      // Here / binds tighter than +=, so the right side reads reference/A.aai or reference/B.aai.
      // The outputs are read through link, the held folder's name after the swap.
      EXPECT_TRUE(zqtest::FileBytes(link / film / "folder.aai") == zqtest::FileBytes(reference / film += ".aai"))
          << film << " is not its own picture's conversion";
    }
    // Swaps back and removes the outputs, so the next pass starts with root as the real folder and
    // no targets written.
    exchange();
    fs::remove(root / "A/folder.aai");
    fs::remove(root / "B/folder.aai");
  }
}

TEST_F(Pool, ItsWorkersWriteNothingAndWhatIsNotAskedForIsDropped) {
  const fs::path out = folder_ / "out";
  fs::create_directories(out);
  std::vector<Conversion> list;
  for (int i = 0; i < 12; ++i) list.push_back({(in_ / "p0.png").string(), (out / (std::to_string(i) + ".aai")).string()});
  {
    // Limits of three pictures and 2^30 bytes, so only the picture count binds.
    ConversionPool pool(Jobs(list), {3, 1LL << 30});
    ASSERT_TRUE(WaitFor([&] { return pool.Holding().converted == 3; }));
    // Three pictures are converted yet out is empty, so converting ahead writes nothing.
    EXPECT_TRUE(fs::is_empty(out));
    // Key 0 is never asked for.
    EXPECT_EQ(pool.Convert(10, list[1]), 1);  // the first passed over
    EXPECT_EQ(pool.Convert(40, list[4]), 1);
    // After two were taken, the workers refill to three held, and the peak stays at three.
    ASSERT_TRUE(WaitFor([&] { return pool.Holding().pictures == 3; }));
    EXPECT_LE(pool.Peak().pictures, 3u);
  }
  // Only the two asked for were written; the jobs converted ahead and never asked for, key 0 among
  // them, left no file.
  EXPECT_EQ(Contents(out).size(), 2u);
  EXPECT_TRUE(fs::exists(out / "1.aai"));
  EXPECT_TRUE(fs::exists(out / "4.aai"));
}

TEST_F(Pool, ABytesLimitHoldsNoMoreThanThePicturesBeingConvertedWhenItFilled) {
  const fs::path out = folder_ / "out";
  fs::create_directories(out);
  std::vector<Conversion> list;
  for (int i = 0; i < 30; ++i) list.push_back({(in_ / "p2.png").string(), (out / "a.aai").string(), 3, 50 + i, 50});
  // A one-byte limit that any picture overfills, so what is held is bounded by what the workers
  // had started when it filled.
  ConversionPool pool(Jobs(list), {100, 1});
  for (size_t i = 0; i < list.size(); ++i) pool.Convert(10 * i, list[i]);
  EXPECT_LE(pool.Peak().pictures, pool.Workers());
  EXPECT_GT(pool.Peak().bytes, 0);
}

// The working size that the pool counts for a conversion: the lengths and data of both paths with
// the conversion's settings, passed to Gr_WorkingBytes.
int64_t WorkingBytes(const Conversion& c) {
  return Gr_WorkingBytes(int32_t(c.source.size()), c.source.data(), int32_t(c.target.size()), c.target.data(),
                         c.resizeMode, c.width, c.height, c.filter);
}

// Asks for each conversion once the workers have converted it ahead, with the reference each
// gives from GRCONVERT into reference/: every result 1 and every file alike.
void AskWhenConvertedAhead(ConversionPool& pool, const std::vector<Conversion>& list, const fs::path& out,
                           const fs::path& reference) {
  for (size_t i = 0; i < list.size(); ++i) {
    // Each ask waits until a converted picture is held, so it is met from what was converted
    // ahead.
    ASSERT_TRUE(WaitFor([&] { return pool.Holding().converted >= 1; })) << "job " << i << " never converted";
    EXPECT_EQ(pool.Convert(10 * i, list[i]), 1);
    const Conversion& c = list[i];
    // The reference file takes the target's file name, so the two folders compare name by name.
    const std::string alike = (reference / fs::path(c.target).filename()).string();
    EXPECT_EQ(GRCONVERT(c.source, alike, c.resizeMode, c.width, c.height, c.filter), 1);
  }
  EXPECT_EQ(Contents(out), Contents(reference));
}

TEST_F(Pool, APictureStartsOnlyWhenItsWorkingSizeFitsBesideWhatIsHeld) {
  hostlib::SetConversionThreads(8);
  const fs::path out = folder_ / "out", reference = folder_ / "reference";
  fs::create_directories(out);
  fs::create_directories(reference);
  std::vector<Conversion> list;
  for (int i = 0; i < 10; ++i)
    list.push_back({(in_ / "p3.jpg").string(), (out / (std::to_string(i) + ".aai")).string(), 0, 0, 0, 0});
  const int64_t working = WorkingBytes(list[0]);
  // p3 decodes to 420 * 200 * 4 = 336000 bytes, the least its working size can be.
  ASSERT_GT(working, 420 * 200 * 4);  // the decoded picture at least
  // The first limit, 100, is above the ten jobs. The bytes are one more than one picture's working
  // size, which leaves no room for a second picture.
  const hostlib::PoolLimits limits{100, working + 1};  // room for one picture at a time
  ConversionPool pool(Jobs(list), limits);
  EXPECT_EQ(pool.Workers(), 8u);
  AskWhenConvertedAhead(pool, list, out, reference);
  // A peak of exactly one means that, even with eight workers, the pictures were converted one at
  // a time.
  EXPECT_EQ(pool.Peak().pictures, 1u);
  EXPECT_LE(pool.Peak().bytes, limits.bytes);
}

TEST_F(Pool, APictureTooLargeForTheLimitOnItsOwnIsConvertedAloneAhead) {
  hostlib::SetConversionThreads(8);
  ASSERT_TRUE(zq::gr::WriteFileWith(zq::gr::WritePng, Gradient(2400, 1600, 9), (in_ / "large.png").string()));
  const fs::path out = folder_ / "out", reference = folder_ / "reference";
  fs::create_directories(out);
  fs::create_directories(reference);
  std::vector<Conversion> list;
  for (int i = 0; i < 6; ++i) {
    // Jobs 2 and 3 use the 2400 by 1600 picture, which decodes to at least 2400 * 1600 * 4 =
    // 15360000 bytes.
    const std::string source = (in_ / (i == 2 || i == 3 ? "large.png" : "p0.png")).string();
    list.push_back({source, (out / (std::to_string(i) + ".aai")).string(), 2 | 4, 1000, 1000, 2});
  }
  const int64_t small = WorkingBytes(list[0]), large = WorkingBytes(list[2]);
  ASSERT_GT(large, 2400LL * 1600 * 4);
  // Room for three small pictures; the large one alone exceeds it.
  const hostlib::PoolLimits limits{100, 3 * small};
  ASSERT_GT(large, limits.bytes);
  ConversionPool pool(Jobs(list), limits);
  AskWhenConvertedAhead(pool, list, out, reference);
  // The peak equals the large working size exactly, so nothing else was held while it converted,
  // and exceeding the limit did not stop it.
  EXPECT_EQ(pool.Peak().bytes, large);  // alone: nothing held beside it
}

TEST_F(Pool, ASourceChangedOrGoneAfterItWasConvertedAheadIsConvertedAsItStandsNow) {
  const fs::path out = folder_ / "out", reference = folder_ / "reference";
  fs::create_directories(out);
  fs::create_directories(reference);
  const std::string source = (in_ / "p0.png").string();
  const std::vector<Conversion> list = {{source, (out / "a.aai").string(), 0, 0, 0, 0},
                                        {(in_ / "p2.png").string(), (out / "b.aai").string(), 0, 0, 0, 0}};
  ConversionPool pool(Jobs(list));
  ASSERT_TRUE(WaitFor([&] { return pool.Holding().converted == 2; }));
  // After both are converted ahead, a's source gets p4's bytes and b's source is removed.
  fs::copy_file(in_ / "p4.png", source, fs::copy_options::overwrite_existing);
  fs::remove(in_ / "p2.png");
  // a.aai must match GRCONVERT of the new bytes, not the picture converted ahead.
  EXPECT_EQ(pool.Convert(0, list[0]), 1);
  EXPECT_EQ(pool.Convert(10, list[1]), GR_ERROR_OPEN);
  EXPECT_EQ(GRCONVERT(source, (reference / "a.aai").string(), 0, 0, 0, 0), 1);
  EXPECT_EQ(zqtest::FileBytes(out / "a.aai"), zqtest::FileBytes(reference / "a.aai"));
  // The failed open writes no target.
  EXPECT_FALSE(fs::exists(out / "b.aai"));
}

TEST_F(Pool, AConversionAskedOtherwiseThanItsJobIsConvertedAsAsked) {
  const fs::path out = folder_ / "out", reference = folder_ / "reference";
  fs::create_directories(out);
  fs::create_directories(reference);
  Conversion planned{(in_ / "p1.jpg").string(), (out / "a.aai").string(), 7, 100, 100, 2};
  // The job for key 5 plans width 100; the ask changes it to 50.
  ConversionPool pool({{5, planned}});
  Conversion asked = planned;
  asked.width = 50;
  EXPECT_EQ(pool.Convert(5, asked), 1);
  // Key 6 has no job and still converts, writing the same conversion over a.aai.
  EXPECT_EQ(pool.Convert(6, asked), 1);  // no job of that key at all
  EXPECT_EQ(GRCONVERT(asked.source, (reference / "a.aai").string(), 7, 50, 100, 2), 1);
  EXPECT_EQ(zqtest::FileBytes(out / "a.aai"), zqtest::FileBytes(reference / "a.aai"));
}

TEST_F(Pool, WithoutWorkersTheAskingThreadConverts) {
  // Zero threads give zero workers.
  hostlib::SetConversionThreads(0);
  const fs::path one = folder_ / "one", here = folder_ / "here";
  fs::create_directories(one);
  fs::create_directories(here);
  const std::vector<Conversion> sequence = List(one, 12), asked = List(here, 12);
  ConversionPool pool(Jobs(asked));
  EXPECT_EQ(pool.Workers(), 0u);
  for (size_t i = 0; i < asked.size(); ++i) {
    const Conversion& c = sequence[i];
    EXPECT_EQ(pool.Convert(10 * i, asked[i]), GRCONVERT(c.source, c.target, c.resizeMode, c.width, c.height, c.filter));
  }
  EXPECT_EQ(Contents(here), Contents(one));
  // A peak of zero pictures means nothing was held: each conversion ran when it was asked for.
  EXPECT_EQ(pool.Peak().pictures, 0u);
}

}  // namespace
