// What the pass's procedures share: the layout row buffer and the default covers.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Helpers.h"
#include "app/LockedRoot.h"
#include "app/Pass.h"
#include "app/Text.h"
#include "hostlib/Dialogs.h"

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

}  // namespace orvid::pass

// Copies a default cover from "Covers" under INIPATH into each folder of q that lacks one
// (or into every folder, where the level's layout row says "ALL"), then scans the root again;
// each copy only while the root stands. False when the root was gone: no rescan then.
bool MISSINGCOVERS(zq::rt::Queue& q, const PASSSETTINGS& s, LockedRoot& root);
