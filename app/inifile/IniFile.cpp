// Loading and saving the settings file and the three data files.
#include "app/IniFile.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/State.h"
#include "app/Text.h"
#include "hostlib/Dialogs.h"
#include "hostlib/QueueFiles.h"
#include "hostlib/Wrappers.h"
#include "inifile/IniKeys.h"
#include "zqplatform/handles.h"
#include "zqruntime/ini.h"

namespace {

constexpr uint32_t kValueCapacity = 1024;

// A data file with its queue's text as loaded, to tell whether the queue changed since.
struct DataFile {
  DataFile(zq::rt::Queue& q, std::string path) : queue(q), path(path), file(q, std::move(path)) {}
  int32_t Load() {
    int32_t result = file.Load();
    loaded = Text();
    return result;
  }
  int32_t Save() {
    if (Text() != loaded) file.Changed();
    return file.Save();
  }
  std::string Text() {
    int32_t error = 0;
    return GETQUEUE(queue, error, 1);
  }
  zq::rt::Queue& queue;
  std::string path;
  QueueDataFile file;
  std::string loaded;
};

struct DataFiles {
  DataFile script;
  DataFile videoExtensions;
  DataFile audioExtensions;
};
// Made by GETINI, kept for PUTINI (State.h's table).
std::unique_ptr<DataFiles> dataFiles;

std::string Folder() { return WithoutTrailingBlanks(INIPATH); }
std::string IniFile() { return Folder() + "Orvid.INI"; }

void Report(std::string_view message, std::string_view procedure, int32_t code, std::string_view details = "") {
  ERRORMSG(message, procedure, details, static_cast<int16_t>(code), kOkOnly, 0, MWHANDLE);
}

// A file that could not be read or written, named with the system's reason.
void ReportFailed(std::string_view message, std::string_view procedure, int32_t code, std::string_view path) {
  Report(message, procedure, code, FailureDetails(path, GetLastError()));
}

void Save(DataFile& file, std::string_view message) {
  if (const int32_t result = file.Save(); result < 0) ReportFailed(message, "Main", result, file.path);
}

DataFiles& Files() {
  if (!dataFiles) {
    std::string folder = Folder();
    dataFiles.reset(new DataFiles{{QSCRIPT, folder + "Script.dat"},
                                  {VEXTENSIONS, folder + "VExtensions.dat"},
                                  {AEXTENSIONS, folder + "AExtensions.dat"}});
  }
  return *dataFiles;
}

// Rows 1 to kLayoutRows, each numbered with the level below it; an added row repeats the row before it.
void CompleteLayouts() {
  if (QSCRIPT.Records() == 0) QSCRIPT.ClearBuffer();
  for (uint32_t i = 1; i <= kLayoutRows; ++i) {
    bool added = QSCRIPT.Records() < i;
    if (!added) QSCRIPT.Get(i);
    QSCRIPTF.NR.Set(QSCRIPT.Buffer(), i);
    QSCRIPTF.DIR.Set(QSCRIPT.Buffer(), i + 1);
    if (added) {
      QSCRIPT.Add(i);
    } else {
      QSCRIPT.Put();
    }
  }
}

// The folders not scanned, set from the file's text; a failure is reported.
void ReadQueue(zq::rt::Queue& queue, const std::string& text) {
  if (int32_t result = PUTQUEUE(queue, text, 1); result < 0) Report("Error Setting NoScan Folders.", "GetINI", result);
}

void ReadKey(const orvid::ini::Key& key, const std::string& file) {
  std::string value = zq::rt::ReadProfileString(key.section, key.key, "", file, kValueCapacity);
  if (key.queue) {
    ReadQueue(*key.queue, value);
  } else if (key.items.size() == 1) {
    key.items.front().write(value);
  } else {
    XSTRING items;
    items.SET(value, static_cast<int32_t>(value.size()));
    for (size_t n = 0; n < key.items.size(); ++n) key.items[n].write(items.ITEMGET(static_cast<int32_t>(n + 1), "|"));
  }
  if (key.afterReading) key.afterReading();
}

// The folders not scanned as the file's text; none, reported, when the queue cannot give it.
std::optional<std::string> QueueValue(zq::rt::Queue& queue) {
  int32_t error = 0;
  std::string text = GETQUEUE(queue, error, 1);
  if (error < 0) {
    Report("Error Getting NoScan Folders.", "PutINI", error);
    return std::nullopt;
  }
  return WithoutTrailingBlanks(text).substr(0, kValueCapacity - 1);
}

// The key's text in the file; none when it cannot be had, so that the file keeps its line.
std::optional<std::string> ValueOf(const orvid::ini::Key& key) {
  if (key.queue) return QueueValue(*key.queue);
  std::string value;
  for (size_t n = 0; n < key.items.size(); ++n) {
    if (n > 0) value += '|';
    value += WithoutTrailingBlanks(key.items[n].read());
  }
  if (key.quoted) value = "\"" + value + "\"";
  return value.substr(0, kValueCapacity - 1);
}

}  // namespace

void GETINI() {
  dataFiles.reset();
  DataFiles& files = Files();
  const std::string ini = IniFile();
  int32_t scriptRead = files.script.file.Load();
  if (scriptRead < 0) ReportFailed("Error Reading Script.dat", "Main", scriptRead, files.script.path);
  CompleteLayouts();
  files.script.loaded = files.script.Text();
  if (int32_t result = files.videoExtensions.Load(); result < 0) {
    ReportFailed("Error Reading VExtensions.dat", "GetINI", result, files.videoExtensions.path);
  }
  if (int32_t result = files.audioExtensions.Load(); result < 0) {
    ReportFailed("Error Reading AExtensions.dat", "GetINI", result, files.audioExtensions.path);
  }
  // The keys of a file that cannot be read read as missing; the file is kept at the close.
  if (!zq::rt::ProfileReadable(ini)) ReportFailed("Error Reading Orvid.INI", "GetINI", -1, ini);
  SETTINGSGROUP st = ST.Get();
  for (const orvid::ini::Key& key : orvid::ini::Keys(st)) ReadKey(key, ini);
  ST.Set(st);
}

void PUTINI() {
  DataFiles& files = Files();
  const std::string ini = IniFile();
  Save(files.script, "Error Writing\tScript.dat");
  Save(files.videoExtensions, "Error Writing\tVExtensions.dat");
  Save(files.audioExtensions, "Error Writing\tAExtensions.dat");
  // Every key set on the file's text, which is written once, whole.
  std::vector<zq::rt::ProfileEntry> entries;
  SETTINGSGROUP st = ST.Get();
  for (const orvid::ini::Key& key : orvid::ini::Keys(st)) {
    if (std::optional<std::string> value = ValueOf(key)) {
      entries.push_back({std::string(key.section), std::string(key.key), std::move(*value)});
    }
  }
  if (!zq::rt::WriteProfileStrings(entries, ini)) ReportFailed("Error Writing Orvid.INI", "PutINI", -1, ini);
}
