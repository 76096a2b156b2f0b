// The processing pass over a generated disk of 1,000 media folders, each with a 1000 x 1500
// JPEG cover and a 1920 x 1080 JPEG background, both converted to AAI with resizing (covers
// fitted to 400 x 600, backgrounds to 1280 x 720): with its conversions on the pool (a worker
// per core) and on the pass's own thread, against ImageMagick's `convert` doing the same per
// folder (run in the same bench, over the first 100 folders). Times are per folder. The pass
// without conversions (the folder files only) is timed too. Then the rate at which the pass on
// the pool wrote its files against the rate the disk takes (beyond the page cache the disk
// bounds the pass), and the peak memory of a process that runs the whole pass, on the pool with
// 8 and with 16 workers (whatever the cores: the pool's bound holds on any number) and on one
// thread. And what the pass adds per folder to remove the temporary files of killed writes.
// Last the pass's own writes on a disk of 3,000 media folders with AAI covers and nothing to
// convert: each folder's file and the video catalog rebuilt (the old one deleted first),
// against the same files and folders written by path with plain streams.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "PeakMemory.h"
#include "RatioReport.h"
#include "app/MainWindow.h"
#include "app/Pass.h"
#include "app/Scan.h"
#include "app/State.h"
#include "hostlib/ConversionPool.h"
#include "zqplatform/files.h"
#include "zqtest/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
constexpr int kFolders = 1000;
constexpr int kReferenceFolders = 100;
constexpr int kCatalogFolders = 3000;

fs::path FilmFolder(const fs::path& root, int n) { return root / ("Film " + std::to_string(n)); }

// The disk at root as the pass sees it: drive B:, the settings and tables of a media disk, and
// the program folder (where the scan lists what it left out, and the catalogs' pictures stand).
void UseDisk(const fs::path& root, const fs::path& program) {
  setenv("ZQ_DRIVES", ("B=" + root.string()).c_str(), 1);
  zq::fs::ReloadDriveMap();
  INIPATH = program.string() + "/";
  ROOTDIR.Set("B:\\");
  ST.Change([&](SETTINGSGROUP& st) {
    st.ACR = {"folder", ResizeMode::Smaller, 1, PictureFilter::Bicubic, 400, 600};
    st.ABR.NAME = "background";
    st.ABR.RESIZE = ResizeMode::Both;
    st.ABR.KEEPAR = 1;
    st.ABR.FILTER = PictureFilter::Bicubic;
    st.ABR.WIDTH = 1280;
    st.ABR.HEIGHT = 720;
    st.ABR.DFW = 1920;
    st.ABR.DFH = 1080;
  });
  for (int n = 1; n <= 7; ++n) {
    QSCRIPT.Buffer().Clear();
    QSCRIPTF.ALIGN.Set(QSCRIPT.Buffer(), "Center");
    QSCRIPTF.IVIEW.Set(QSCRIPT.Buffer(), "Yes");
    QSCRIPT.Add();
  }
  VEXTENSIONS.Buffer().Clear();
  VEXTF.EXT.Set(VEXTENSIONS.Buffer(), "MKV");
  VEXTENSIONS.Add();
  QNOSCAN.Buffer().Clear();
  QNOSCANF.FNAME.Set(QNOSCAN.Buffer(), "_PICTURES");
  QNOSCAN.Add();
}

// The disk, made on first use and removed when the bench ends.
const zqtest::ScratchFolder& Disk() {
  static const zqtest::ScratchFolder folder("orvid-pass-bench");
  static const bool made = [] {
    const fs::path pictures = folder.path() / "_pictures";
    fs::create_directories(pictures);
    const std::string draw = "convert -size 1000x1500 plasma:fractal -seed 1 -quality 90 '" +
                             (pictures / "cover.jpg").string() +
                             "' && convert -size 1920x1080 plasma:fractal -seed 2 "
                             "-quality 90 '" +
                             (pictures / "background.jpg").string() + "'";
    if (std::system(draw.c_str()) != 0) std::abort();
    for (int n = 0; n < kFolders; ++n) {
      const fs::path film = FilmFolder(folder.path(), n);
      fs::create_directories(film);
      std::ofstream(film / ("Film " + std::to_string(n) + ".mkv")) << "film";
      fs::create_hard_link(pictures / "cover.jpg", film / "folder.jpg");
      fs::create_hard_link(pictures / "background.jpg", film / "background.jpg");
    }
    UseDisk(folder.path(), folder.path());
    return true;
  }();
  (void)made;
  return folder;
}

void ConversionOptions() {
  OPTIONS.DOICCONV = OPTIONS.AUTOICRESIZE = OPTIONS.DOBGCONV = OPTIONS.AUTOBGRESIZE = 1;
  OPTIONS.DELSCRIPT = OPTIONS.UPDSCRIPT = OPTIONS.PROCESSV = 1;
}

void Scan() {
  zq::rt::Record group(SharedLayout(T1GROUPTYPE()));
  group.SetText("ROOT", ROOTDIR.Get());
  SCANDIRTH(std::string(group.Bytes()));
}

// The film folders as the disk was made: no AAI pictures, no folder files (so that each pass
// on conversions writes the same files anew).
void Fresh(const fs::path& root) {
  for (int n = 0; n < kFolders; ++n) {
    for (const char* name : {"folder.aai", "background.aai", "dune_folder.txt"}) fs::remove(FilmFolder(root, n) / name);
  }
}

// One pass over the disk, scanned first; the pass's seconds.
double TimedPass() {
  Scan();
  zq::rt::Record group(SharedLayout(T2GROUPTYPE()));
  group.SetReference("QDIR", &QDIR);
  const auto start = std::chrono::steady_clock::now();
  WRITESCRIPT(std::string(group.Bytes()));
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

uint32_t Cores() { return std::max(1u, std::thread::hardware_concurrency()); }

double poolSeconds = 0;  // the last pass on the pool

void Pass(benchmark::State& state, uint32_t workers) {
  Disk();
  ConversionOptions();
  hostlib::SetConversionThreads(workers);
  for (auto _ : state) {
    Fresh(Disk().path());
    const double seconds = TimedPass();
    if (workers != 0) poolSeconds = seconds;
    state.SetIterationTime(seconds / kFolders);
  }
  state.counters["folders"] = kFolders;
  state.counters["workers"] = workers;
}

void BM_PassOnThePool(benchmark::State& state) { Pass(state, Cores()); }
BENCHMARK(BM_PassOnThePool)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PassOnOneThread(benchmark::State& state) { Pass(state, 0); }
BENCHMARK(BM_PassOnOneThread)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ImageMagickConvert(benchmark::State& state) {
  const fs::path root = Disk().path();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < kReferenceFolders; ++n) {
      const fs::path film = FilmFolder(root, n);
      const std::string command = "convert '" + (film / "folder.jpg").string() +
                                  "' -filter Catrom -resize '400x600>' 'AAI:" + (film / "im-folder.aai").string() +
                                  "' && convert '" + (film / "background.jpg").string() +
                                  "' -filter Catrom -resize 1280x720 'AAI:" + (film / "im-background.aai").string() +
                                  "'";
      if (std::system(command.c_str()) != 0) state.SkipWithError("convert failed");
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                           kReferenceFolders);
  }
  state.counters["folders"] = kReferenceFolders;
}
BENCHMARK(BM_ImageMagickConvert)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PassWithoutConversions(benchmark::State& state) {
  // Its folders need their AAI pictures, which a pass with conversions makes.
  if (!fs::exists(FilmFolder(Disk().path(), 0) / "folder.aai")) {
    ConversionOptions();
    TimedPass();
  }
  OPTIONS.DOICCONV = OPTIONS.DOBGCONV = 0;
  OPTIONS.DELSCRIPT = OPTIONS.UPDSCRIPT = OPTIONS.PROCESSV = 1;
  for (auto _ : state) state.SetIterationTime(TimedPass() / kFolders);
  state.counters["folders"] = kFolders;
}
BENCHMARK(BM_PassWithoutConversions)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// What the pass adds per folder to remove the temporary files of killed writes: one look at
// the folder's names.
void BM_LeftTemporariesPerFolder(benchmark::State& state) {
  Disk();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < kFolders; ++n) zq::fs::RemoveLeftTemporaries(("B:\\Film " + std::to_string(n)).c_str());
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFolders);
  }
  state.counters["folders"] = kFolders;
}
BENCHMARK(BM_LeftTemporariesPerFolder)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// A one-pixel AAI picture.
void PutAai(const fs::path& file) { std::ofstream(file, std::ios::binary) << std::string("\1\0\0\0\1\0\0\0\0\0\0\xfe", 12); }

// The disk of the catalog's bench ("disk": films with AAI covers) and its program folder
// ("program": the catalogs' pictures), made on first use and removed when the bench ends.
const zqtest::ScratchFolder& CatalogDisk() {
  static const zqtest::ScratchFolder folder("orvid-catalog-bench");
  static const bool made = [] {
    const fs::path chars = folder.path() / "program/Chars";
    fs::create_directories(chars);
    for (const char* name : {".MainV.aai", ".BackV.aai", ".MainA.aai", ".BackA.aai", ".BackS.aai", ".(All).aai", ".0.aai"})
      PutAai(chars / name);
    for (char letter = 'A'; letter <= 'Z'; ++letter) PutAai(chars / (std::string(".") + letter + ".aai"));
    for (int n = 0; n < kCatalogFolders; ++n) {
      const fs::path film = FilmFolder(folder.path() / "disk", n);
      fs::create_directories(film);
      std::ofstream(film / ("Film " + std::to_string(n) + ".mkv")) << "film";
      PutAai(film / "folder.aai");
    }
    return true;
  }();
  (void)made;
  return folder;
}

void BM_FolderFilesAndCatalogOf3000Folders(benchmark::State& state) {
  const fs::path root = CatalogDisk().path();
  UseDisk(root / "disk", root / "program");
  OPTIONS = {};
  OPTIONS.DELSCRIPT = OPTIONS.UPDSCRIPT = OPTIONS.PROCESSV = OPTIONS.DOINDEXV = 1;
  for (auto _ : state) state.SetIterationTime(TimedPass() / kCatalogFolders);
  if (STATUSNOW().PROCSTAT != "Ready.") state.SkipWithError(STATUSNOW().PROCSTAT.c_str());
  state.counters["folders"] = kCatalogFolders;
}
BENCHMARK(BM_FolderFilesAndCatalogOf3000Folders)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same files and folders written by path with plain streams: each folder's file, then per
// folder its two catalog entries with theirs, the old entries removed first.
void BM_PlainWritesOfTheSameFiles(benchmark::State& state) {
  const fs::path disk = CatalogDisk().path() / "plain";
  const std::string text(240, 'x');
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    fs::remove_all(disk / "_CatVideo");
    for (int n = 0; n < kCatalogFolders; ++n) {
      const fs::path film = FilmFolder(disk, n);
      fs::create_directories(film);
      std::ofstream(film / "dune_folder.txt") << text;
    }
    for (int n = 0; n < kCatalogFolders; ++n) {
      for (const char* index : {"F", "(All)"}) {
        const fs::path entry = FilmFolder(disk / "_CatVideo" / index, n);
        fs::create_directories(entry);
        std::ofstream(entry / "dune_folder.txt") << text;
      }
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                           kCatalogFolders);
  }
  state.counters["folders"] = kCatalogFolders;
}
BENCHMARK(BM_PlainWritesOfTheSameFiles)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Run as "pass_bench --pass-once ROOT WORKERS": one pass over the disk at ROOT in a fresh
// process, then its peak resident memory in kilobytes.
int PassOnce(const fs::path& root, uint32_t workers) {
  UseDisk(root, root);
  ConversionOptions();
  hostlib::SetConversionThreads(workers);
  Fresh(root);
  TimedPass();
  std::printf("%ld\n", PeakKilobytes());
  return 0;
}

void PrintPeakMemory(const char* self) {
  const fs::path result = Disk().path() / "_pictures" / "peak.txt";
  for (uint32_t workers : {8u, 16u, 0u}) {
    const std::string command = std::string("'") + self + "' --pass-once '" + Disk().path().string() + "' " +
                                std::to_string(workers) + " > '" + result.string() + "'";
    long peak = -1;
    if (std::system(command.c_str()) == 0) std::ifstream(result) >> peak;
    std::printf("peak memory of a process passing over %d folders with %u workers: %.1f MB (aim: below 200 MB)\n",
                kFolders, workers, peak / 1024.0);
  }
}

// What the pass on the pool wrote per second against what the disk takes: 1 GiB written in
// one file and synced, as the pass's files reach the disk once the page cache is full.
void PrintWriteSpeeds() {
  if (poolSeconds == 0) return;  // the pass on the pool was not run
  uintmax_t perFolder = 0;
  for (const char* name : {"folder.aai", "background.aai", "dune_folder.txt"})
    perFolder += fs::file_size(FilmFolder(Disk().path(), 0) / name);
  const fs::path probe = Disk().path() / "_pictures" / "speed";
  const std::string command = "dd if=/dev/zero of='" + probe.string() + "' bs=4M count=256 conv=fdatasync 2>/dev/null";
  const auto start = std::chrono::steady_clock::now();
  const bool written = std::system(command.c_str()) == 0;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  fs::remove(probe);
  std::printf("the pass on the pool wrote %.1f MB per folder, %.0f MB/s; the disk writes %.0f MB/s\n",
              perFolder / 1e6, perFolder * kFolders / 1e6 / poolSeconds,
              written ? (1 << 30) / 1e6 / seconds : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--pass-once") return PassOnce(argv[2], uint32_t(std::atoi(argv[3])));
  zqbench::RunWithRatios(
      argc, argv,
      {{"BM_PassOnThePool/iterations:1/manual_time", "BM_PassOnOneThread/iterations:1/manual_time",
        "Pass on the pool per folder against the pass on one thread (aim: at most 0.25x)"},
       {"BM_PassOnThePool/iterations:1/manual_time", "BM_ImageMagickConvert/iterations:1/manual_time",
        "Pass on the pool per folder against ImageMagick convert (aim: at most 0.05x)"},
       {"BM_PassOnOneThread/iterations:1/manual_time", "BM_ImageMagickConvert/iterations:1/manual_time",
        "Pass on one thread per folder against ImageMagick convert"},
       {"BM_LeftTemporariesPerFolder/iterations:3/manual_time", "BM_PassWithoutConversions/iterations:3/manual_time",
        "Removing killed writes' temporaries per folder against the pass without conversions (aim: at most 0.05x)"},
       {"BM_FolderFilesAndCatalogOf3000Folders/iterations:3/manual_time",
        "BM_PlainWritesOfTheSameFiles/iterations:3/manual_time",
        "Folder files and video catalog of 3,000 folders per folder against plain writes of the same files"}});
  PrintWriteSpeeds();
  PrintPeakMemory(argv[0]);
  return 0;
}
