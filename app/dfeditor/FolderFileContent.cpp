#include "FolderFileContent.h"

#include <array>
#include <optional>

#include "app/FolderFile.h"
#include "app/State.h"
#include "app/Text.h"
#include "hostlib/Dialogs.h"
#include "hostlib/Procedures.h"
#include "hostlib/WholeFile.h"
#include "zqplatform/files.h"

namespace {

// A folder file holds a few lines; a larger file is not read rather than held whole.
constexpr uint64_t kLargest = 16 << 20;
constexpr uint8_t kQuiet = 1;

bool ForeignEncoding(std::string_view bytes) {
  return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") || bytes.find('\0') != std::string_view::npos;
}

// LF or CR when every line that has an end ends so, else CR LF.
std::string OwnLineEnd(const std::vector<FolderFileContent::Line>& lines) {
  std::string end;
  for (const FolderFileContent::Line& line : lines) {
    if (line.end.empty()) continue;
    if (!end.empty() && end != line.end) return "\r\n";
    end = line.end;
  }
  return end == "\n" || end == "\r" ? end : "\r\n";
}

}  // namespace

FolderFileContent FolderFileContentOf(std::string_view bytes) {
  FolderFileContent content;
  const std::string_view body = WithoutByteOrderMark(bytes);
  content.mark = std::string(bytes.substr(0, bytes.size() - body.size()));
  std::array<bool, 18> seen{};
  for (const TextLine& line : SplitLines(body)) {
    content.lines.push_back({std::string(line.text), std::string(line.end)});
    std::string_view value;
    // The first line of a key holds its value, as for the reader.
    if (const std::optional<size_t> key = FolderFileKeyOf(line.text, &value); key && !seen[*key]) {
      seen[*key] = true;
      SetFolderValue(content.record, FolderFileKeys()[*key], FolderFileAnsi(value));
    }
  }
  content.lineEnd = OwnLineEnd(content.lines);
  content.asRead = content.record;
  return content;
}

int16_t ReadFolderFileContent(FolderFileContent& content, std::string_view path, uint32_t* systemError) {
  if (TLEN(path) == 0) return -999;
  const std::optional<std::string> bytes = READWHOLEFILE(WithoutTrailingBlanks(path), kLargest);
  if (!bytes) {
    if (systemError) *systemError = GetLastError();
    return kWholeFileNotRead;
  }
  if (ForeignEncoding(*bytes)) return kForeignEncoding;
  content = FolderFileContentOf(*bytes);
  return 0;
}

int32_t SaveFolderFileContent(const FolderFileContent& content, std::string_view path) {
  // The file the user opened: a link is followed to it. A failure is shown with its reason.
  const int32_t written = WRITEFOLDERBYTES(FolderFileContentBytes(content), path, kQuiet, FolderFileTarget::ThroughLink);
  if (written >= 0) return written;
  const std::string details = FailureDetails(WithoutTrailingBlanks(path), GetLastError());
  return ERRORMSG("Error Writing dune_folder.txt", "WriteDuneFile", details, static_cast<int16_t>(written), kOkOnly, 0,
                  MWHANDLE);
}
