/*
 * Checks a Queue of records of one layout, used through one buffer record. Add copies the buffer
 * in, Get copies a record back into it, and Put and Delete work on the current or a given
 * position. Positions count from 1 and 0 means none. Error holds the code of the last call. Peek
 * gives read access to a record by position. The last test shares one queue between a writer
 * thread and a reading thread.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "TestLayouts.h"
#include "zqruntime/queue.h"

namespace {

using zq::rt::Queue;

std::vector<std::string> Names(const Queue& q, const char* field) {
  std::vector<std::string> out;
  // Peek is read-only and leaves the buffer and the position alone.
  for (uint32_t i = 1; i <= q.Records(); ++i) out.push_back(q.Peek(i)->Text(field));
  return out;
}

void AddName(Queue& q, const char* name) {
  // Clearing first keeps fields from an earlier record out of the new one.
  q.ClearBuffer();
  q.Buffer().SetText("FNAME", name);
  ASSERT_TRUE(q.Add());
}

TEST(Queue, AddGetPutDeleteKeepPositionsAndErrors) {
  Queue q(layouts::QNOSCAN);
  EXPECT_EQ(q.Records(), 0u);
  EXPECT_EQ(q.Position(), 0u);
  for (const char* n : {"a", "c"}) AddName(q, n);
  EXPECT_EQ(q.Position(), 2u);

  q.Buffer().SetText("FNAME", "b");
  // Add(2) inserts before the record now at position 2.
  ASSERT_TRUE(q.Add(2));
  EXPECT_EQ(Names(q, "FNAME"), (std::vector<std::string>{"a", "b", "c"}));
  q.Buffer().SetText("FNAME", "first");
  ASSERT_TRUE(q.Add(1));
  q.Buffer().SetText("FNAME", "last");
  // With four records, position 5 is one past the end, which appends.
  ASSERT_TRUE(q.Add(5)) << "one past the end adds at the end";

  ASSERT_TRUE(q.Get(3));
  EXPECT_EQ(q.Buffer().Text("FNAME"), "b");
  EXPECT_EQ(q.Position(), 3u);
  q.Buffer().SetText("FNAME", "B2");
  ASSERT_TRUE(q.Put());
  EXPECT_EQ(q.Peek(3)->Text("FNAME"), "B2");

  // With no argument, Delete removes the current record, here position 3 ("B2").
  ASSERT_TRUE(q.Delete());
  EXPECT_EQ(Names(q, "FNAME"), (std::vector<std::string>{"first", "a", "c", "last"}));
  ASSERT_TRUE(q.Delete(q.Records()));
  EXPECT_EQ(q.Records(), 3u);
  EXPECT_EQ(q.Error(), 0);

  struct Failing {
    const char* what;
    bool ok;
  };
  // Every failing call runs in order while the array is built, so Error afterwards is that of
  // Delete(9). Add(5) fails because only 3 records remain.
  const Failing failures[] = {
      {"get 0", q.Get(0)},       {"get past the end", q.Get(4)},
      {"add at 0", q.Add(0)},    {"add beyond the end", q.Add(5)},
      {"delete 0", q.Delete(0)}, {"delete past the end", q.Delete(9)},
  };
  for (const Failing& f : failures) EXPECT_FALSE(f.ok) << f.what;
  EXPECT_EQ(q.Error(), zq::rt::kQueueEntryNotFound);
  EXPECT_EQ(q.Records(), 3u) << "failures change nothing";
  EXPECT_TRUE(q.Get(1));
  // A successful call resets the code to 0.
  EXPECT_EQ(q.Error(), 0) << "the code is that of the last operation";
}

TEST(Queue, FreeEmptiesButKeepsTheBufferAndPutNeedsAnEntry) {
  Queue q(layouts::QNOSCAN);
  AddName(q, "x");
  // Free removes every record and resets the position, but keeps the buffer's contents.
  q.Free();
  EXPECT_EQ(q.Records(), 0u);
  EXPECT_EQ(q.Position(), 0u);
  EXPECT_EQ(q.Buffer().Text("FNAME"), "x");
  EXPECT_FALSE(q.Put());
  EXPECT_EQ(q.Error(), zq::rt::kQueueEntryNotFound);
  EXPECT_FALSE(q.Delete());
  q.ClearBuffer();
  EXPECT_EQ(q.Buffer().Text("FNAME"), "");
}

TEST(Queue, RecordsAreCopiesOfTheBuffer) {
  Queue q(layouts::MFQ);
  q.Buffer().SetText("MNAME", "one.mkv");
  q.Buffer().SetReal("RSIZE", 1536);
  ASSERT_TRUE(q.Add());
  q.Buffer().SetText("MNAME", "changed");
  // The queue holds its own copy, so a later change to the buffer does not reach it.
  EXPECT_EQ(q.Peek(1)->Text("MNAME"), "one.mkv");
  ASSERT_TRUE(q.Get(1));
  EXPECT_EQ(q.Buffer().Text("MNAME"), "one.mkv");
  EXPECT_EQ(q.Buffer().Real("RSIZE"), 1536);
  // Peek gives null outside 1..Records().
  EXPECT_FALSE(q.Peek(0));
  EXPECT_FALSE(q.Peek(2));
}

TEST(Queue, ACopyIsPutBackAtItsPositionWithoutTheBuffer) {
  Queue q(layouts::MFQ);
  for (const char* name : {"one.mkv", "two.mkv"}) {
    q.Buffer().SetText("MNAME", name);
    ASSERT_TRUE(q.Add());
  }
  ASSERT_TRUE(q.Get(1));
  zq::rt::Record copy = *q.Peek(2);
  copy.SetText("MNAME", "two (changed).mkv");
  // Put with a position and a record writes that record in place. The buffer and the position stay
  // as Get(1) left them.
  ASSERT_TRUE(q.Put(2, copy));
  EXPECT_EQ(q.Peek(2)->Bytes(), copy.Bytes());
  EXPECT_EQ(q.Peek(1)->Text("MNAME"), "one.mkv");
  EXPECT_EQ(q.Buffer().Text("MNAME"), "one.mkv");
  EXPECT_EQ(q.Position(), 1u);
  EXPECT_FALSE(q.Put(3, copy));
  EXPECT_EQ(q.Error(), zq::rt::kQueueEntryNotFound);
}

}  // namespace

namespace {

TEST(Queue, ThreadsShareAQueueOperationByOperation) {
  zq::rt::Queue q(layouts::QPANEL);
  std::thread writer([&q] {
    zq::rt::Record row(std::make_shared<const zq::rt::RecordLayout>(layouts::QPANEL));
    // Each Assign into the buffer and each Add is a separate call on the shared queue; only this
    // thread writes.
    for (int i = 1; i <= 5000; ++i) {
      row.SetWhole("ICON", i);
      q.Buffer().Assign(row);
      q.Add();
    }
  });
  uint32_t seen = 0;
  while (seen < 5000) {
    const uint32_t count = q.Records();
    // The reader only checks that the count never falls and that the last record it sees has a
    // positive ICON.
    ASSERT_GE(count, seen);
    seen = count;
    // The null test covers a count of 0, where Peek gives null.
    if (const auto last = q.Peek(count)) {
      EXPECT_GT(last->Whole("ICON"), 0);
    }
  }
  writer.join();
}

}  // namespace
