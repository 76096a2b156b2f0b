// The keys of "Orvid.INI" in the order they are written, each with the globals it holds.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "app/State.h"
#include "zqruntime/queue.h"
#include "zqruntime/window.h"

namespace orvid::ini {

// One key: its items, joined by "|" in the file, or a queue's text; and what reading does
// after the items are in.
struct Key {
  std::string_view section;
  std::string_view key;
  std::vector<zq::rt::Binding> items;
  std::function<void()> afterReading;
  bool quoted = false;             // written between double quotes
  zq::rt::Queue* queue = nullptr;  // the folders not scanned, held as the queue's text
};

// The keys in writing order, the settings group's items bound to st.
std::vector<Key> Keys(SETTINGSGROUP& st);

}  // namespace orvid::ini
