// The list of entries a scan left out replaces its file whole: a link at its name is replaced
// as a link and nothing outside changes, and a scan killed at the list's first new byte leaves
// the earlier list whole.
#include <fstream>

#include "ScanFixture.h"
#include "zqtest/KilledAtFirstNewByte.h"
#include "zqtest/LinksAtAName.h"

namespace {

namespace fs = std::filesystem;
using zqtest::AtName;

class LeftOutFile : public ScanFixture {
 protected:
  // A media file whose name Windows cannot hold: one entry left out.
  void PutEntryLeftOut() {
    fs::create_directories(scratch_ / "B");
    std::ofstream(scratch_ / "B" / "film?.mkv") << "film";
  }
  fs::path List() const { return home_ / "ScanLeftOut.txt"; }

  zqtest::ScratchFolder outside_{"orvid-scan-outside"};
};

class LeftOutFileAtLink : public LeftOutFile, public ::testing::WithParamInterface<AtName> {};

TEST_P(LeftOutFileAtLink, TheListReplacesTheLinkAndNothingOutsideChanges) {
  zqtest::FillOutside(outside_.path());
  PutEntryLeftOut();
  zqtest::PlaceTwin(GetParam(), List());
  Scan("T:\\");
  const auto twin = zqtest::Tree(home_.path());
  const std::string status = STATUSNOW().PROCSTAT;
  ASSERT_EQ(status, "Ready - 1 entry left out, see ScanLeftOut.txt");
  fs::remove(List());

  zqtest::PlaceAt(GetParam(), List(), outside_.path());
  const auto outside = zqtest::Tree(outside_.path());
  Scan("T:\\");
  EXPECT_EQ(STATUSNOW().PROCSTAT, status);
  EXPECT_EQ(zqtest::Tree(outside_.path()), outside);
  EXPECT_TRUE(zqtest::PlainFileAt(List()));
  EXPECT_EQ(zqtest::Tree(home_.path()), twin);
}

INSTANTIATE_TEST_SUITE_P(EachLink, LeftOutFileAtLink, ::testing::ValuesIn(zqtest::kLinksAtAName),
                         [](const auto& info) { return zqtest::NameOf(info.param); });

TEST_F(LeftOutFile, AScanKilledAtTheListsFirstNewByteLeavesTheEarlierListWhole) {
  const std::string earlier =
      "3 entries left out of the scan of T:\\Old\\\r\n"
      "Folder link\tT:\\Old\\Up\r\n"
      "Path too long\tT:\\Old\\A\r\n"
      "Unreadable folder\tT:\\Old\\B\r\n";
  std::ofstream(List(), std::ios::binary) << earlier;
  PutEntryLeftOut();
  EXPECT_TRUE(zqtest::KilledAtFirstNewByte([&] { Scan("T:\\"); }));
  EXPECT_EQ(zqtest::FileBytes(List()), earlier);
}

}  // namespace
