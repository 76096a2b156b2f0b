// The date type and the OLE date conversions.
#include <ctime>

#include "DateMath.h"
#include "DateText.h"
#include "zqplatform/codepage.h"
#include "zqplatform/oledate.h"

using zq::db::DecodeDate;
using zq::db::EncodeDate;

// The locale and flag arguments are ignored. *out is cleared before decoding, so a DATE that
// DecodeDate rejects leaves it null with E_INVALIDARG, and a failed BSTR allocation gives
// E_OUTOFMEMORY.
extern "C" HRESULT VarBstrFromDate(DATE date, LCID, uint32_t, BSTR* out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  SYSTEMTIME st{};
  if (!DecodeDate(date, st)) return E_INVALIDARG;
  *out = zq::text::AllocBstr(zq::db::FormatUsDate(st));
  return *out ? S_OK : E_OUTOFMEMORY;
}

// Fields are checked only against broad bounds (month 1 to 12, day 1 to 31, year 100 to 9999);
// wDayOfWeek and wMilliseconds are never read. Returns 1 on success, 0 on any rejection.
extern "C" int32_t SystemTimeToVariantTime(const SYSTEMTIME* st, DATE* date) {
  if (!st || !date) return 0;
  if (st->wMonth < 1 || st->wMonth > 12 || st->wDay < 1 || st->wDay > 31 || st->wYear < 100 ||
      st->wYear > 9999)
    return 0;
  // A day past the month's end carries into the next month.
  const int64_t days = zq::db::DayNumber(st->wYear, st->wMonth, st->wDay);
  int year = 0, month = 0, day = 0;
  // The day count is turned back into a calendar date so the carry takes effect: 30 February 2009
  // becomes 2 March 2009 before encoding.
  zq::db::CivilFromDay(days, year, month, day);
  return EncodeDate(year, month, day, st->wHour, st->wMinute, st->wSecond, *date) ? 1 : 0;
}

extern "C" int32_t VariantTimeToSystemTime(DATE date, SYSTEMTIME* st) {
  if (!st) return 0;
  // Decoding goes into a local first, so *st is left untouched when the DATE is rejected.
  SYSTEMTIME parts{};
  if (!DecodeDate(date, parts)) return 0;
  *st = parts;
  return 1;
}

COleDateTime::COleDateTime(DATE date) : m_dt(date) {
  SYSTEMTIME st{};
  // m_dt is kept as given even when it is invalid; only the status records whether DecodeDate
  // accepts it.
  m_status = DecodeDate(date, st) ? valid : invalid;
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
  SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime COleDateTime::FromTimeValue(int64_t seconds) {
  COleDateTime result;
  constexpr int64_t kLastSecond = 32535215999;  // 31 December 3000 23:59:59 UTC
  std::tm local{};
  const std::time_t t = static_cast<std::time_t>(seconds);
  // Seconds from 0 through kLastSecond are accepted; they are split into local calendar fields,
  // with tm_year counted from 1900 and tm_mon from 0, hence the +1900 and +1 below.
  if (seconds < 0 || seconds > kLastSecond || !localtime_r(&t, &local)) {
    result.m_dt = 0;
    result.m_status = invalid;
    return result;
  }
  result.SetDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min, local.tm_sec);
  return result;
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
  if (EncodeDate(year, month, day, hour, minute, second, m_dt)) {
    m_status = valid;
    return 1;
  }
  // A failed encode leaves m_dt at 0 rather than a partly written value.
  m_dt = 0;
  m_status = invalid;
  return 0;
}

// Decodes only when the status is valid, so a null date yields no parts even though m_dt holds a
// number.
bool COleDateTime::Parts(SYSTEMTIME& st) const { return m_status == valid && DecodeDate(m_dt, st); }

int COleDateTime::Part(uint16_t SYSTEMTIME::*part) const {
  SYSTEMTIME st{};
  // The member pointer picks one SYSTEMTIME field, so every getter shares this one valid-or-kError
  // path.
  return Parts(st) ? st.*part : kError;
}

int COleDateTime::GetYear() const { return Part(&SYSTEMTIME::wYear); }
int COleDateTime::GetMonth() const { return Part(&SYSTEMTIME::wMonth); }
int COleDateTime::GetDay() const { return Part(&SYSTEMTIME::wDay); }
int COleDateTime::GetHour() const { return Part(&SYSTEMTIME::wHour); }
int COleDateTime::GetMinute() const { return Part(&SYSTEMTIME::wMinute); }
int COleDateTime::GetSecond() const { return Part(&SYSTEMTIME::wSecond); }
int COleDateTime::GetDayOfWeek() const {
  const int day = Part(&SYSTEMTIME::wDayOfWeek);
  // wDayOfWeek counts from 0 for Sunday; adding 1 gives 1 for Sunday through 7 for Saturday.
  return day == kError ? kError : day + 1;
}

bool COleDateTime::ParseDateTime(std::string_view text, uint32_t, LCID) {
  DATE parsed = 0;
  if (zq::db::ParseUsDate(text, parsed)) {
    m_dt = parsed;
    m_status = valid;
    return true;
  }
  // A failed parse also replaces a null status with invalid and resets m_dt to 0.
  m_dt = 0;
  m_status = invalid;
  return false;
}

std::string COleDateTime::Format(uint32_t, LCID) const {
  // Null formats as empty text and invalid as "Invalid DateTime", so callers can tell the two
  // apart.
  if (m_status == null) return {};
  SYSTEMTIME st{};
  if (!Parts(st)) return "Invalid DateTime";
  return zq::db::FormatUsDate(st);
}
