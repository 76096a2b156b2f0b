// The record field exchange: each RFX call handles one field, column by column.
#include <cstring>

#include "RecordsetState.h"

using namespace zq::db;

namespace {

// The two timestamp types must have the same size, since DateKind copies between them byte for
// byte.
static_assert(sizeof(zq::db::TIMESTAMP_STRUCT) == sizeof(SQL_TIMESTAMP_STRUCT));

// The slot of the field that this call exchanges (the exchange counts the calls); null when
// the call is not for an output column or the record set has no slot for it.
FieldSlot* NextSlot(CFieldExchange* pFX, SQLUSMALLINT& column) {
  if (!pFX || pFX->m_nFieldType != CFieldExchange::outputColumn) return nullptr;
  RecordsetState& state = FieldSlotAccess::State(*pFX->m_prs);
  // The count rises on every output-column call, even past the last slot, so the nth such call
  // maps to slot n-1 and column n: the third call gives index 2 and column 3.
  const uint32_t index = pFX->m_nField++;
  if (index >= state.slots.size()) return nullptr;
  column = static_cast<SQLUSMALLINT>(index + 1);
  return &state.slots[index];
}

// Fixed-size values: the ODBC buffer type and the conversions to and from the value.
template <class Value, class Buffer, SQLSMALLINT CType>
struct Fixed {
  using V = Value;
  using B = Buffer;
  static constexpr SQLSMALLINT kCType = CType;
  // By default a value and its buffer convert with a plain cast.
  static void Load(Value& v, const Buffer& b) { v = static_cast<Value>(b); }
  static Buffer Store(const Value& v) { return static_cast<Buffer>(v); }
};
struct BoolKind : Fixed<int32_t, unsigned char, SQL_C_BIT> {
  // Any nonzero bit value loads as 1; the pseudo-null 2 is neither true nor false.
  static void Load(int32_t& v, const unsigned char& b) { v = b ? 1 : 0; }
  static unsigned char Store(const int32_t& v) { return v ? 1 : 0; }
  static int32_t PseudoNull() { return 2; }
};
struct ByteKind : Fixed<unsigned char, unsigned char, SQL_C_UTINYINT> {
  static unsigned char PseudoNull() { return 255; }
};
struct LongKind : Fixed<int32_t, SQLINTEGER, SQL_C_SLONG> {
  // Long, Single and Double use the same pseudo-null number, each in its own type.
  static int32_t PseudoNull() { return 0x4a4d4120; }
};
struct SingleKind : Fixed<float, float, SQL_C_FLOAT> {
  static float PseudoNull() { return static_cast<float>(0x4a4d4120); }
};
struct DoubleKind : Fixed<double, double, SQL_C_DOUBLE> {
  static double PseudoNull() { return static_cast<double>(0x4a4d4120); }
};
struct DateKind : Fixed<zq::db::TIMESTAMP_STRUCT, SQL_TIMESTAMP_STRUCT, SQL_C_TYPE_TIMESTAMP> {
  static void Load(zq::db::TIMESTAMP_STRUCT& v, const SQL_TIMESTAMP_STRUCT& b) { std::memcpy(&v, &b, sizeof v); }
  static SQL_TIMESTAMP_STRUCT Store(const zq::db::TIMESTAMP_STRUCT& v) {
    SQL_TIMESTAMP_STRUCT b;
    std::memcpy(&b, &v, sizeof b);
    return b;
  }
  static zq::db::TIMESTAMP_STRUCT PseudoNull() { return zq::db::TIMESTAMP_STRUCT{}; }
};

template <class T>
bool SameBits(const T& a, const T& b) {
  // Compares bytes, not values: for floating types 0.0 and -0.0 differ, and NaNs with the same
  // bits match.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

void Bind(CFieldExchange* pFX, FieldSlot& slot, SQLUSMALLINT column, SQLSMALLINT cType) {
  SQLHSTMT h = FieldSlotAccess::State(*pFX->m_prs).hstmt;
  // The driver fills the slot's buffer and writes the length or SQL_NULL_DATA into slot.indicator
  // at each fetch, so both must stay in place while the column is bound.
  Check(SQLBindCol(h, column, cType, slot.buffer.data(), static_cast<SQLLEN>(slot.buffer.size()), &slot.indicator),
        SQL_HANDLE_STMT, h);
  slot.cType = cType;
  slot.bound = true;
}

bool OnRecord(CFieldExchange* pFX) { return FieldSlotAccess::State(*pFX->m_prs).onRecord; }

// Keeps the value as fetched when the record set finds its rows by their values.
void KeepFetched(CFieldExchange* pFX, FieldSlot& slot, const void* data, std::size_t size) {
  if (!FieldSlotAccess::State(*pFX->m_prs).keepFetched) return;
  const auto* bytes = static_cast<const unsigned char*>(data);
  // A null value keeps no bytes and the length SQL_NULL_DATA.
  slot.fetched.assign(bytes, bytes + (slot.null ? 0 : size));
  slot.fetchedLength = slot.null ? SQL_NULL_DATA : static_cast<SQLLEN>(size);
}

// The value an update or insert writes.
void SetParam(FieldSlot& slot, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  slot.param.assign(bytes, bytes + size);
  slot.paramLength = static_cast<SQLLEN>(size);
}

// An edit's copy of the value and its null state, and the value and state taken back from it.
template <class V>
void Save(FieldSlot& slot, const V& value) {
  slot.saved = value;
  slot.savedNull = slot.null;
}
template <class V>
void Restore(FieldSlot& slot, V& value) {
  // The value comes back only when the saved copy has this type; the null state comes back in
  // every case.
  if (auto* saved = std::get_if<V>(&slot.saved)) value = *saved;
  slot.null = slot.savedNull;
}

// After an update: the row holds what was written.
void Written(CFieldExchange* pFX, FieldSlot& slot) {
  // Only fields the update wrote change.
  if (!slot.dirty) return;
  slot.dirty = false;
  slot.null = false;
  if (!FieldSlotAccess::State(*pFX->m_prs).keepFetched) return;
  // The fetched copy becomes the written bytes, so the row is found afterwards by its new values.
  slot.fetched = slot.param;
  slot.fetchedLength = slot.paramLength;
}

template <class Kind>
void ExchangeFixed(CFieldExchange* pFX, typename Kind::V& value) {
  SQLUSMALLINT column = 0;
  FieldSlot* slot = NextSlot(pFX, column);
  if (!slot) return;
  using V = typename Kind::V;
  using B = typename Kind::B;
  switch (pFX->m_nOperation) {
    case CFieldExchange::BindFieldToColumn:
      // The buffer has exactly the size of the ODBC type.
      slot->buffer.assign(sizeof(B), 0);
      Bind(pFX, *slot, column, Kind::kCType);
      break;
    case CFieldExchange::Fixup:
      slot->null = !OnRecord(pFX) || slot->indicator == SQL_NULL_DATA;
      if (slot->null) {
        // The null value, so that a value a host sets on a null field (0 included) is written.
        value = Kind::PseudoNull();
      } else {
        B b;
        // memcpy reads the value without relying on the buffer's alignment.
        std::memcpy(&b, slot->buffer.data(), sizeof b);
        Kind::Load(value, b);
      }
      // The raw buffer bytes are kept, or none when null.
      KeepFetched(pFX, *slot, slot->buffer.data(), sizeof(B));
      break;
    case CFieldExchange::SaveField: Save(*slot, value); break;
    case CFieldExchange::RestoreField: Restore(*slot, value); break;
    case CFieldExchange::SetFieldNull:
      value = Kind::PseudoNull();
      slot->null = true;
      break;
    case CFieldExchange::MarkForUpdate: {
      if (FieldSlotAccess::EditMode(*pFX->m_prs) == 2) {
        // In an add, a value that differs from the pseudo-null is written, so a Long set to 0 is
        // written while an untouched null field is not. In an edit, a value unlike the saved copy,
        // or one with no saved copy, is written.
        slot->dirty = !SameBits(value, Kind::PseudoNull());
      } else {
        const V* saved = std::get_if<V>(&slot->saved);
        slot->dirty = !saved || !SameBits(value, *saved);
      }
      break;
    }
    case CFieldExchange::PrepareWrite:
      if (slot->dirty) {
        // Only marked fields get a parameter, converted to the buffer's type.
        const B b = Kind::Store(value);
        SetParam(*slot, &b, sizeof b);
      }
      break;
    case CFieldExchange::Written: Written(pFX, *slot); break;
  }
}

// Reads a whole column with SQLGetData in pieces (texts without their terminators).
bool ReadWhole(SQLHSTMT h, SQLUSMALLINT column, SQLSMALLINT cType, std::vector<unsigned char>& out) {
  out.clear();
  // SQL_C_CHAR pieces end in a terminator, so a full piece brings 8191 bytes.
  const std::size_t terminator = cType == SQL_C_CHAR ? 1 : 0;
  unsigned char piece[8192];
  for (;;) {
    SQLLEN indicator = 0;
    const SQLRETURN rc = SQLGetData(h, column, cType, piece, sizeof piece, &indicator);
    if (rc == SQL_NO_DATA) break;
    Check(rc, SQL_HANDLE_STMT, h);
    if (indicator == SQL_NULL_DATA) return false;
    std::size_t got = sizeof piece - terminator;
    // The indicator is the length still to come, so a piece whose indicator is below a full piece
    // is the last: a 20000-byte text comes as 8191, 8191 and 3618 bytes.
    if (indicator != SQL_NO_TOTAL && static_cast<std::size_t>(indicator) < got) got = static_cast<std::size_t>(indicator);
    out.insert(out.end(), piece, piece + got);
    // SQL_SUCCESS_WITH_INFO means more data follows; SQL_SUCCESS here or SQL_NO_DATA above ends
    // the loop.
    if (rc == SQL_SUCCESS) break;
  }
  return true;
}

}  // namespace

void RFX_Bool(CFieldExchange* pFX, const char*, int32_t& value) { ExchangeFixed<BoolKind>(pFX, value); }
void RFX_Byte(CFieldExchange* pFX, const char*, unsigned char& value) { ExchangeFixed<ByteKind>(pFX, value); }
void RFX_Long(CFieldExchange* pFX, const char*, int32_t& value) { ExchangeFixed<LongKind>(pFX, value); }
void RFX_Single(CFieldExchange* pFX, const char*, float& value) { ExchangeFixed<SingleKind>(pFX, value); }
void RFX_Double(CFieldExchange* pFX, const char*, double& value) { ExchangeFixed<DoubleKind>(pFX, value); }
void RFX_Date(CFieldExchange* pFX, const char*, zq::db::TIMESTAMP_STRUCT& value) { ExchangeFixed<DateKind>(pFX, value); }

void RFX_Text(CFieldExchange* pFX, const char*, std::string& value, int32_t maxLength, int32_t, int16_t) {
  SQLUSMALLINT column = 0;
  FieldSlot* slot = NextSlot(pFX, column);
  if (!slot) return;
  SQLHSTMT h = FieldSlotAccess::State(*pFX->m_prs).hstmt;
  switch (pFX->m_nOperation) {
    case CFieldExchange::BindFieldToColumn: {
      // Room for the column's characters in UTF-8; longer texts are read whole after the fetch.
      constexpr int64_t kLargest = 16384;
      // Four bytes per character plus the terminator: maxLength 100 gives 401 bytes, 0 or less
      // gives 255 characters (1021 bytes), and more than 16384 is capped at 65537 bytes.
      const int64_t chars = maxLength > 0 ? std::min<int64_t>(maxLength, kLargest) : 255;
      slot->buffer.assign(static_cast<std::size_t>(chars * 4 + 1), 0);
      Bind(pFX, *slot, column, SQL_C_CHAR);
      break;
    }
    case CFieldExchange::Fixup: {
      slot->null = !OnRecord(pFX) || slot->indicator == SQL_NULL_DATA;
      if (slot->null) {
        value.clear();
        KeepFetched(pFX, *slot, nullptr, 0);
        break;
      }
      const std::size_t room = slot->buffer.size() - 1;
      // A text longer than the buffer arrived truncated, and a driver that cannot tell the length
      // gives SQL_NO_TOTAL; in both cases the column is read whole with ReadWhole.
      if (slot->indicator == SQL_NO_TOTAL || static_cast<std::size_t>(slot->indicator) > room) {
        std::vector<unsigned char> whole;
        slot->null = !ReadWhole(h, column, SQL_C_CHAR, whole);
        // The kept copy holds the driver's bytes, before FromDriver converts them.
        KeepFetched(pFX, *slot, whole.data(), whole.size());
        value = FromDriver(std::string_view(reinterpret_cast<const char*>(whole.data()), whole.size()));
      } else {
        const std::size_t size = static_cast<std::size_t>(slot->indicator);
        KeepFetched(pFX, *slot, slot->buffer.data(), size);
        value = FromDriver(std::string_view(reinterpret_cast<const char*>(slot->buffer.data()), size));
      }
      break;
    }
    case CFieldExchange::SaveField: Save(*slot, value); break;
    case CFieldExchange::RestoreField: Restore(*slot, value); break;
    case CFieldExchange::SetFieldNull:
      value.clear();
      slot->null = true;
      break;
    case CFieldExchange::MarkForUpdate: {
      if (FieldSlotAccess::EditMode(*pFX->m_prs) == 2) {
        // In an add, only a non-empty text is written.
        slot->dirty = !value.empty();
      } else {
        const std::string* saved = std::get_if<std::string>(&slot->saved);
        slot->dirty = !saved || *saved != value;
      }
      break;
    }
    case CFieldExchange::PrepareWrite:
      if (slot->dirty) {
        // ToDriver converts the text to the driver's form, and those bytes become the parameter.
        const std::string bytes = ToDriver(value);
        SetParam(*slot, bytes.data(), bytes.size());
      }
      break;
    case CFieldExchange::Written: Written(pFX, *slot); break;
  }
}

void RFX_LongBinary(CFieldExchange* pFX, const char*, CLongBinary& value) {
  SQLUSMALLINT column = 0;
  FieldSlot* slot = NextSlot(pFX, column);
  if (!slot) return;
  // Long binaries are bound for short values, read whole when longer, and never written. An
  // add shows them null; the value stays for the record that comes back after it.
  switch (pFX->m_nOperation) {
    case CFieldExchange::BindFieldToColumn:
      slot->buffer.assign(256, 0);
      Bind(pFX, *slot, column, SQL_C_BINARY);
      return;
    // Only the null state is saved and restored; the binary value itself is not copied.
    case CFieldExchange::SaveField: slot->savedNull = slot->null; return;
    case CFieldExchange::RestoreField: slot->null = slot->savedNull; return;
    case CFieldExchange::SetFieldNull: slot->null = true; return;
    case CFieldExchange::Fixup: break;
    // The update steps fall here and leave the slot untouched.
    default: return;
  }
  value.m_data.clear();
  slot->null = !OnRecord(pFX) || slot->indicator == SQL_NULL_DATA;
  if (!slot->null) {
    // Binary data has no terminator, so a value of exactly 256 bytes still fits the bound buffer.
    if (slot->indicator == SQL_NO_TOTAL || static_cast<std::size_t>(slot->indicator) > slot->buffer.size()) {
      slot->null = !ReadWhole(FieldSlotAccess::State(*pFX->m_prs).hstmt, column, SQL_C_BINARY, value.m_data);
    } else {
      value.m_data.assign(slot->buffer.begin(), slot->buffer.begin() + slot->indicator);
    }
  }
  KeepFetched(pFX, *slot, value.m_data.data(), value.m_data.size());
  // The length matches the bytes held, which is 0 for null.
  value.m_dwDataLength = value.m_data.size();
}
