/*
 * Checks how texts written into fields of each kind read back, how raw stored bytes differ from
 * the trimmed text, and how numbers and texts cross between kinds. Each check builds a small
 * layout and a Record over it, and compares what Text, Stored, Whole or Real give after the Set
 * calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "zqruntime/record.h"

namespace {

using namespace zq::rt;

// One case: a single-field declaration, the text assigned to it, and the text it must read back.
struct Conversion {
  FieldDecl field;
  const char* in;
  const char* out;
};

TEST(FieldText, AssignmentConvertsTextToTheFieldsType) {
  // Whole numbers wrap to their width, so 300 in a byte is 300 − 256 = 44, and 70000 in a short is
  // 70000 − 65536 = 4464. Fractions are cut toward zero, and malformed numbers or an exponent read
  // 0. A String keeps its size without trailing blanks, while a CString keeps one byte less for
  // its zero.
  const Conversion cases[] = {
      {BYTE("B"), "300", "44"},
      {BYTE("B"), "-1", "255"},
      {BYTE("B"), "", "0"},
      {BYTE("B"), "abc", "0"},
      {SHORT("S"), "70000", "4464"},
      {SHORT("S"), "-32769", "32767"},
      {SHORT("S"), " 12 ", "12"},
      {LONG("L"), "007", "7"},
      {LONG("L"), "+5", "5"},
      {LONG("L"), "12.9", "12"},
      {LONG("L"), "-12.9", "-12"},
      {LONG("L"), "4294967297", "1"},
      {LONG("L"), "12abc", "0"},
      {LONG("L"), "+-5", "0"},
      {LONG("L"), "99999999999999999999", "1661992960"},
      {ULONG("U"), "-1", "4294967295"},
      {REAL("R"), "1.50", "1.5"},
      {REAL("R"), "0", "0"},
      {REAL("R"), "-0", "0"},
      {REAL("R"), "0.1", "0.1"},
      {REAL("R"), "nan", "0"},
      {REAL("R"), "1e5", "0"},
      {REAL("R"), "+-5", "0"},
      {REAL("R"), "123456789012345678", "123456789012346000"},
      {REAL("R"), "-0.000001234", "-0.000001234"},
      {STRING("T", 5), "abc  ", "abc"},
      {STRING("T", 5), "abcdefg", "abcde"},
      {STRING("T", 5), " lead", " lead"},
      {CSTRING("C", 5), "abcdefg", "abcd"},
      {CSTRING("C", 5), "", ""},
  };
  for (const Conversion& c : cases) {
    SCOPED_TRACE(c.in);
    // Every case gets a fresh one-field layout, so its field is always number 1.
    const auto layout = std::make_shared<const RecordLayout>(RecordLayout{c.field});
    Record r(layout);
    ASSERT_TRUE(r.SetText(1, c.in));
    EXPECT_EQ(r.Text(1), c.out);
  }
}

TEST(FieldText, StoredBytesKeepTheirBlanksAndACStringEndsAtItsZeroByte) {
  // Sizes are 6, 8, 4, 3×2 and 4 bytes, so F starts at 6 + 8 + 4 + 6 = 24.
  const auto layout = std::make_shared<const RecordLayout>(
      RecordLayout{STRING("S", 6), CSTRING("C", 8), LONG("L"), STRING("A", 3).Dim(2), CSTRING("F", 4)});
  Record r(layout);
  r.SetText(1, "ab");
  r.SetText(2, "Twin ");
  r.SetWhole(3, 12);
  r.SetText(4, "x", 2);
  EXPECT_EQ(r.Stored(1), "ab    ");
  // Stored keeps a CString's bytes up to its zero byte, trailing blank included, while Text trims
  // it.
  EXPECT_EQ(r.Stored(2), "Twin ") << "a name on disk may end in a blank";
  EXPECT_EQ(r.Text(2), "Twin");
  EXPECT_EQ(r.Stored(3), "") << "not a text";
  EXPECT_EQ(r.Stored(4, 1), "   ");
  EXPECT_EQ(r.Stored(4, 2), "x  ");
  EXPECT_EQ(r.Stored(4, 3), "") << "no such element";
  EXPECT_EQ(r.Stored(9), "") << "no such field";
  // A CSTRING filled to its end without a zero byte holds all its bytes.
  std::string bytes(r.Bytes());
  // The four bytes of F are overwritten with no zero byte after them.
  bytes.replace(layout->At(5)->offset, 4, "abcd");
  r.AssignBytes(bytes);
  EXPECT_EQ(r.Stored(5), "abcd");
  EXPECT_EQ(r.Text(5), "abcd");
}

TEST(FieldText, NumbersAndTextsCrossBetweenKinds) {
  const auto layout = std::make_shared<const RecordLayout>(
      RecordLayout{STRING("T", 8), REAL("R"), SHORT("S"), CSTRING("C", 4)});
  Record r(layout);
  r.SetWhole("T", -42);
  EXPECT_EQ(r.Text("T"), "-42");
  EXPECT_EQ(r.Whole("T"), -42);
  r.SetReal("T", 2.25);
  EXPECT_EQ(r.Real("T"), 2.25);
  r.SetReal("S", -7.9);
  EXPECT_EQ(r.Whole("S"), -7) << "cut toward zero";
  r.SetWhole("S", 65537);
  EXPECT_EQ(r.Whole("S"), 1);
  r.SetWhole("R", 3);
  EXPECT_EQ(r.Text("R"), "3");
  r.SetWhole("C", 123456);
  EXPECT_EQ(r.Text("C"), "123") << "cut to the CSTRING's room";
  // C starts after T (8), R (8) and S (2), so at offset 18, and holds "123" followed by its zero
  // byte.
  EXPECT_EQ(r.Bytes().substr(8 + 8 + 2, 4), std::string("123\0", 4));
}

}  // namespace
