// MFEXPORT: the media list written to a CSV file.
#include <cmath>

#include "CsvList.h"
#include "CsvText.h"
#include "Totals.h"
#include "app/Helpers.h"
#include "app/MainWindow.h"
#include "app/MediaList.h"
#include "app/State.h"
#include "hostlib/Dialogs.h"
#include "hostlib/WholeFile.h"
#include "hostlib/Wrappers.h"
#include "zqplatform/handles.h"
#include "zqruntime/dialogs.h"
#include "zqruntime/picture.h"

namespace {

using namespace medialist;

// Status text shown with each new whole percent while the file text is built; MFEXPORT also shows
// it at 0 before the save dialog opens.
constexpr std::string_view kCreating = "Creating Log File.";

// A CSTRING's text as the record reads it (up to its zero byte, without trailing blanks),
// without a copy.
std::string_view Text(const zq::rt::RecordRef& r, uint32_t field) {
  // Stored gives the field's text up to its zero byte; only the trailing blanks are cut here, and
  // a field of blanks alone becomes an empty view.
  const std::string_view text = r.Stored(field);
  const size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// One total line: the lead, the label at index line, then the two values after semicolons;
// ReadTotals reads them back in this same order of labels.
void AppendTotal(std::string& text, size_t line, std::string_view number, std::string_view second) {
  text += kTotalLead;
  text += kTotalLabels[line];
  text += ';';
  text += number;
  text += ';';
  text += second;
  text += kLineEnd;
}

// A size in plain number form; a whole number of bytes the quick way.
std::string SizeText(double size) {
  // A fractional size, or one of 1e15 or more, goes through RealText; others are cast to int64
  // safely, so 1500.0 gives "1500".
  constexpr double kExact = 1e15;  // whole numbers below it have at most 15 digits
  if (size != std::floor(size) || std::fabs(size) >= kExact) return zq::rt::RealText(size);
  return zq::rt::WholeText(static_cast<int64_t>(size));
}

}  // namespace

namespace medialist {

std::string ListText() {
  const uint32_t dir = MFQF.DIR.Number(), dname = MFQF.DNAME.Number(), mname = MFQF.MNAME.Number(),
                 extension = MFQF.EXTENSION.Number(), scat = MFQF.SCAT.Number(), stype = MFQF.STYPE.Number(),
                 hrsize = MFQF.HRSIZE.Number();
  const zq::rt::RealField& rsize = MFQF.RSIZE;
  const uint32_t records = MFQ.Records();

  medialist::TotalsCounter counter;
  std::string text;
  // A guess of 160 bytes a record plus 512 for header and totals; longer text still grows the
  // string.
  text.reserve(static_cast<size_t>(records) * 160 + 512);
  text += kHeader;
  text += kLineEnd;
  // Starting at -1 makes the first percent, even 0, update the status.
  int32_t shown = -1;
  for (uint32_t i = 1; i <= records; ++i) {
    const std::optional<zq::rt::Record> r = MFQ.Peek(i);
    // A failed Peek ends the loop, so the counter and the totals cover only the records written.
    if (!r) break;  // the list shrank meanwhile
    counter.Count(*r);
    // The Path column is the folder's parent; on import FolderOf joins it again with the Folder
    // column.
    AppendValue(text, GETUPDIR(Text(*r, dir)));
    for (uint32_t field : {dname, mname, extension}) {
      text += ';';
      AppendValue(text, Text(*r, field));
    }
    text += ';';
    text += Text(*r, scat);
    text += ';';
    text += Text(*r, stype);
    text += ';';
    text += SizeText(rsize(*r));
    text += ';';
    // HRSIZE is written untrimmed, unlike the other fields.
    text += r->Stored(hrsize);  // with all its blanks
    text += kLineEnd;
    // With 3 records, i = 1, 2 and 3 give 33, 66 and 100. The status changes only when the whole
    // percent changes, so there are at most 101 updates.
    const auto percent = static_cast<int32_t>(100.0 / records * i);
    if (percent != shown) UPDATESTATUS(shown = percent, kCreating);
  }
  text += kLineEnd;
  text += kLineEnd;
  // MFSIZE is replaced by the totals of exactly the records just written.
  MFSIZE = counter.Finish();

  using zq::rt::RealText;
  using zq::rt::WholeText;
  const MEDIATOTALS& t = MFSIZE;
  AppendTotal(text, 0, WholeText(t.CNTBD), RealText(t.TOTBSIZE));
  AppendTotal(text, 1, WholeText(t.CNTDD), RealText(t.TOTVSIZE));
  AppendTotal(text, 2, WholeText(t.CNTMF), RealText(t.TOTMSIZE));
  AppendTotal(text, 3, WholeText(t.CNTAF), RealText(t.TOTASIZE));
  AppendTotal(text, 4, WholeText(t.CNTUF), RealText(t.TOTUSIZE));
  AppendTotal(text, 5, RealText(t.DISKT), HRSIZE(t.DISKT));
  AppendTotal(text, 6, RealText(t.DISKU), HRSIZE(t.DISKU));
  AppendTotal(text, 7, RealText(t.DISKF), HRSIZE(t.DISKF));
  return text;
}

int32_t WriteList(std::string_view name) { return WRITEWHOLEFILE(name, ListText()); }

}  // namespace medialist

std::string MFEXPORT() {
  // An empty list returns "0" without opening any dialog.
  if (MFQ.Records() == 0) return "0";
  UPDATESTATUS(0, kCreating);
  // The dialog gives the name to be written, ".csv" appended, after asking about a file there.
  const zq::rt::ChosenPath chosen = zq::rt::SaveFileDialog("Write CSV", ".csv", LWHANDLE);
  const std::string& name = chosen.path;
  // An empty path means the dialog was cancelled; an empty string is returned.
  if (name.empty()) return {};
  // ChoiceRefused shows its own error, and the name is returned unwritten.
  if (ChoiceRefused(chosen, "Error Writing CSV.", "MFExport", LWHANDLE)) return name;
  const int32_t written = medialist::WriteList(name);
  // Zero or a negative count is a failure code, passed on to the dialog as int16.
  if (written <= 0) {
    ERRORMSG("Error Writing CSV.", "MFExport", FailureDetails(name, GetLastError()), static_cast<int16_t>(written),
             kOkOnly, 0, LWHANDLE);
    return name;
  }
  MSGBOX("CSV File written - Size " + zq::rt::WholeText(written) + " Bytes.", 0, 2000, LWHANDLE);
  // The status is cleared only after a successful write.
  UPDATESTATUS(kClearStatus, "");
  return name;
}
