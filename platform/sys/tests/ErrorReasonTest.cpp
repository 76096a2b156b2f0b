// The reason in words for the error numbers that real failures of the file layer leave.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "zqplatform/errortext.h"
#include "zqplatform/files.h"
#include "zqtest/ScratchFolder.h"

namespace {

// fail returns whether the call succeeded, and every case expects false. error is the number
// GetLastError must then hold, and reason is its expected words.
struct FailureCase {
  const char* what;
  std::function<bool(const std::string& folder)> fail;  // a call that fails on the folder
  DWORD error;
  const char* reason;
};

TEST(ErrorReason, RealFailuresOfTheFileLayerGiveTheirReasonInWords) {
  // The cases rely on the loop's setup: sub and sub/a.txt exist, while gone.txt and the folder
  // none do not.
  const FailureCase cases[] = {
      {"a folder made twice", [](const std::string& f) { return CreateDirectoryA((f + "/sub").c_str()); },
       ERROR_ALREADY_EXISTS, "a file or folder of that name already exists"},
      {"a missing file deleted", [](const std::string& f) { return DeleteFileA((f + "/gone.txt").c_str()); },
       ERROR_FILE_NOT_FOUND, "the file or folder is not there"},
      {"a file in a missing folder", [](const std::string& f) { return DeleteFileA((f + "/none/x.txt").c_str()); },
       ERROR_PATH_NOT_FOUND, "the folder is not there"},
      {"a folder with content removed", [](const std::string& f) { return RemoveDirectoryA((f + "/sub").c_str()); },
       ERROR_DIR_NOT_EMPTY, "the folder is not empty"},
      {"a copy onto an existing file", [](const std::string& f) {
         // Copies a file onto itself with the fail-if-exists flag set, so the target is certain to
         // exist.
         return CopyFileA((f + "/sub/a.txt").c_str(), (f + "/sub/a.txt").c_str(), true);
       }, ERROR_FILE_EXISTS, "a file of that name already exists"},
      {"a folder opened as a file for writing", [](const std::string& f) {
         // If the open unexpectedly succeeds, the handle is closed and the lambda reports success,
         // so the assertion fails for this case.
         HANDLE h = CreateFileA((f + "/sub").c_str(), GENERIC_WRITE, 0, OPEN_EXISTING, 0);
         if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
         return h != INVALID_HANDLE_VALUE;
       }, ERROR_ACCESS_DENIED, "access denied"},
      {"a FIFO written whole", [](const std::string& f) {
         // The FIFO gives a path that exists but is not a regular file, which the whole-file write
         // is expected to refuse.
         mkfifo((f + "/sub/fifo").c_str(), 0600);
         return zq::fs::WriteReplacing((f + "/sub/fifo").c_str(), "bytes");
       }, ERROR_CANT_ACCESS_FILE, "not a regular file"},
  };
  for (const FailureCase& c : cases) {
    // A fresh scratch folder for each case, so leftovers such as the FIFO cannot change the next
    // case.
    zqtest::ScratchFolder folder("zqreason");
    std::filesystem::create_directory(folder / "sub");
    std::ofstream(folder / "sub" / "a.txt") << "a";
    // Cleared first, so the check sees the error left by this call and not one left earlier.
    SetLastError(ERROR_SUCCESS);
    // ASSERT stops the test at the first call that succeeds, because its error number would mean
    // nothing.
    ASSERT_FALSE(c.fail(folder.path().string())) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
    EXPECT_EQ(zq::ErrorReason(GetLastError()), c.reason) << c.what;
  }
}

TEST(ErrorReason, EveryNumberTheLayerReportsHasWordsOfItsOwn) {
  // Each of these numbers must find its own table entry.
  const DWORD reported[] = {ERROR_INVALID_FUNCTION, ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND,
                            ERROR_TOO_MANY_OPEN_FILES, ERROR_ACCESS_DENIED, ERROR_INVALID_HANDLE,
                            ERROR_NOT_ENOUGH_MEMORY, ERROR_NOT_SAME_DEVICE, ERROR_NO_MORE_FILES,
                            ERROR_WRITE_PROTECT, ERROR_NOT_READY, ERROR_SHARING_VIOLATION,
                            ERROR_LOCK_VIOLATION, ERROR_HANDLE_EOF, ERROR_NOT_SUPPORTED, ERROR_BAD_NETPATH,
                            ERROR_FILE_EXISTS, ERROR_INVALID_PARAMETER, ERROR_DISK_FULL, ERROR_INVALID_NAME,
                            ERROR_NEGATIVE_SEEK, ERROR_DIR_NOT_EMPTY, ERROR_ALREADY_EXISTS,
                            ERROR_FILENAME_EXCED_RANGE, ERROR_DIRECTORY, ERROR_IO_DEVICE,
                            ERROR_CANT_RESOLVE_FILENAME, ERROR_FILE_INVALID, ERROR_CANT_ACCESS_FILE,
                            ERROR_FILE_TOO_LARGE};
  std::set<std::string> seen;
  for (DWORD error : reported) {
    const std::string reason = zq::ErrorReason(error);
    // The generic fallback text appearing would mean the number has no entry.
    EXPECT_EQ(reason.find("system error"), std::string::npos) << error;
    // set::insert fails on a repeated phrase, so two numbers sharing words are reported by number.
    EXPECT_TRUE(seen.insert(reason).second) << error << " shares \"" << reason << "\"";
  }
  EXPECT_EQ(zq::ErrorReason(ERROR_DISK_FULL), "the disk is full");
}

TEST(ErrorReason, NoErrorHasNoReasonAndAnUnknownNumberIsNamed) {
  EXPECT_EQ(zq::ErrorReason(ERROR_SUCCESS), "");
  // 4242 has no table entry, so the fallback names it.
  EXPECT_EQ(zq::ErrorReason(4242), "system error 4242");
}

}  // namespace
