// Handles and the per-thread last error, as the Windows model has them, with the error
// numbers that the file and shared-memory layers report.
#pragma once
#include <cstdint>

typedef void* HANDLE;
typedef uint32_t DWORD;

// "No handle": all bits set.
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~uintptr_t{0});

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_INVALID_FUNCTION = 1;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_INVALID_DATA = 13;
constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;
constexpr DWORD ERROR_NO_MORE_FILES = 18;
constexpr DWORD ERROR_WRITE_PROTECT = 19;
constexpr DWORD ERROR_NOT_READY = 21;
constexpr DWORD ERROR_SHARING_VIOLATION = 32;
constexpr DWORD ERROR_LOCK_VIOLATION = 33;
constexpr DWORD ERROR_HANDLE_EOF = 38;
constexpr DWORD ERROR_NOT_SUPPORTED = 50;
constexpr DWORD ERROR_BAD_NETPATH = 53;
constexpr DWORD ERROR_FILE_EXISTS = 80;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_INVALID_NAME = 123;
constexpr DWORD ERROR_NEGATIVE_SEEK = 131;
constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
constexpr DWORD ERROR_FILE_TOO_LARGE = 223;
constexpr DWORD ERROR_DIRECTORY = 267;
constexpr DWORD ERROR_MOUNT_POINT_NOT_RESOLVED = 649;  // another disk is mounted on the way
constexpr DWORD ERROR_STOPPED_ON_SYMLINK = 681;        // a folder on the way is a symbolic link
constexpr DWORD ERROR_FILE_INVALID = 1006;  // the folder or its volume was replaced or removed
constexpr DWORD ERROR_IO_DEVICE = 1117;
constexpr DWORD ERROR_CANT_ACCESS_FILE = 1920;  // a device, FIFO or socket where a file is wanted
constexpr DWORD ERROR_CANT_RESOLVE_FILENAME = 1921;

// The calling thread's last error; every failing call of the layer sets it.
DWORD GetLastError();
void SetLastError(DWORD error);

// Closes a handle of the file layer (a file or a search). False with ERROR_INVALID_HANDLE
// for a handle that is not open.
bool CloseHandle(HANDLE handle);
