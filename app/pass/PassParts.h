// What the pass's procedures share: the layout row buffer, the root the pass locked, and the
// default covers.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Helpers.h"
#include "app/Pass.h"
#include "app/Text.h"
#include "hostlib/Dialogs.h"
#include "zqplatform/folderlock.h"

namespace orvid::pass {

// The layout row buffer: row n of the table when it has one, else the row read last.
class LayoutRows {
 public:
  explicit LayoutRows(const std::vector<LAYOUTROW>& rows) : rows_(rows) {}
  LAYOUTROW& At(int64_t level) {
    if (level >= 1 && static_cast<size_t>(level) <= rows_.size()) row_ = rows_[static_cast<size_t>(level - 1)];
    return row_;
  }

 private:
  const std::vector<LAYOUTROW>& rows_;
  LAYOUTROW row_;
};

// The root as the pass locked it. Stands() holds while the root's path names the folder
// locked; the first time it does not (the folder moved or removed, its disk unmounted), the
// pass's end is reported once, in a dialog and on the status line, and Stands() is false
// from then on.
class LockedRoot {
 public:
  LockedRoot(const zq::fs::FolderLock& lock, std::string root) : lock_(lock), root_(std::move(root)) {}
  bool Stands();

 private:
  const zq::fs::FolderLock& lock_;
  std::string root_;
  bool gone_ = false;
};

}  // namespace orvid::pass

// Copies a default cover from "Covers" under INIPATH into each folder of q that lacks one
// (or into every folder, where the level's layout row says "ALL"), then scans the root again;
// each copy only while the root stands. False when the root was gone: no rescan then.
bool MISSINGCOVERS(zq::rt::Queue& q, const PASSSETTINGS& s, orvid::pass::LockedRoot& root);
