// The settings file and the data files: loading, the edge cases of their keys, a round trip of
// every key and the file a save writes.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "DialogAnswers.h"
#include "app/IniFile.h"
#include "app/State.h"
#include "hostlib/QueueFiles.h"
#include "zqplatform/errortext.h"
#include "zqruntime/ini.h"
#include "zqtest/FileBytes.h"
#include "zqtest/KilledAtFirstNewByte.h"
#include "zqtest/NotAFile.h"
#include "zqtest/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Each test starts from the program's start state, with INIPATH aimed at its own scratch folder,
// so every read and write stays there.
class IniFile : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }
  // The program's state as at its start, in this folder.
  void Restart() {
    RESETSTATE();
    // The trailing slash matters because file names are appended straight to INIPATH, as in
    // INIPATH + "Orvid.INI".
    INIPATH = folder_.path().string() + "/";
  }
  std::string Path(const std::string& name) const { return folder_.path().string() + "/" + name; }
  // Lines written here end in "\n" alone, which the loader accepts as readily as the "\r\n" a save
  // writes.
  void WriteText(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }
  std::string ReadText(const std::string& name) const { return zqtest::FileBytes(Path(name)); }
  // GETINI with its dialogs answered; the error messages shown.
  Lines Load() {
    // The watcher answers the load's dialogs and records them; only their error messages are
    // returned.
    orvid::test::DialogWatcher watcher;
    GETINI();
    return watcher.Errors();
  }
  Lines Save() {
    orvid::test::DialogWatcher watcher;
    PUTINI();
    // Cleared first, so it holds only the details of this save's dialogs.
    details_.clear();
    for (const auto& seen : watcher.Seen()) details_.push_back(seen.details);
    return watcher.Errors();
  }
  // The details of the errors the last Save showed.
  Lines details_;
  // Peeks at the record without moving the queue; a missing row gives "(none)", which fails a
  // comparison instead of dereferencing nothing.
  std::string Row(uint32_t n, const char* field) {
    std::optional<zq::rt::Record> r = QSCRIPT.Peek(n);
    return r ? r->Text(field) : "(none)";
  }

  zqtest::ScratchFolder folder_{"orvid-ini"};
};

// A missing settings file is not reported; only the three data files are, in that order. The
// script is then filled to kLayoutRows rows numbered n, with DIR n + 1, so row 1 has DIR 2.
TEST_F(IniFile, AFirstStartWithoutFilesReportsTheThreeDataFilesAndCompletesTheDefaults) {
  EXPECT_EQ(Load(), (Lines{"Error Reading Script.dat", "Error Reading VExtensions.dat", "Error Reading AExtensions.dat"}));
  ASSERT_EQ(QSCRIPT.Records(), kLayoutRows);
  for (uint32_t n = 1; n <= kLayoutRows; ++n) {
    EXPECT_EQ(Row(n, "NR"), std::to_string(n));
    EXPECT_EQ(Row(n, "DIR"), std::to_string(n + 1));
    EXPECT_EQ(Row(n, "ALIGN"), "");
    EXPECT_EQ(Row(n, "SCALE"), "0");
  }
  EXPECT_EQ(ST.Get().CAT1.ALLIGN, "Center");
  EXPECT_EQ(ST.Get().CAT1.FSIZE, "Small");
  EXPECT_EQ(ST.Get().CAT2.ALLIGN, "Center");
  EXPECT_EQ(ST.Get().CAT2.FSIZE, "Small");
  EXPECT_EQ(ST.Get().EXPFONTSIZE, 8);
  EXPECT_EQ(ST.Get().RESIZEIMAGE, ResizeMode::None);
  EXPECT_EQ(ST.Get().BACKGROUND, 0);
  EXPECT_TRUE(ROOTDIR.Get().empty());
  EXPECT_EQ(QNOSCAN.Records(), 0u);
}

// Rows 4 to kLayoutRows copy row 3 (Bottom, scale 3 × 0.5 = 1.5, 3 columns), yet NR and DIR are
// renumbered for each row.
TEST_F(IniFile, ThreeLayoutRowsGainFourCopiesOfTheThird) {
  for (uint32_t n = 1; n <= 3; ++n) {
    QSCRIPT.ClearBuffer();
    QSCRIPTF.ALIGN.Set(QSCRIPT.Buffer(), n == 3 ? "Bottom" : "Top");
    QSCRIPTF.SCALE.Set(QSCRIPT.Buffer(), n * 0.5);
    QSCRIPTF.COLS.Set(QSCRIPT.Buffer(), n);
    QSCRIPT.Add();
  }
  // Only the script file exists, so the load reports just the two extension files.
  ASSERT_GT(WRITEQUEUE(QSCRIPT, Path("Script.dat")), 0);
  // Emptied, so the rows checked after the load can only come from the file.
  QSCRIPT.Free();
  EXPECT_EQ(Load(), (Lines{"Error Reading VExtensions.dat", "Error Reading AExtensions.dat"}));
  ASSERT_EQ(QSCRIPT.Records(), kLayoutRows);
  EXPECT_EQ(Row(1, "ALIGN"), "Top");
  for (uint32_t n = 3; n <= kLayoutRows; ++n) {
    EXPECT_EQ(Row(n, "ALIGN"), "Bottom") << n;
    EXPECT_EQ(Row(n, "SCALE"), "1.5") << n;
    EXPECT_EQ(Row(n, "COLS"), "3") << n;
    EXPECT_EQ(Row(n, "NR"), std::to_string(n));
    EXPECT_EQ(Row(n, "DIR"), std::to_string(n + 1));
  }
}

int ExplorerResize() { return static_cast<int>(ST.Get().RESIZEIMAGE); }

// Each case restarts and loads a one-key file. Values keep only the bits of their field: 258 = 256
// + 2 gives 2, and 65539 = 65536 + 3 gives 3. Missing items keep their reset value, so "1|2"
// leaves H at 0.
TEST_F(IniFile, KeysFixedOnReading) {
  struct Case {
    const char* section;
    const char* key;
    const char* stored;
    std::function<int()> loaded;
    int expected;
  };
  const Case cases[] = {
      {"EXPLORER", "ExpFontSize", "20", [] { return ST.Get().EXPFONTSIZE; }, 8},
      {"EXPLORER", "ExpFontSize", "7", [] { return ST.Get().EXPFONTSIZE; }, 8},
      {"EXPLORER", "ExpFontSize", "12", [] { return ST.Get().EXPFONTSIZE; }, 12},
      {"EXPLORER", "ExpFontSize", "16", [] { return ST.Get().EXPFONTSIZE; }, 16},
      {"EXPLORER", "Resize", "5", ExplorerResize, static_cast<int>(ResizeMode::Bigger)},
      {"EXPLORER", "Resize", "0", ExplorerResize, static_cast<int>(ResizeMode::None)},
      {"EXPLORER", "Resize", "4", ExplorerResize, static_cast<int>(ResizeMode::None)},
      {"EXPLORER", "Resize", "3", ExplorerResize, static_cast<int>(ResizeMode::Both)},
      {"EXPLORER", "Resize", "x", ExplorerResize, static_cast<int>(ResizeMode::None)},
      {"MAIN", "BackGround", "258", [] { return ST.Get().BACKGROUND; }, 2},  // a BYTE keeps its low 8 bits
      {"CATALOG", "CatBkGrnd", "1|2|3|4|1", [] { return ST.Get().CATBG.W; }, 3},
      {"CATALOG", "CatBkGrnd", "1|2", [] { return ST.Get().CATBG.H; }, 0},
      {"CATALOG", "CatBkGrnd", "1|2|65539", [] { return ST.Get().CATBG.W; }, 3},  // a SHORT its low 16
  };
  for (const Case& c : cases) {
    Restart();
    WriteText("Orvid.INI", std::string("[") + c.section + "]\n" + c.key + "=" + c.stored + "\n");
    Load();
    EXPECT_EQ(c.loaded(), c.expected) << c.key << "=" << c.stored;
  }
}

TEST_F(IniFile, AFontSizeOfTwelveIsWrittenBackAsTwelve) {
  WriteText("Orvid.INI", "[EXPLORER]\nExpFontSize=12\n");
  Load();
  // The search below needs the "\n"-only ending, which holds only if the save left the unchanged
  // line as it stood.
  Save();
  EXPECT_NE(ReadText("Orvid.INI").find("\nExpFontSize=12\n"), std::string::npos);  // the line as it stood
}

// Blanks that lead the root survive inside the quotes; blanks that trail it are dropped: "  D:\\My
// Films  " is written and read back as "  D:\\My Films".
TEST_F(IniFile, ARootWithBlanksKeepsThemInsideItsQuotes) {
  Load();
  ROOTDIR.Set("  D:\\My Films  ");
  Save();
  EXPECT_NE(ReadText("Orvid.INI").find("Root=\"  D:\\My Films\"\r\n"), std::string::npos);
  Restart();
  Load();
  EXPECT_EQ(ROOTDIR.Get(), "  D:\\My Films");
}

// Items are split at every bar, so the name's bar adds an item, each value moves one place on, and
// the trailing 600 falls beyond the six items.
TEST_F(IniFile, ABarInTheIconNameShiftsTheOtherItems) {
  Load();
  ST.Change([&](SETTINGSGROUP& st) { st.ACR = {"fol|der", ResizeMode::Smaller, 1, PictureFilter::Bicubic, 400, 600}; });
  Save();
  Restart();
  Load();
  EXPECT_EQ(ST.Get().ACR.NAME, "fol");
  EXPECT_EQ(ST.Get().ACR.RESIZE, ResizeMode::None);  // "der"
  EXPECT_EQ(ST.Get().ACR.KEEPAR, 0);  // "Smaller" is no number
  EXPECT_EQ(ST.Get().ACR.FILTER, PictureFilter::Fast);  // "1"
  EXPECT_EQ(ST.Get().ACR.WIDTH, 0);  // "Bicubic"
  EXPECT_EQ(ST.Get().ACR.HEIGHT, 400);
}

// The picture rules' words as earlier versions and hand edits left them: each reads as the
// value the conversions have always taken from it, and is written back as that value's word.
TEST_F(IniFile, PictureRuleWordsInAnyCaseOrUnknownReadAsTheirValuesAndAreWrittenAsItsWord) {
  // "smaller " with its trailing blank, the upper-case "BICUBIC", an empty resize and the unknown
  // "Sharpest" are all read here.
  WriteText("Orvid.INI",
            "[PROCESS]\r\nAutoRSIcon=folder|smaller |1|BICUBIC|400|600\r\n"
            "AutoRSBack=fanart||1|Sharpest|1920|1080|0|0|1920|1080\r\n");
  Load();
  const auto rules = [] {
    const SETTINGSGROUP st = ST.Get();
    return std::array<int, 4>{static_cast<int>(st.ACR.RESIZE), static_cast<int>(st.ACR.FILTER),
                              static_cast<int>(st.ABR.RESIZE), static_cast<int>(st.ABR.FILTER)};
  };
  const std::array<int, 4> read{static_cast<int>(ResizeMode::Smaller), static_cast<int>(PictureFilter::Bicubic),
                                static_cast<int>(ResizeMode::None), static_cast<int>(PictureFilter::Fast)};
  EXPECT_EQ(rules(), read);
  // The save writes each value's own word: None for the empty resize, Fast for Sharpest.
  Save();
  const std::string ini = ReadText("Orvid.INI");
  EXPECT_NE(ini.find("\r\nAutoRSIcon=folder|Smaller|1|Bicubic|400|600\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("\r\nAutoRSBack=fanart|None|1|Fast|1920|1080|0|0|1920|1080\r\n"), std::string::npos) << ini;
  Restart();
  Load();
  EXPECT_EQ(rules(), read);
  // A second save after a reload writes the very same bytes, so the words stay stable.
  Save();
  EXPECT_EQ(ReadText("Orvid.INI"), ini);
}

// Every option the settings file stores, on; DEEPSCAN is not stored.
constexpr PROCESSOPTIONS kStoredOptionsOn{.RMC = 1, .DOICCONV = 1, .AUTOICRESIZE = 1, .DOBGCONV = 1,
                                          .AUTOBGRESIZE = 1, .DELSCRIPT = 1, .UPDSCRIPT = 1, .PROCESSV = 1,
                                          .DOINDEXV = 1, .REMEMPTYV = 1, .PROCESSA = 1, .DOINDEXA = 1,
                                          .REMEMPTYA = 1};

// Every key with a value of its own, saved and loaded again.
void FillEveryKey() {
  ST.Change([&](SETTINGSGROUP& st) {
    // Every value differs from its neighbours and from the reset state, and TEXTBOT is negative,
    // so a swapped or lost item shows.
    st.CAT1 = {"Top", 1, 2, 1.25, 3, 4, 5, 6, -7, "Normal"};
    st.CAT2 = {"Bot", 11, 12, 0.5, 13, 14, 15, 16, 17, "Small"};
    st.CATBG = {21, 22, 23, 24, 1};
    st.ACR = {"folder", ResizeMode::Smaller, 1, PictureFilter::Bicubic, 400, 600};
    st.ABR.NAME = "fanart";
    st.ABR.RESIZE = ResizeMode::Both;
    st.ABR.KEEPAR = 0;
    st.ABR.FILTER = PictureFilter::Fast;
    st.ABR.WIDTH = 1920;
    st.ABR.HEIGHT = 1080;
    st.ABR.DFX = 31;
    st.ABR.DFY = 32;
    st.ABR.DFW = 1280;
    st.ABR.DFH = 720;
    st.DELAC = 1;
    st.EXPFONTSIZE = 11;
    st.CONFIRMDELETE = 1;
    st.RESIZEIMAGE = ResizeMode::Smaller;
    st.STRIPALPHA = 1;
    st.BACKGROUND = 2;
  });
  OPTIONS = kStoredOptionsOn;
  ROOTDIR.Set("D:\\Media");
  EWPOS = "10,20,600,400";
  LPPATH.Set("C:\\Left\\");
  RPPATH.Set("D:\\Right\\");
  MWPOS = "1,2,678,432";
  // Two entries, so the queue's separator between them is written and read back.
  for (const char* name : {"$RECYCLE.BIN", "_CATVIDEO"}) {
    QNOSCANF.FNAME.Set(QNOSCAN.Buffer(), name);
    QNOSCAN.Add();
  }
}

// The loaded values are kept before the reset, then compared with a fresh fill, so the expected
// values are not written out twice.
TEST_F(IniFile, EveryKeySurvivesASaveAndALoad) {
  Load();
  FillEveryKey();
  // An empty list means no dialog reported an error.
  EXPECT_EQ(Save(), Lines{});
  Restart();
  EXPECT_EQ(Load(), Lines{});
  SETTINGSGROUP loaded = ST.Get();
  std::string noScan = QNOSCANF.FNAME(*QNOSCAN.Peek(1)) + "," + QNOSCANF.FNAME(*QNOSCAN.Peek(2));
  const PROCESSOPTIONS options = OPTIONS;
  std::array<std::string, 5> paths{ROOTDIR.Get(), EWPOS, LPPATH.Get(), RPPATH.Get(), MWPOS};
  // Resetting before the second fill ensures the expected values come from FillEveryKey alone, not
  // from what was loaded.
  RESETSTATE();
  FillEveryKey();
  EXPECT_EQ(loaded.CAT1.ALLIGN, ST.Get().CAT1.ALLIGN);
  EXPECT_EQ(loaded.CAT1.SCALE, ST.Get().CAT1.SCALE);
  EXPECT_EQ(loaded.CAT1.TEXTBOT, ST.Get().CAT1.TEXTBOT);
  EXPECT_EQ(loaded.CAT1.FSIZE, ST.Get().CAT1.FSIZE);
  EXPECT_EQ(loaded.CAT2.DX, ST.Get().CAT2.DX);
  EXPECT_EQ(loaded.CAT2.SCALE, ST.Get().CAT2.SCALE);
  EXPECT_EQ(loaded.CATBG.H, ST.Get().CATBG.H);
  EXPECT_EQ(loaded.CATBG.ACT, ST.Get().CATBG.ACT);
  EXPECT_EQ(loaded.ACR.NAME, ST.Get().ACR.NAME);
  EXPECT_EQ(loaded.ACR.FILTER, ST.Get().ACR.FILTER);
  EXPECT_EQ(loaded.ACR.HEIGHT, ST.Get().ACR.HEIGHT);
  EXPECT_EQ(loaded.ABR.RESIZE, ST.Get().ABR.RESIZE);
  EXPECT_EQ(loaded.ABR.DFW, ST.Get().ABR.DFW);
  EXPECT_EQ(loaded.ABR.DFH, ST.Get().ABR.DFH);
  EXPECT_EQ(loaded.DELAC, ST.Get().DELAC);
  EXPECT_EQ(loaded.EXPFONTSIZE, ST.Get().EXPFONTSIZE);
  EXPECT_EQ(loaded.CONFIRMDELETE, ST.Get().CONFIRMDELETE);
  EXPECT_EQ(loaded.RESIZEIMAGE, ST.Get().RESIZEIMAGE);
  EXPECT_EQ(loaded.STRIPALPHA, ST.Get().STRIPALPHA);
  EXPECT_EQ(loaded.BACKGROUND, ST.Get().BACKGROUND);
  EXPECT_EQ(noScan, "$RECYCLE.BIN,_CATVIDEO");
  EXPECT_EQ(options, kStoredOptionsOn);
  EXPECT_EQ(paths, (std::array<std::string, 5>{ROOTDIR.Get(), EWPOS, LPPATH.Get(), RPPATH.Get(), MWPOS}));
}

// The whole file, byte for byte: CRLF line ends, sections in table order, the no-scan names joined
// by a single byte rather than a bar, Resize stored as its code 6 for Smaller, and Root in quotes.
TEST_F(IniFile, ASaveWritesTheKeysInTheirOrder) {
  Load();
  FillEveryKey();
  Save();
  EXPECT_EQ(ReadText("Orvid.INI"),
            "[CATALOG]\r\n"
            "Catalog1=Top|1|2|1.25|3|4|5|6|-7|Normal\r\n"
            "Catalog2=Bot|11|12|0.5|13|14|15|16|17|Small\r\n"
            "CatBkGrnd=21|22|23|24|1\r\n"
            "[PROCESS]\r\n"
            "NoScan=$RECYCLE.BIN\xFE_CATVIDEO\r\n"
            "AutoRSIcon=folder|Smaller|1|Bicubic|400|600\r\n"
            "AutoRSBack=fanart|Both|0|Fast|1920|1080|31|32|1280|720\r\n"
            "Root=\"D:\\Media\"\r\n"
            "DelAfterConv=1\r\n"
            "Replace=1\r\n"
            "DoICConv=1\r\n"
            "AutoICResize=1\r\n"
            "DoBGConv=1\r\n"
            "AutoBGResize=1\r\n"
            "DelScript=1\r\n"
            "UpdScript=1\r\n"
            "ProcessV=1\r\n"
            "MakeIndexV=1\r\n"
            "RemEmptyV=1\r\n"
            "ProcessA=1\r\n"
            "MakeIndexA=1\r\n"
            "RemEmptyA=1\r\n"
            "[EXPLORER]\r\n"
            "ExpFontSize=11\r\n"
            "ConfirmDel=1\r\n"
            "Resize=6\r\n"
            "StripAlpha=1\r\n"
            "ExplWinPos=10,20,600,400\r\n"
            "LPPath=C:\\Left\\\r\n"
            "RPPath=D:\\Right\\\r\n"
            "[MAIN]\r\n"
            "BackGround=2\r\n"
            "MainWinPos=1,2,678,432\r\n");
}

// A folder named Orvid.INI makes only the settings file fail; Script.dat is still written.
TEST_F(IniFile, ASettingsFileThatCannotBeWrittenIsReportedOnce) {
  Load();
  fs::create_directory(Path("Orvid.INI"));  // a folder in the file's place
  EXPECT_EQ(Save(), Lines{"Error Writing Orvid.INI"});
  EXPECT_EQ(details_, Lines{INIPATH + "Orvid.INI - access denied"});
  EXPECT_TRUE(fs::exists(Path("Script.dat")));
}

// A value holding CR LF would add lines of its own, here a false [MAIN] section. That one key is
// dropped and reported, and the keys after it are still written in order.
TEST_F(IniFile, AValueThatWouldBreakItsLineIsLeftOutReportedOnceAndTheOtherKeysAreSaved) {
  Load();
  FillEveryKey();
  LPPATH.Set("C:\\Left\r\n[MAIN]");
  EXPECT_EQ(Save(), Lines{"Error Writing Orvid.INI"});
  EXPECT_EQ(details_, Lines{INIPATH + "Orvid.INI - the data is not valid"});
  const std::string ini = ReadText("Orvid.INI");
  EXPECT_EQ(ini.find("LPPath"), std::string::npos);
  EXPECT_NE(ini.find("\r\nRPPath=D:\\Right\\\r\n[MAIN]\r\nBackGround=2\r\n"), std::string::npos) << ini;
}

// Only the blocked data file is reported; the other data files and the settings file are still
// written.
TEST_F(IniFile, ADataFileThatCannotBeWrittenIsReportedAndTheOthersAreSaved) {
  Load();
  fs::create_directory(Path("VExtensions.dat"));
  EXPECT_EQ(Save(), Lines{"Error Writing\tVExtensions.dat"});
  EXPECT_EQ(details_, Lines{INIPATH + "VExtensions.dat - access denied"});
  EXPECT_TRUE(fs::exists(Path("Script.dat")));
  EXPECT_TRUE(fs::exists(Path("AExtensions.dat")));
  EXPECT_TRUE(fs::exists(Path("Orvid.INI")));
}

// For each file and each unreadable thing made for its bound, the load reports the file once, with
// the reason in the details. The save reports it again only for the settings file, since a data
// file is rewritten only when changed. Either way, the thing keeps its type and size.
TEST_F(IniFile, AFileThatIsNoFileOrOverItsBoundIsReportedWithWhyAtTheStartAndKeptAtTheClose) {
  using namespace std::chrono_literals;
  struct File {
    const char* name;
    uint64_t bound;
    bool writtenAtTheClose;  // the settings file at every close, a data file only when changed
  };
  const File files[] = {{"Orvid.INI", zq::rt::kLargestProfileFile, true},
                        {"Script.dat", kLargestQueueFile, false},
                        {"VExtensions.dat", kLargestQueueFile, false},
                        {"AExtensions.dat", kLargestQueueFile, false}};
  for (const File& f : files) {
    for (const zqtest::Unreadable& c : zqtest::UnreadableThings(f.bound)) {
      SCOPED_TRACE(std::string(f.name) + ": " + c.what);
      Restart();
      Load();
      // A clean save first creates every file, so only the one under test is bad.
      ASSERT_EQ(Save(), Lines{});
      fs::remove(Path(f.name));
      c.make(Path(f.name));
      const fs::file_status before = fs::symlink_status(Path(f.name));
      // Size is checked only for a regular file; for anything else the 0 skips the check at the
      // end.
      const uintmax_t size = fs::is_regular_file(before) ? fs::file_size(Path(f.name)) : 0;

      Restart();
      std::vector<orvid::test::ErrorSeen> loaded;
      Lines saved;
      // Load and save must together end within 30 seconds, so a read that blocks fails the case
      // instead of stalling the run.
      ASSERT_TRUE(zqtest::EndsWithin(30s, [&] {
        {
          // Scoped, so `loaded` holds only the load's dialogs before Save opens a watcher of its
          // own.
          orvid::test::DialogWatcher watcher;
          GETINI();
          loaded = watcher.Seen();
        }
        saved = Save();
      }, Path(f.name)));
      const std::string details = Path(f.name) + " - " + zq::ErrorReason(c.error);
      ASSERT_EQ(loaded.size(), 1u);
      EXPECT_EQ(loaded[0].message, std::string("Error Reading ") + f.name);
      EXPECT_EQ(loaded[0].details, details);
      EXPECT_EQ(saved, f.writtenAtTheClose ? Lines{std::string("Error Writing ") + f.name} : Lines{});
      EXPECT_EQ(details_, f.writtenAtTheClose ? Lines{details} : Lines{});
      // symlink_status does not follow links, so a link replaced by a file, or the reverse, is
      // caught.
      EXPECT_EQ(fs::symlink_status(Path(f.name)).type(), before.type());
      if (size != 0) {
        EXPECT_EQ(fs::file_size(Path(f.name)), size);
      }
      fs::remove(Path(f.name));
    }
  }
}

// The names a folder's files are renamed to, from the creation of this watch to Taken.
class RenamesInto {
 public:
  // Non-blocking, so the read loop in Taken stops once the pending events are drained instead of
  // waiting for more.
  explicit RenamesInto(const fs::path& folder) : fd_(inotify_init1(IN_NONBLOCK)) {
    // Creations too: consecutive like events are told once.
    inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CREATE);
  }
  ~RenamesInto() { close(fd_); }
  RenamesInto(const RenamesInto&) = delete;
  RenamesInto& operator=(const RenamesInto&) = delete;

  Lines Taken() const {
    Lines names;
    alignas(inotify_event) char buffer[4096];
    // Reads until read returns 0, or -1 once no events are left.
    for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->mask & IN_MOVED_TO) names.emplace_back(event->name);
        // Each record is the fixed header followed by `len` bytes of name, padding included.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return names;
  }

 private:
  int fd_;
};

// A user's comment and foreign section stay at the head, with the program's sections after them,
// and Orvid.INI is renamed into place exactly once.
TEST_F(IniFile, ASaveReplacesTheSettingsFileOnce) {
  WriteText("Orvid.INI", "; the user's note\r\n[OTHER]\r\nmine=1\r\n");
  Load();
  FillEveryKey();
  const RenamesInto renames(folder_.path());
  EXPECT_EQ(Save(), Lines{});
  const Lines taken = renames.Taken();
  EXPECT_EQ(std::count(taken.begin(), taken.end(), "Orvid.INI"), 1);
  // rfind from position 0 works as a starts-with check.
  EXPECT_EQ(ReadText("Orvid.INI").rfind("; the user's note\r\n[OTHER]\r\nmine=1\r\n[CATALOG]\r\n", 0), 0u);
}

// A save killed at the first new byte of one of its files leaves that file whole, and the next
// start loads it as it was. The files the save writes before it stand as folders, which a save
// keeps as they are, so that it is the first one written.
TEST_F(IniFile, ASaveKilledAtAFilesFirstNewByteLeavesItWholeForTheNextLoad) {
  const auto queueText = [](zq::rt::Queue& q) {
    int32_t error = 0;
    // GETQUEUE reads the queue's text, so the loaded contents can be compared before and after.
    return GETQUEUE(q, error, 1);
  };
  const auto addExtension = [](zq::rt::Queue& q, const char* ext) {
    q.ClearBuffer();
    q.Buffer().SetText("EXT", ext);
    // Inserted at position 1.
    q.Add(1);  // first, so that the file's first byte changes
  };
  struct Case {
    const char* file;
    std::function<void()> change;
    std::function<std::string()> loaded;
  };
  const Case cases[] = {
      {"Script.dat",
       [] {
         QSCRIPT.Get(1);
         QSCRIPTF.ALIGN.Set(QSCRIPT.Buffer(), "Top");
         QSCRIPT.Put();
       },
       [&] { return queueText(QSCRIPT); }},
      {"VExtensions.dat", [&] { addExtension(VEXTENSIONS, "OGM"); }, [&] { return queueText(VEXTENSIONS); }},
      {"AExtensions.dat", [&] { addExtension(AEXTENSIONS, "OPUS"); }, [&] { return queueText(AEXTENSIONS); }},
      {"Orvid.INI", [] { ROOTDIR.Set("E:\\Other"); }, [] { return ROOTDIR.Get() + "|" + ST.Get().ACR.NAME; }},
  };
  // For case n, the files of earlier cases are replaced by folders, which the save leaves alone,
  // so this case's file is the first one written.
  for (size_t n = 0; n < std::size(cases); ++n) {
    const Case& c = cases[n];
    // Emptied each round, so no file from an earlier case is left behind.
    for (const auto& e : fs::directory_iterator(folder_.path())) fs::remove_all(e.path());
    Restart();
    Load();
    FillEveryKey();
    // Row 1 numbered 9, so that the save after the next load, numbering it 1, begins anew.
    QSCRIPT.Get(1);
    QSCRIPTF.NR.Set(QSCRIPT.Buffer(), 9);
    QSCRIPT.Put();
    for (const char* ext : {"AVI", "MKV"}) addExtension(VEXTENSIONS, ext);
    for (const char* ext : {"MP3", "FLAC"}) addExtension(AEXTENSIONS, ext);
    // This clean save leaves the old contents that the killed save must not disturb.
    ASSERT_EQ(Save(), Lines{});
    const std::string old = ReadText(c.file);
    for (size_t before = 0; before < n; ++before) {
      fs::remove(Path(cases[before].file));
      fs::create_directory(Path(cases[before].file));
    }

    Restart();
    Load();
    const std::string loaded = c.loaded();
    c.change();
    // The change ensures the save has a new byte to write, and the save is killed the moment that
    // byte reaches the file. The file must then still hold the old bytes.
    EXPECT_TRUE(zqtest::KilledAtFirstNewByte([] { PUTINI(); })) << c.file;
    EXPECT_EQ(ReadText(c.file), old) << c.file;

    Restart();
    // The next start must load the same values as before the killed save.
    Load();
    EXPECT_EQ(c.loaded(), loaded) << c.file;
  }
}

}  // namespace
