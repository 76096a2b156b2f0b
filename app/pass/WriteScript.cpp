// The processing pass on its own thread.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PassParts.h"
#include "app/Catalogs.h"
#include "app/FolderFile.h"
#include "app/Helpers.h"
#include "app/MainWindow.h"
#include "app/Pass.h"
#include "hostlib/ConversionPool.h"
#include "hostlib/Dialogs.h"
#include "hostlib/Picture.h"
#include "hostlib/Procedures.h"
#include "hostlib/Wrappers.h"
#include "zqplatform/files.h"
#include "zqplatform/folderlock.h"
#include "zqplatform/handles.h"
#include "zqruntime/dirlist.h"

using namespace orvid::pass;

namespace {

constexpr std::string_view kWorking = "Creating Movie Scripts (And Covert Images).";
constexpr uint8_t kQuiet = 1;

// How a folder record ends: the pass goes on, or ends at once with its error on the status
// line.
enum class Outcome { Next, End };

// An error answered: Cancel ends the pass, and the error stays on the status line.
Outcome Answered(bool& silenced, std::string_view message, std::string_view details, int32_t code) {
  if (AskUnlessSilenced(silenced, message, "WriteScript", details, code) != kCancel) return Outcome::Next;
  UPDATESTATUS(0, message);
  return Outcome::End;
}

// A root the pass cannot take, for its reason: another job holds it, it is not there, or it
// cannot be read; told in a dialog and on the status line.
void RootRefused(const std::string& root, DWORD error) {
  const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_DIRECTORY ||
                       error == ERROR_BAD_NETPATH;
  const std::string_view message = error == ERROR_LOCK_VIOLATION ? "Another Job is Running on this Root."
                                   : missing                     ? "Root Folder not found."
                                                                 : "Root Folder cannot be read.";
  UPDATESTATUS(0, message);
  ERRORMSG(message, "WriteScript", error == ERROR_LOCK_VIOLATION ? root : FailureDetails(root, error),
           static_cast<int16_t>(error), kOkOnly, 0, MWHANDLE);
}

// The folder's icon (or background) conversion as the settings ask for it, from the record
// and the settings alone; none when the step is off or the folder has no such picture.
std::optional<hostlib::Conversion> ConversionOf(bool icon, const zq::rt::Record& r, const PASSSETTINGS& s) {
  const std::string picture = WithoutTrailingBlanks((icon ? QDIRF.CF : QDIRF.BF)(r));
  const PROCESSOPTIONS& o = s.OPTIONS;
  if ((icon ? o.DOICCONV : o.DOBGCONV) == 0 || (icon ? QDIRF.CFACT : QDIRF.BFACT)(r) == 0 || picture.empty()) {
    return std::nullopt;
  }
  const PICTURERULE& rule = icon ? static_cast<const PICTURERULE&>(s.ST.ACR) : s.ST.ABR;
  const std::string folder = QDIRF.Folder(r);
  const uint8_t resize = (icon ? o.AUTOICRESIZE : o.AUTOBGRESIZE) != 0 ? GETRESIZE(rule.RESIZE, rule.KEEPAR) : 0;
  return hostlib::Conversion{folder + picture, folder + WithoutTrailingBlanks(rule.NAME) + ".aai", resize,
                             rule.WIDTH, rule.HEIGHT, GETFILTER(rule.FILTER)};
}

// The key of a folder record's conversion in the pool: folder order, the icon first.
uint64_t KeyOf(uint32_t i, bool icon) { return uint64_t{i} * 2 + (icon ? 0 : 1); }

class Pass {
 public:
  Pass(zq::rt::Queue& q, const PASSSETTINGS& s, LockedRoot& root) : q_(q), s_(s), root_(root), rows_(s.LAYOUTS) {}

  // False when the pass ended on an error, which the status line then shows.
  bool Run();

 private:
  Outcome Folder(uint32_t i);
  bool Skipped(const zq::rt::Record& r) const;
  // The conversions of the records from 1 to n that the pass will ask for, in its order.
  std::vector<hostlib::ConversionPool::Job> Planned(uint32_t n) const;
  // r is the copy of folder record i the pass works on; a conversion writes it back.
  Outcome Convert(bool icon, uint32_t i, zq::rt::Record& r, const hostlib::Conversion& c);
  Outcome Compose(const zq::rt::Record& r, const std::string& folder, std::string& text);
  Outcome Update(const std::string& folder, const std::string& text);
  // The catalogs the options ask for; false when one ended on an error or the root was gone,
  // which the status line then shows.
  bool Catalogs();

  zq::rt::Queue& q_;
  const PASSSETTINGS& s_;
  LockedRoot& root_;  // every write below it, each folder's once the root is seen to stand
  LayoutRows rows_;
  FILEIO file_;
  std::optional<hostlib::ConversionPool> pool_;  // the folders' conversions, done ahead
  int32_t progress_ = 0;
  bool quietConversion_ = false, quietMissingIcon_ = false, quietDeletion_ = false, quietWriting_ = false;
};

bool Pass::Skipped(const zq::rt::Record& r) const {
  const FolderMedia type = QDIRF.MTYPE(r);
  if (QDIRF.SCRIPT(r) == 0) return true;
  if (IsAudioFolder(type)) return s_.OPTIONS.PROCESSA == 0;
  return IsVideoFolder(type) && s_.OPTIONS.PROCESSV == 0;
}

std::vector<hostlib::ConversionPool::Job> Pass::Planned(uint32_t n) const {
  std::vector<hostlib::ConversionPool::Job> jobs;
  for (uint32_t i = 1; i <= n; ++i) {
    const std::optional<zq::rt::Record> r = q_.Peek(i);
    if (!r || Skipped(*r)) continue;
    for (bool icon : {true, false}) {
      if (std::optional<hostlib::Conversion> c = ConversionOf(icon, *r, s_)) jobs.push_back({KeyOf(i, icon), *c});
    }
  }
  return jobs;
}

Outcome Pass::Convert(bool icon, uint32_t i, zq::rt::Record& r, const hostlib::Conversion& c) {
  if (!root_.Stands()) return Outcome::End;
  UPDATESTATUS(progress_, "Converting " + c.source);
  const int32_t result = pool_->Convert(KeyOf(i, icon), c);
  const uint32_t error = GetLastError();
  if (result > 0) {
    (icon ? QDIRF.CN : QDIRF.BN).Set(r, NameOnDisk(c.target));  // an old file of another case keeps its name
    (icon ? QDIRF.CNACT : QDIRF.BNACT).Set(r, 1);
    q_.Put(i, r);
    if (s_.ST.DELAC != 0) root_.Files().Delete(c.source);
  } else if (Answered(quietConversion_,
                      icon ? "Error Converting (Cover) to AAI Format." : "Error Converting to AAI Format.",
                      ConversionFailureDetails(c.source, c.target, result, error), result) == Outcome::End) {
    return Outcome::End;
  }
  UPDATESTATUS(progress_, kWorking);
  return Outcome::Next;
}

Outcome Pass::Compose(const zq::rt::Record& r, const std::string& folder, std::string& text) {
  const LAYOUTROW& row = rows_.At(QDIRF.LEVEL(r));
  DUNEFILE file;
  FolderBlocks blocks{};
  if (QDIRF.DFCUR(r) != 0) {
    const std::string name = WithoutTrailingBlanks(s_.ST.ACR.NAME) + ".aai";
    if (HasBytes(file_, folder + name)) {
      blocks[static_cast<size_t>(FolderBlock::Icon)] = true;
      file.ICON = NameOnDisk(folder + name);
      file.ALLIGN = row.ALIGN;
      file.IDX = row.IDX;
      file.IDY = row.IDY;
      file.SCALE = row.SCALE;
      if (QDIRF.MTYPE(r) == FolderMedia::OneVideo) file.MURL = WithoutTrailingBlanks(QDIRF.MNAME(r));
      DUNEFILEDEFAULTS(file, FolderBlock::Icon);
    } else if (!root_.Stands()) {
      return Outcome::End;  // missing with the root
    } else if (Answered(quietMissingIcon_, "Error NO AAI Format Cover Found.", folder + name,
                        static_cast<int32_t>(file_.GETFILESIZE(folder + name))) == Outcome::End) {
      return Outcome::End;
    }
  }
  // The view block whatever the row's IVIEW holds.
  if (QDIRF.DFNEXT(r) != 0) {
    blocks[static_cast<size_t>(FolderBlock::View)] = true;
    file.IVIEW = row.IVIEW;
    file.COLS = row.COLS;
    file.ROWS = row.ROWS;
    file.TOP = row.TOP;
    file.BOT = row.BOT;
    file.FSIZE = row.FSIZE;
    DUNEFILEDEFAULTS(file, FolderBlock::View);
  }
  // The settings' background box as it stands.
  const std::string backgroundPath = folder + WithoutTrailingBlanks(s_.ST.ABR.NAME) + ".aai";
  if (QDIRF.BNACT(r) != 0 && HasBytes(file_, backgroundPath)) {
    blocks[static_cast<size_t>(FolderBlock::Background)] = true;
    const BACKGROUNDRULE& b = s_.ST.ABR;
    file.BGPATH = NameOnDisk(backgroundPath);
    file.BGX = b.DFX;
    file.BGY = b.DFY;
    file.BGW = b.DFW;
    file.BGH = b.DFH;
  }
  text = FOLDERFILETEXT(file, blocks, kPaddedKeys);
  return Outcome::Next;
}

Outcome Pass::Update(const std::string& folder, const std::string& text) {
  // The folder file of exactly its name, which the player opens; one whose name differs only in
  // case is the user's and stays. Where the exact name stands, the file layer addresses it.
  const std::string path = folder + std::string(kFolderFileName);
  if (s_.OPTIONS.DELSCRIPT != 0 && zq::fs::StandsExactly(path.c_str())) {
    if (!root_.Stands()) return Outcome::End;
    const bool deleted = root_.Files().Delete(path, zq::fs::LastName::Exactly);
    if (!deleted && Answered(quietDeletion_, "Error Deleting dune_folder.txt", FailureDetails(path, GetLastError()),
                             kFileNotDeleted) == Outcome::End) {
      return Outcome::End;
    }
  }
  if (s_.OPTIONS.UPDSCRIPT == 0 || text.empty()) return Outcome::Next;
  if (!root_.Stands()) return Outcome::End;
  const int32_t result = WRITEFOLDERTEXT(text, path, kQuiet, FolderFileTarget::Exactly, &root_.Files());
  if (result < 0 && Answered(quietWriting_, "Error Writing dune_folder.txt", FailureDetails(path, GetLastError()),
                             result) == Outcome::End) {
    return Outcome::End;
  }
  return Outcome::Next;
}

Outcome Pass::Folder(uint32_t i) {
  std::optional<zq::rt::Record> copy = q_.Peek(i);
  if (!copy) return Outcome::Next;
  zq::rt::Record& r = *copy;
  if (Skipped(r)) return Outcome::Next;
  if (!root_.Stands()) return Outcome::End;
  const std::string folder = QDIRF.Folder(r);
  // What killed writes left in the folder goes, whatever this job writes there.
  root_.Files().RemoveLeftTemporaries(folder);
  for (bool icon : {true, false}) {
    const std::optional<hostlib::Conversion> c = ConversionOf(icon, r, s_);
    if (c && Convert(icon, i, r, *c) != Outcome::Next) return Outcome::End;
  }
  std::string text;
  if (s_.OPTIONS.UPDSCRIPT != 0 && Compose(r, folder, text) != Outcome::Next) return Outcome::End;
  return Update(folder, text);
}

bool Pass::Run() {
  if (TLEN(s_.ST.ACR.NAME) == 0) {
    ERRORMSG("Error no Cover Name.", "Main", "Is the INI File Corrupt?", 0, kOkOnly, 0, MWHANDLE);
    UPDATESTATUS(0, "Error no Cover Name.");
    return false;
  }
  if (s_.OPTIONS.RMC != 0 && !MISSINGCOVERS(q_, s_, root_)) return false;
  const uint32_t n = q_.Records();
  pool_.emplace(Planned(n), hostlib::PoolLimits{}, &root_.Files());
  UPDATESTATUS(0, kWorking);
  for (uint32_t i = 1; i <= n; ++i) {
    if (Folder(i) == Outcome::End) return false;
    if (T2ABORT != 0 || ABORTALL != 0) return true;
    progress_ = static_cast<int32_t>(100.0 / n * i);
    UPDATESTATUS(progress_, "");
  }
  pool_.reset();
  UPDATESTATUS(100, "");
  return Catalogs();
}

bool Pass::Catalogs() {
  // Each catalog is rebuilt whatever the other's outcome, unless the user stopped the pass (the
  // folder in hand finished) or the root is gone; the error of the first catalog that has one
  // stays on the status line.
  const PROCESSOPTIONS& o = s_.OPTIONS;
  std::string firstError;
  for (const auto& [kind, on] : {std::pair{CatalogKind::Video, o.PROCESSV != 0 && o.DOINDEXV != 0},
                                 std::pair{CatalogKind::Audio, o.PROCESSA != 0 && o.DOINDEXA != 0}}) {
    if (!on || T2ABORT != 0 || ABORTALL != 0) continue;
    if (!root_.Stands()) return false;
    const CatalogOutcome rebuilt = REBUILDINDEX(q_, root_, kind, s_);
    if (!root_.Stands()) return false;
    if (firstError.empty()) firstError = rebuilt.error;
  }
  if (firstError.empty()) return true;
  UPDATESTATUS(0, firstError);
  return false;
}

}  // namespace

void WRITESCRIPT(std::string_view group) {
  zq::rt::Record parameter(SharedLayout(T2GROUPTYPE()));
  parameter.AssignBytes(group);
  auto* q = static_cast<zq::rt::Queue*>(T2GROUPF.QDIR(parameter));
  if (q == nullptr) return;
  const PASSSETTINGS s = TAKEPASSSETTINGS(*q);
  // A root chosen after the scan: the list belongs to another disk.
  if (!s.ROOT.empty() && !SameRootFolder(s.ROOT, s.ROOTDIR)) {
    ERRORMSG("Run Scan Root First.", "WriteScript", s.ROOTDIR, -1, kOkOnly, 0, MWHANDLE);
    UPDATESTATUS(0, "Run Scan Root First.");
    return;
  }
  // One job per root: a second pass on it, from this program or another, changes nothing. The
  // lock holds the root the pass works on, which no write goes past once it is gone; a root
  // that cannot be opened or read is refused before anything is written.
  const std::string root = s.ROOT.empty() ? CHECKPATH(zq::rt::WindowsForm(s.ROOTDIR)) : s.ROOT;
  const std::unique_ptr<zq::fs::FolderLock> job = zq::fs::FolderLock::Take(root.c_str());
  if (!job || !ListFolder(root)) {
    RootRefused(root, GetLastError());
    return;
  }
  LockedRoot locked(*job, root);
  if (Pass(*q, s, locked).Run()) UPDATESTATUS(0, "Ready.");
}

void WRITESCRIPTTH(std::string_view group) {
  zq::rt::Record parameter(SharedLayout(T2GROUPTYPE()));
  parameter.AssignBytes(group);
  RUNJOB(kPassEnded, static_cast<uint32_t>(T2GROUPF.THREADNR(parameter)), [&] { WRITESCRIPT(group); });
}
