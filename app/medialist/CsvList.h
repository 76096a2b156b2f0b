// The media list as the text of its CSV file, both ways, and the file written, without the file
// dialogs.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace medialist {

// The whole file: header, one line per record of MFQ with progress, two empty lines, the
// totals. MFSIZE is counted from the same records on the way.
std::string ListText();

// The whole file written at the name, replacing what stands there whole: the old file stays
// byte for byte until the new one is complete, a link at the name is replaced as a link, and a
// replaced file keeps its permission bits. The bytes written, or the file object's code: -57
// for a full disk, else -52.
int32_t WriteList(std::string_view name);

// MFQ and MFSIZE from a file's text: the header skipped, records up to the first line whose
// first value is empty, empty lines skipped, then the totals.
void ReadList(std::string_view text);

}  // namespace medialist
