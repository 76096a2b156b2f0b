/*
 * Checks the program's shared globals. The thread parameter records must survive a raw byte copy
 * with full-width fields. RESETSTATE must put queues, options, flags, guarded paths and the
 * explorer back to their start values. The record layouts must keep their field numbers, counts
 * and sizes. The field check must name view members that bind no field, and the media enums must
 * keep their stored numbers and texts.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "app/Explorer.h"
#include "app/State.h"
#include "orvid/controlnumbers.h"
#include "orvid/windows.h"

TEST(ProgramState, ThreadParametersKeepTheirWholeWidth) {
  EXPECT_EQ(T1GROUPTYPE().Size(), 260u);
  // A pointer plus a 4-byte number, so the size follows the platform's pointer width.
  EXPECT_EQ(T2GROUPTYPE().Size(), sizeof(void*) + 4);
  T2GROUPF.QDIR.Set(T2GROUP, &QDIR);
  T2GROUPF.THREADNR.Set(T2GROUP, 77);
  zq::rt::Record copy(SharedLayout(T2GROUPTYPE()));
  // A raw byte copy must give back the same queue pointer, which holds only if the pointer field
  // has its full width.
  copy.AssignBytes(T2GROUP.Bytes());
  EXPECT_EQ(T2GROUPF.QDIR(copy), &QDIR);
  EXPECT_EQ(T2GROUPF.THREADNR(copy), 77);
}

TEST(ProgramState, StartsEmptyAndResetsToTheStart) {
  RESETSTATE();
  for (zq::rt::Queue* q : {&QDIR, &MFQ, &QSCRIPT, &VEXTENSIONS, &AEXTENSIONS, &QNOSCAN}) EXPECT_EQ(q->Records(), 0u);
  EXPECT_TRUE(ST.Get().CAT1.ALLIGN.empty());
  EXPECT_EQ(OPTIONS.DEEPSCAN, 0);
  QDIRF.NAME.Set(QDIR.Buffer(), "Alien");
  QDIR.Add();
  OPTIONS.DEEPSCAN = 1;
  ABORTALL = 1;
  ROOTDIR.Set("D:\\Films");
  // The second reset must undo a queued record, an option, the abort flag and a guarded path.
  RESETSTATE();
  EXPECT_EQ(QDIR.Records(), 0u);
  EXPECT_EQ(OPTIONS.DEEPSCAN, 0);
  EXPECT_EQ(ABORTALL, 0);
  EXPECT_TRUE(ROOTDIR.Get().empty());
}

TEST(ProgramState, TheExplorerLastsTheRunAndAResetMakesItNew) {
  RESETSTATE();
  Explorer& explorer = EXPLORERSTATE();
  explorer.Left().FILLPANEL("D:\\Films\\");
  explorer.LAZYMODE = LazyState::Stopped;
  explorer.QD.Add();
  // The same object comes back while no reset happens.
  EXPECT_EQ(&EXPLORERSTATE(), &explorer);
  EXPECT_EQ(EXPLORERSTATE().Left().History().Records(), 1u);
  RESETSTATE();
  Explorer& fresh = EXPLORERSTATE();
  // After the reset, both panels of the new Explorer are empty and have no folder.
  for (ExplorerPanel* panel : {&fresh.Left(), &fresh.Right()}) {
    EXPECT_EQ(panel->History().Records(), 0u);
    EXPECT_EQ(panel->Entries().Records(), 0u);
    EXPECT_EQ(panel->Folder(), "");
  }
  EXPECT_EQ(fresh.LAZYMODE, LazyState::Idle);
  EXPECT_EQ(fresh.QD.Records(), 0u);
}

TEST(ProgramState, LayoutsNameTheFieldsTheProceduresUse) {
  // The main window's folder list names QDIR's fields by their numbers.
  const zq::rt::WindowDef main = orvid::res::WindowDefinition("MainWindow");
  const zq::rt::ControlDef* list = main.Control(orvid::res::MainWindow::FolderList);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->columns.size(), 2u);
  // The main window's columns refer to view fields by number, so renumbering a QDIR field would
  // break the folder list.
  EXPECT_EQ(list->columns[0].field, QDIRF.LEVEL.Number());
  EXPECT_EQ(list->columns[1].field, QDIRF.NAME.Number());
  EXPECT_EQ(list->columns[1].iconField, QDIRF.ICON.Number());
  EXPECT_EQ(list->columns[1].levelField, QDIRF.LEVEL.Number());
  EXPECT_EQ(QDIRTYPE().FieldCount(), 18u);
  EXPECT_EQ(MFQTYPE().FieldCount(), 9u);
  EXPECT_EQ(QSCRIPTTYPE().FieldCount(), 14u);
  EXPECT_EQ(VEXTTYPE().FieldCount(), 3u);
  EXPECT_EQ(QNOSCANTYPE().FieldCount(), 1u);
}

TEST(ProgramState, LayoutsKeepTheirRecordSizes) {
  const std::pair<const zq::rt::RecordLayout*, uint32_t> sizes[] = {
      {&QDIRTYPE(), 1041}, {&MFQTYPE(), 851},    {&QSCRIPTTYPE(), 60}, {&VEXTTYPE(), 75},
      {&AEXTTYPE(), 97},   {&QNOSCANTYPE(), 64}, {&T1GROUPTYPE(), 260}};
  for (const auto& [layout, size] : sizes) EXPECT_EQ(layout->Size(), size);
}

TEST(ProgramState, TheFieldCheckNamesAMisspeltField) {
  struct Misspelt : zq::rt::RecordView {
    Misspelt() : RecordView(QDIRTYPE()) {}
    zq::rt::WholeField DFNEXT{*this, "DFNEXT"};
    zq::rt::WholeField DFNXT{*this, "DFNXT"};
    zq::rt::TextField MTYPE{*this, "MTYPE"};  // a number, not a text
  } misspelt;
  // Only unbound members are named, as "view.field" joined by ", ". QDIRF binds every member and
  // adds nothing. MTYPE exists as a number, so a text member of that name counts as unbound.
  EXPECT_EQ(UNBOUNDFIELDS({{"QDIR", &QDIRF}, {"BAD", &misspelt}}), "BAD.DFNXT, BAD.MTYPE");
  zq::rt::Record r(SharedLayout(QDIRTYPE()));
  // Setting through an unbound member returns false, while the bound member writes DFNEXT.
  EXPECT_FALSE(misspelt.DFNXT.Set(r, 1));
  EXPECT_TRUE(misspelt.DFNEXT.Set(r, 1));
  EXPECT_EQ(QDIRF.DFNEXT(r), 1);
}

TEST(ProgramState, MediaCodesKeepTheirStoredNumbers) {
  zq::rt::Record folder(SharedLayout(QDIRTYPE()));
  const std::pair<FolderMedia, int64_t> kinds[] = {{FolderMedia::None, 0},          {FolderMedia::BluRayRip, 1},
                                                   {FolderMedia::DvdRip, 2},        {FolderMedia::OneVideo, 3},
                                                   {FolderMedia::SeveralVideos, 4}, {FolderMedia::Audio, 10}};
  for (const auto& [kind, stored] : kinds) {
    // Each enumerator is stored as a whole number, with Audio stored as 10 rather than following
    // on from 4.
    QDIRF.MTYPE.Set(folder, kind);
    EXPECT_EQ(folder.Whole(QDIRF.MTYPE.Number()), stored);
  }
  zq::rt::Record medium(SharedLayout(MFQTYPE()));
  const std::pair<MediumType, int64_t> types[] = {{MediumType::Unknown, 0},   {MediumType::BdRip, 1},
                                                  {MediumType::DvdRip, 2},    {MediumType::VideoFile, 3},
                                                  {MediumType::MusicFile, 4}};
  for (const auto& [type, stored] : types) {
    MFQF.MTYPE.Set(medium, type);
    EXPECT_EQ(medium.Whole(MFQF.MTYPE.Number()), stored);
  }
}

TEST(ProgramState, MediaKindsAnswerTheirPredicatesAndTexts) {
  const std::tuple<FolderMedia, bool, bool> folders[] = {
      {FolderMedia::None, false, false},         {FolderMedia::BluRayRip, true, false},
      {FolderMedia::DvdRip, true, false},        {FolderMedia::OneVideo, true, false},
      {FolderMedia::SeveralVideos, true, false}, {FolderMedia{5}, false, false},
      {FolderMedia::Audio, false, true}};
  // FolderMedia{5}, a number none of the listed enumerators has, is neither a video nor an audio
  // folder.
  for (const auto& [kind, video, audio] : folders) {
    EXPECT_EQ(IsVideoFolder(kind), video) << static_cast<int>(kind);
    EXPECT_EQ(IsAudioFolder(kind), audio) << static_cast<int>(kind);
  }
  const std::pair<MediumType, std::string_view> types[] = {{MediumType::Unknown, "Unknown"},
                                                           {MediumType::BdRip, "BD-Rip"},
                                                           {MediumType::DvdRip, "DVD-Rip"},
                                                           {MediumType::VideoFile, "Video-File"},
                                                           {MediumType::MusicFile, "Music-File"}};
  for (const auto& [type, text] : types) {
    EXPECT_EQ(MediumTypeText(type), text);
    EXPECT_EQ(MediumTypeOfText(text), type);
  }
  EXPECT_EQ(MediumTypeText(MediumType{9}), "Unknown");
  // Text is matched exactly: a different case, a trailing space or a partial name all give
  // Unknown.
  for (std::string_view other : {"", "bd-rip", "BD-Rip ", "Video"}) {
    EXPECT_EQ(MediumTypeOfText(other), MediumType::Unknown);
  }
  EXPECT_EQ(CategoryLetter(MediaCategory::Video), "V");
  EXPECT_EQ(CategoryLetter(MediaCategory::Audio), "A");
  EXPECT_EQ(CategoryLetter(MediaCategory::Unknown), "U");
}
