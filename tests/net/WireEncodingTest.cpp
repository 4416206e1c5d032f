// The worked encodings of the wire schema, byte for byte, and the parse rules the client
// relies on (unknown fields kept, packed and plain lists, merges, malformed bodies).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/MsgIds.h"
#include "net/ZmMsgHandler.h"
#include "support/NetTestUtil.h"

namespace {

// Checks the message types in both directions, from setters to exact bytes and from hand-written
// bytes to fields. The golden table pairs a builder with its expected hex, and one loop runs and
// compares the pairs. The later tests mostly feed bytes through Parse, and several encode the
// result again with BodyOf, so a parse rule also shows in what is written back. Malformed bodies
// call ParseFromArray directly, because Parse expects success. The tests share no state and can
// run in any order.
template <class T>
T Parse(const Bytes& body) {
  T msg;
  // A failed parse is recorded but does not end the test, so the caller still gets a message
  // holding whatever was read before the failure.
  EXPECT_TRUE(msg.ParseFromArray(body.data(), static_cast<int>(body.size())));
  return msg;
}

struct Golden {
  const char* what;
  // Runs only when the loop reaches the row, so each message is built and encoded at the moment it
  // is compared.
  std::function<Bytes()> encode;
  const char* hex;
};

// Rows named "frame" hold four big-endian bytes of body length, two of message id, then the body.
// The length leaves out the six header bytes: for 2102 it is 4, the id is 08 36, and 08 64 10 05
// follows. The other rows hold a bare body.
TEST(WireEncoding, WorkedEncodingsAreByteExact) {
  const std::vector<Golden> cases = {
      {"heartbeat frame", [] { return ZmMsgHandler::HandleMsg(1003, Msg::CS_HEARTBEAT_REQ_MSG_1003()); },
       "00 00 00 00 03 EB"},
      {"1201 body", [] {
         Msg::CS_CREATE_ROLE_CAR_MSG_1201 m;
         // A tag byte is the field number shifted left by three, plus the wire type. 08 is field 1
         // as a varint, and 12 is field 2 with a length, here 3 for "abc".
         m.set_carbodyid(5);
         m.set_carname("abc");
         // Zero is the default of a plain number field, so setting it writes nothing and the body
         // ends after the name.
         m.set_cargridid(0);
         return BodyOf(m);
       }, "08 05 12 03 61 62 63"},
      {"int32 -1 in field 1", [] {
         Msg::SC_UPDATE_ROLE_BATTLE_CAR_MSG_2207 m;
         // A negative int32 is widened to 64 bits before it is written as a varint. At seven bits
         // a byte that takes ten bytes: nine FF and a final 01.
         m.set_carinstanceid(-1);
         return BodyOf(m);
       }, "08 FF FF FF FF FF FF FF FF FF 01"},
      {"1001 body", [] {
         Msg::CS_CREATE_ROLE_MSG_1001 m;
         m.set_rolename("abc");
         m.set_accountid("abc");
         return BodyOf(m);
       }, "0A 03 61 62 63 12 03 61 62 63"},
      {"2102 frame", [] {
         Msg::SC_ROLE_UPDATE_MONEY_MSG_2102 m;
         m.set_gold(100);
         m.set_diamond(5);
         return ZmMsgHandler::HandleMsg(MsgIdOf<Msg::SC_ROLE_UPDATE_MONEY_MSG_2102>, m);
       }, "00 00 00 04 08 36 08 64 10 05"},
      {"1105 finished guide frame", [] {
         Msg::CS_ROLE_UPDATE_BEGINNER_MSG_1105 m;
         // Zero is again left out, so the frame is a bare header: length 0 and id 04 51, which is
         // 1105.
         m.set_beginner(0);
         return ZmMsgHandler::HandleMsg(MsgIdOf<Msg::CS_ROLE_UPDATE_BEGINNER_MSG_1105>, m);
       }, "00 00 00 00 04 51"},
      {"1500 frame", [] {
         Msg::CS_UNLOCK_CHEST_MSG_1500 m;
         m.set_chestprimaryid(5);
         return ZmMsgHandler::HandleMsg(MsgIdOf<Msg::CS_UNLOCK_CHEST_MSG_1500>, m);
       }, "00 00 00 02 05 DC 08 05"},
      {"1502 frame", [] {
         Msg::CS_OPEN_CHEST_BOX_MSG_1502 m;
         m.set_chestprimaryid(7);
         m.set_opentype(2);
         return ZmMsgHandler::HandleMsg(MsgIdOf<Msg::CS_OPEN_CHEST_BOX_MSG_1502>, m);
       }, "00 00 00 04 05 DE 08 07 10 02"},
      {"1502 open type 0", [] {
         Msg::CS_OPEN_CHEST_BOX_MSG_1502 m;
         m.set_chestprimaryid(7);
         return BodyOf(m);
       }, "08 07"},
      {"1502 all default", [] { return BodyOf(Msg::CS_OPEN_CHEST_BOX_MSG_1502()); }, ""},
      {"ROLE_CHEST_INFO", [] {
         Msg::ROLE_CHEST_INFO m;
         m.set_chestprimaryid(7);
         m.set_chesttemplateid(2);
         m.set_state(2);
         // Needs a 64-bit field. The varint 80 F8 D6 B5 80 2D carries seven bits a byte, lowest
         // group first, and its last group 2D stands for 45 times 2 to the 35th.
         m.set_openingmills(1546300800000LL);
         m.set_crownprimaryid(-1);
         m.set_pisiton(3);
         return BodyOf(m);
       }, "08 07 10 02 18 02 20 80 F8 D6 B5 80 2D 28 FF FF FF FF FF FF FF FF FF 01 30 03"},
      {"1402 won", [] {
         Msg::CS_BATTLE_RESULT_MSG_1402 m;
         m.set_battleid(5);
         m.set_battletype(1);
         m.set_winstate(1);
         return BodyOf(m);
       }, "08 05 10 01 18 01"},
      {"1402 lost before 2401", [] {
         Msg::CS_BATTLE_RESULT_MSG_1402 m;
         m.set_battleid(-1);
         m.set_battletype(1);
         // The zero state leaves no bytes, so a reader tells this result from a won one only by
         // field 3 being absent.
         m.set_winstate(0);
         return BodyOf(m);
       }, "08 FF FF FF FF FF FF FF FF FF 01 10 01"},
      {"1400 as sent", [] {
         Msg::CS_ROLE_FAST_MATCH_JOIN_MSG_1400 m;
         m.set_carinstanceid(1);
         return BodyOf(m);
       }, "08 01"},
      {"1403 as sent", [] {
         Msg::CS_ROLE_FAST_MATCH_REFRESH_MSG_1403 m;
         m.set_carinstanceid(1);
         return BodyOf(m);
       }, "08 01"},
      {"1401 tournament", [] {
         Msg::CS_ROLE_BATTLE_START_MSG_1401 m;
         m.set_battletype(2);
         return BodyOf(m);
       }, "08 02"},
      {"1411 frame", [] {
         return ZmMsgHandler::HandleMsg(MsgIdOf<Msg::CS_UPDATE_CHAMPION_ROOM_MSG_1411>,
                                        Msg::CS_UPDATE_CHAMPION_ROOM_MSG_1411());
       }, "00 00 00 00 05 83"},
      {"101 empty account frame", [] {
         return ZmMsgHandler::HandleMsg(MsgIdOf<Msg::CL_SERVER_LIST_REQ_101>, Msg::CL_SERVER_LIST_REQ_101());
       }, "00 00 00 00 00 65"},
      {"winTargetIds 7, 300", [] {
         Msg::ROLE_CHAMPION_BATTLE_DATA m;
         m.add_wintargetids(7);
         // Repeated ints go out packed: one tag 5A (field 11 with a length), the byte count 3,
         // then the values with no tags between them. 300 is AC 02, 44 plus 2 times 128, so the
         // count is of bytes and not of values.
         m.add_wintargetids(300);
         return BodyOf(m);
       }, "5A 03 07 AC 02"},
      {"winTargetIds 5, 300", [] {
         Msg::ROLE_CHAMPION_BATTLE_DATA m;
         m.add_wintargetids(5);
         m.add_wintargetids(300);
         return BodyOf(m);
       }, "5A 03 05 AC 02"},
      {"roomEndFlag true", [] {
         Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409 m;
         m.set_roomendflag(true);
         return BodyOf(m);
       }, "30 01"},
      {"roomEndFlag false", [] { return BodyOf(Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2409()); }, ""},
      {"bool true in field 1", [] {
         Msg::SC_RETURN_UNLOCK_MSG_2502 m;
         m.set_issucess(true);
         return BodyOf(m);
       }, "08 01"},
      {"2505 with a present empty chest", [] {
         Msg::SC_ADD_CROWN_TO_CHEST_MSG_2505 m;
         // Only touching the sub-message makes it present. It is then written as tag 12 with
         // length 0, although none of its fields is set.
         m.mutable_chest();
         return BodyOf(m);
       }, "12 00"},
      {"2505 without a chest", [] { return BodyOf(Msg::SC_ADD_CROWN_TO_CHEST_MSG_2505()); }, ""},
      {"holes 1, 2", [] {
         Msg::CAR_BODY_HOLE_INFO m;
         m.add_weaponholes(1);
         m.add_weaponholes(2);
         return BodyOf(m);
       }, "0A 02 01 02"},
      {"holes 1, 2, 3", [] {
         Msg::CAR_BODY_HOLE_INFO m;
         for (int h : {1, 2, 3}) m.add_weaponholes(h);
         return BodyOf(m);
       }, "0A 03 01 02 03"},
      {"1207 frame", [] {
         Msg::CS_UPDATE_ROLE_BATTLE_CAR_MSG_1207 m;
         m.set_carinstanceid(5);
         m.set_cargrid(1);
         return ZmMsgHandler::HandleMsg(MsgIdOf<Msg::CS_UPDATE_ROLE_BATTLE_CAR_MSG_1207>, m);
       }, "00 00 00 04 04 B7 08 05 10 01"},
      {"1207 slot 0", [] {
         Msg::CS_UPDATE_ROLE_BATTLE_CAR_MSG_1207 m;
         m.set_carinstanceid(5);
         return BodyOf(m);
       }, "08 05"},
      {"1204 body off", [] {
         Msg::CS_UNINSTALL_COMPONENT_MSG_1204 m;
         m.set_carinstanceid(5);
         m.set_uninstalltype(1);
         m.set_uninstallholeid(-1);
         return BodyOf(m);
       }, "08 05 10 01 18 FF FF FF FF FF FF FF FF FF 01"},
      {"ROLE_CAR_INFO", [] {
         Msg::ROLE_CAR_INFO m;
         m.set_carinstanceid(7);
         m.set_cargrid(0);
         m.set_carbodyid(12);
         // The returned pointer refers to an element owned by m, so the values set through it land
         // in the encoded record. The element's three fields take six bytes, hence 2A 06, and the
         // zero grid before it is skipped.
         Msg::ROLE_CAR_HOLE_INFO* hole = m.add_weaponholes();
         hole->set_holeid(3);
         hole->set_goodsinstanceid(20);
         hole->set_angle(30);
         return BodyOf(m);
       }, "08 07 20 0C 2A 06 08 03 10 14 18 1E"},
      {"1203 all zero", [] { return BodyOf(Msg::CS_INSTALL_COMPONENT_MSG_1203()); }, ""},
  };
  // A mismatch is reported with the row's name and the loop goes on, so one run shows all the rows
  // that differ.
  for (const Golden& c : cases) {
    EXPECT_EQ(c.encode(), Hex(c.hex)) << c.what;
  }
}

TEST(WireEncoding, UnknownFieldsAreKeptAndWrittenBackAfterTheKnownOnes) {
  // 10 01 is field 2 with value 1, which this message does not name. Keeping it lets a body pass
  // through the client without losing it.
  const auto m = Parse<Msg::SC_UPDATE_ROLE_BATTLE_CAR_MSG_2207>(Hex("08 07 10 01"));
  EXPECT_EQ(m.carinstanceid(), 7);
  EXPECT_EQ(BodyOf(m), Hex("08 07 10 01"));

  // A known field number with another wire type is unknown too; the field keeps its value.
  const auto wrongType = Parse<Msg::SC_UPDATE_ROLE_BATTLE_CAR_MSG_2207>(Hex("0A 00"));
  // 0A is field 1 with a length instead of a varint. It must not be read as a number, so the id
  // stays at its default.
  EXPECT_EQ(wrongType.carinstanceid(), 0);
  EXPECT_EQ(BodyOf(wrongType), Hex("0A 00"));

  // Here the unknown field comes first on the wire. Writing puts the known field ahead of it, so a
  // parsed body need not come back in its original byte order.
  const auto late = Parse<Msg::SC_UPDATE_ROLE_BATTLE_CAR_MSG_2207>(Hex("10 01 08 07"));
  EXPECT_EQ(BodyOf(late), Hex("08 07 10 01"));

  // A server-list group carrying a field the schema does not name still decodes.
  const auto list = Parse<Msg::LC_SERVER_LIST_RSP_102>(Hex("0A 04 08 01 30 09"));
  // Stops the test if the group is missing, since groups(0) below needs one element.
  ASSERT_EQ(list.groups_size(), 1);
  EXPECT_EQ(list.groups(0).groupid(), 1);
  // The unknown 30 09 is kept inside the group it arrived in, not on the outer list message.
  EXPECT_EQ(BodyOf(list.groups(0)), Hex("08 01 30 09"));
}

TEST(WireEncoding, PresentEmptyRecordDiffersFromAnAbsentOne) {
  const auto present = Parse<Msg::SC_UPDATE_ROLE_CAR_MSG_2202>(Hex("0A 00"));
  EXPECT_TRUE(present.has_rolecarinfo());
  EXPECT_EQ(BodyOf(present), Hex("0A 00"));
  // Presence is tracked for sub-messages, so has_rolecarinfo tells an absent record from one whose
  // fields are all default. Plain number fields give no such hint.
  EXPECT_FALSE(Parse<Msg::SC_UPDATE_ROLE_CAR_MSG_2202>({}).has_rolecarinfo());

  const auto chest = Parse<Msg::SC_ADD_CROWN_TO_CHEST_MSG_2505>(Hex("12 00"));
  EXPECT_TRUE(chest.has_chest());
}

TEST(WireEncoding, RepeatedIntsReadPackedPlainAndMixed) {
  // Two plain entries, each with its own tag 08, are read into the list although the writer would
  // pack them.
  EXPECT_EQ(Parse<Msg::CAR_BODY_HOLE_INFO>(Hex("08 01 08 02")).weaponholes_size(), 2);
  // Both lists change form midway. 0A 02 01 02 packs 1 and 2, then 08 03 appends a plain 3; 12 01
  // 09 packs 9 for the second list, then 10 04 appends 4. Each run adds to its list and does not
  // replace it.
  const auto mixed = Parse<Msg::CAR_BODY_HOLE_INFO>(Hex("0A 02 01 02 08 03 12 01 09 10 04"));
  EXPECT_EQ(std::vector<int>(mixed.weaponholes().begin(), mixed.weaponholes().end()), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(std::vector<int>(mixed.assitweaponholes().begin(), mixed.assitweaponholes().end()),
            (std::vector<int>{9, 4}));
  // The form on the wire is not remembered: a list read plain is written back packed.
  EXPECT_EQ(BodyOf(Parse<Msg::CAR_BODY_HOLE_INFO>(Hex("08 01 08 02"))), Hex("0A 02 01 02"));

  // 58 is field 11 as a varint. The second value takes two bytes, so this also checks that a plain
  // entry ends where its varint ends.
  const auto plain = Parse<Msg::ROLE_CHAMPION_BATTLE_DATA>(Hex("58 07 58 AC 02"));
  EXPECT_EQ(std::vector<int>(plain.wintargetids().begin(), plain.wintargetids().end()),
            (std::vector<int>{7, 300}));
  const auto run = Parse<Msg::ROLE_CHAMPION_BATTLE_DATA>(Hex("5A 03 05 AC 02 58 09"));
  EXPECT_EQ(std::vector<int>(run.wintargetids().begin(), run.wintargetids().end()),
            (std::vector<int>{5, 300, 9}));
}

TEST(WireEncoding, RepeatedSingularFieldsKeepTheLastValueAndMergeRecords) {
  const auto twice = Parse<Msg::SC_UPDATE_ROLE_BATTLE_CAR_MSG_2207>(Hex("08 07 08 09"));
  // A singular number seen twice is overwritten, so the later 9 wins over 7.
  EXPECT_EQ(twice.carinstanceid(), 9);
  // roleCarInfo twice: carInstanceId 7, then carName "a": one record with both.
  const auto merged = Parse<Msg::SC_UPDATE_ROLE_CAR_MSG_2202>(Hex("0A 02 08 07 0A 03 12 01 61"));
  // Were the second record to replace the first, this id would be 0. The two are merged field by
  // field instead.
  EXPECT_EQ(merged.rolecarinfo().carinstanceid(), 7);
  EXPECT_EQ(merged.rolecarinfo().carname(), "a");
}

TEST(WireEncoding, WideValuesRoundTrip) {
  Msg::ROLE_CHEST_INFO chest;
  // The value needs more than 32 bits. Cut to 32 it would come back as 12345, so a narrowed field
  // would show here.
  chest.set_openingmills((1LL << 32) + 12345);
  chest.set_crownprimaryid(-1);
  const auto back = Parse<Msg::ROLE_CHEST_INFO>(BodyOf(chest));
  EXPECT_EQ(back.openingmills(), (1LL << 32) + 12345);
  EXPECT_EQ(back.crownprimaryid(), -1);
  // An int32 sent as a wider varint keeps its low 32 bits.
  EXPECT_EQ(Parse<Msg::SC_UPDATE_ROLE_BATTLE_CAR_MSG_2207>(Hex("08 81 80 80 80 10")).carinstanceid(), 1);
}

// An empty body is a valid message, which is why these calls go through Parse and its success
// check.
TEST(WireEncoding, EmptyBodyGivesDefaults) {
  const auto role = Parse<Msg::SC_ROLE_INFO_MSG_2100>({});
  EXPECT_EQ(role.roleid(), 0);
  EXPECT_EQ(role.rolename(), "");
  EXPECT_EQ(Parse<Msg::SC_ROLE_TOTAL_WIN_TIMES_MSG_2412>({}).total_win_times(), 0);
  EXPECT_EQ(BodyOf(Msg::SC_CHAMPION_BATTLE_RESULT_MSG_2410()), Bytes{});
}

TEST(WireEncoding, MalformedBodiesFailToParse) {
  // The truncated rows end while more is promised: FF and 80 have the continuation bit set with no
  // byte after them, and 12 05 61 announces five bytes but holds one. A varint may take at most
  // ten bytes. 0C and 0F are field 1 with wire types 4 and 7; 4 closes a group that was never
  // opened, and 7 does not exist.
  const std::vector<std::pair<const char*, const char*>> bad = {
      {"field number 0", "00"},
      {"cut varint", "08 FF"},
      {"cut tag", "80"},
      {"length past the end", "12 05 61"},
      {"varint of eleven bytes", "08 FF FF FF FF FF FF FF FF FF FF 01"},
      {"end group without start", "0C"},
      {"invalid wire type", "0F"},
  };
  for (const auto& [what, hex] : bad) {
    const Bytes body = Hex(hex);
    // A new message for each row keeps fields read before one failure out of the next row.
    Msg::SC_ROLE_INFO_MSG_2100 m;
    EXPECT_FALSE(m.ParseFromArray(body.data(), static_cast<int>(body.size()))) << what;
  }
}

}  // namespace
