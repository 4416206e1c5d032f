// The schema as generated: seven files, their messages in order, the census of fields, and
// the table of framed ids checked against the descriptors.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>

#include "net/Messages.h"
#include "net/MsgIds.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;

// Compares the schema compiled into the program, read through protobuf's descriptors, with
// expectations written out by hand. Files() supplies the expected files and message names, and the
// tests walk its result to check structure, field counts and ids. The id table and the declared
// names exist only as list macros, so the tests expand those lists with small macros of their own
// to collect the rows into sets and maps. The tests share no state and can run in any order. A
// change to the schema has to be matched here in the names and in the totals.
struct FileIndex {
  // Not owned: descriptors of generated messages belong to protobuf and stay valid for the whole
  // run.
  const FileDescriptor* file;
  const char* name;
  // In the order of declaration, since the comparison goes by position.
  std::vector<std::string> messages;
};

// Each file is reached through one of its own messages, and any message of that file would serve.
// The lists hold 29, 7, 3, 16, 20, 15 and 8 names, together the 98 messages counted below. A new
// message needs its name at the same position as in its .proto file.
std::vector<FileIndex> Files() {
  return {
      {Msg::CS_ROLE_FAST_MATCH_JOIN_MSG_1400::descriptor()->file(), "proto/game/BattleProto.proto",
       {"CS_ROLE_FAST_MATCH_JOIN_MSG_1400", "SC_ROLE_FAST_MATCH_JOIN_MSG_2400", "TARGET_CAR_INFO",
        "TARGET_CAR_HOLE_INFO", "CS_ROLE_BATTLE_START_MSG_1401", "SC_ROLE_BATTLE_START_MSG_2401",
        "CS_BATTLE_RESULT_MSG_1402", "SC_BATTLE_RESULT_MSG_2402", "CS_ROLE_FAST_MATCH_REFRESH_MSG_1403",
        "SC_ROLE_FAST_MATCH_REFRESH_MSG_2403", "CHAMPION_ROOM_INFO", "ROLE_CHAMPION_BATTLE_DATA",
        "ROLE_CHAMPION_DEGREE_INFO", "CHAMPION_REWARD_ITEM", "OPEN_VIEW_INFO", "CS_GET_CHAMPION_BATTLE_INFO_MSG_1404",
        "SC_GET_CHAMPION_BATTLE_INFO_MSG_2404", "CS_JOIN_CHAMPION_MSG_1405", "SC_JOIN_CHAMPION_MSG_2405",
        "CS_BEGIN_TAG_MATH_CHAMPION_MSG_1406", "SC_BEGIN_TAG_MATH_CHAMPION_MSG_2406",
        "CS_CHAMPION_BATTLE_RESULT_MSG_1409", "SC_CHAMPION_BATTLE_RESULT_MSG_2409", "CS_END_TAG_MATCH_MSG_1410",
        "SC_CHAMPION_BATTLE_RESULT_MSG_2410", "CS_UPDATE_CHAMPION_ROOM_MSG_1411", "SC_UPDATE_CHAMPION_ROOM_MSG_2411",
        "SC_ROLE_TOTAL_WIN_TIMES_MSG_2412", "SC_UPDATE_ROLE_FAST_MATCH_TIMES_MSG_2413"}},
      {Msg::CS_LOGIN_REQ_MSG_1000::descriptor()->file(), "proto/game/LoginProto.proto",
       {"CS_LOGIN_REQ_MSG_1000", "SC_LOGIN_RESP_MSG_2000", "CS_CREATE_ROLE_MSG_1001", "SC_CREATE_RESP_MSG_2001",
        "CS_ENTER_GAME_REQ_MSG_1002", "CS_HEARTBEAT_REQ_MSG_1003", "SC_HEARTBEAT_RESP_MSG_2003"}},
      {Msg::CL_SERVER_LIST_REQ_101::descriptor()->file(), "proto/login/LoginServerMessage.proto",
       {"CL_SERVER_LIST_REQ_101", "LC_SERVER_LIST_RSP_102", "SERVER_GROUP"}},
      {Msg::ROLE_CAR_INFO::descriptor()->file(), "proto/game/RoleCarProto.proto",
       {"SC_ROLE_CAR_LIST_MSG_2200", "ROLE_CAR_INFO", "ROLE_CAR_HOLE_INFO", "SC_UPDATE_ROLE_CAR_MSG_2202",
        "CS_CREATE_ROLE_CAR_MSG_1201", "SC_CREATE_ROLE_CAR_MSG_2201", "CS_INSTALL_COMPONENT_MSG_1203",
        "SC_INSTALL_COMPONENT_MSG_2203", "CS_UNINSTALL_COMPONENT_MSG_1204", "SC_UNINSTALL_COMPONENT_MSG_2204",
        "CS_UPDATE_ANGLE_MSG_1205", "SC_UPDATE_ANGLE_MSG_2205", "CS_CHANGE_CAR_NAME_MSG_1206",
        "SC_CHANGE_CAR_NAME_MSG_2206", "CS_UPDATE_ROLE_BATTLE_CAR_MSG_1207", "SC_UPDATE_ROLE_BATTLE_CAR_MSG_2207"}},
      {Msg::ROLE_CHEST_INFO::descriptor()->file(), "proto/game/RoleChestProto.proto",
       {"SC_ROLE_CHEST_LIST_MSG_2500", "SC_ROLE_CROWN_MSG_2501", "ROLE_CHEST_INFO", "ROLE_CROWM_INFO",
        "CS_UNLOCK_CHEST_MSG_1500", "SC_RETURN_UNLOCK_MSG_2502", "CS_WATCH_AD_REDUCE_CHEST_TIME_MSG_1501",
        "SC_WATCH_AD_REDUCE_CHEST_TIME_MSG_2503", "CS_OPEN_CHEST_BOX_MSG_1502", "SC_CHEST_REWARD_INFO_MSG_2504",
        "CHEST_REWARD", "CS_ADD_CROWN_TO_CHEST_MSG_1503", "SC_ADD_CROWN_TO_CHEST_MSG_2505",
        "SC_CHEST_ADD_INFO_MSG_2506", "SC_ADD_CROWN_INFO_MSG_2507", "CS_ABANDON_CROWN_REQ_1504",
        "SC_ABANDON_CROWN_REQ_2508", "SC_SEND_CHEST_WIN_TIMES_2509", "SC_SEND_CROWN_WIN_TIMES_2510",
        "CS_NEW_PLAYER_GUIDE_MSG_1505"}},
      {Msg::ROLE_GOODS_INFO::descriptor()->file(), "proto/game/RoleGoodsProto.proto",
       {"SC_ROLE_GOODS_LIST_MSG_2300", "ROLE_GOODS_INFO", "COMPONENT_INSTALL_INFO", "CAR_BODY_HOLE_INFO",
        "SC_DELETE_ROLE_GOODS_MSG_2301", "SC_UPDATE_ROLE_GOODS_MSG_2302", "CS_ROLE_GOODS_SEE_MSG_1303",
        "SC_ROLE_GOODS_SEE_MSG_2303", "CS_ADD_GOODS_MSG_1304", "SELL_GOOS_INFO", "REWARD_GOODS_INFO",
        "CS_SELL_GOODS_MSG_1305", "SC_SELL_GOODS_MSG_2305", "SC_CHAMPION_DROP_BOX_MSG_2306", "CHAMPION_BOX_INFO"}},
      {Msg::SC_ROLE_INFO_MSG_2100::descriptor()->file(), "proto/game/RoleProto.proto",
       {"SC_ROLE_INFO_MSG_2100", "SC_ROLE_FAST_MATCH_INFO_MSG_2101", "SC_ROLE_UPDATE_MONEY_MSG_2102",
        "SC_ROLE_LEVELUP_MSG_2103", "SC_ROLE_UPDATE_EXP_MSG_2104", "CS_ROLE_UPDATE_BEGINNER_MSG_1105",
        "SC_ROLE_UPDATE_BEGINNER_MSG_2105", "SC_ROLE_ERROR_TIPS_MSG_2106"}},
  };
}

// The id after the last underscore, or -1 when the name does not end in a number.
int IdOfName(const std::string& name) {
  const std::size_t cut = name.rfind('_');
  // Covers a name without an underscore and one that ends in it. Without the second check, an
  // empty tail would pass the loop untouched and return 0 instead of -1.
  if (cut == std::string::npos || cut + 1 == name.size()) return -1;
  int id = 0;
  for (std::size_t i = cut + 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    // Builds the number digit by digit: for LC_SERVER_LIST_RSP_102 the value goes 1, 10, 102.
    id = id * 10 + (name[i] - '0');
  }
  return id;
}

TEST(SchemaCensus, FilesHoldTheirMessagesInOrderWithTheCommonHeader) {
  for (const FileIndex& index : Files()) {
    SCOPED_TRACE(index.name);
    const FileDescriptor* file = index.file;
    EXPECT_EQ(file->name(), index.name);
    EXPECT_EQ(file->package(), "com.tovi.velmoran.message");
    EXPECT_EQ(file->syntax(), FileDescriptor::SYNTAX_PROTO3);
    // No file imports another, so a field can only use message types of its own file; the field
    // loop in the next test checks the same from the other side.
    EXPECT_EQ(file->dependency_count(), 0);
    EXPECT_EQ(file->enum_type_count(), 0);
    EXPECT_EQ(file->service_count(), 0);
    EXPECT_EQ(file->extension_count(), 0);
    // ASSERT, because the loop below indexes the expected names by the file's own count and would
    // read past their end if the file had more messages. A mismatch ends the test, leaving the
    // remaining files unchecked.
    ASSERT_EQ(file->message_type_count(), static_cast<int>(index.messages.size()));
    for (int i = 0; i < file->message_type_count(); ++i) {
      EXPECT_EQ(file->message_type(i)->name(), index.messages[i]);
    }
  }
}

TEST(SchemaCensus, MessageAndFieldCountsMatchTheSchema) {
  // These counters run across all files and are compared only after the loops.
  int messages = 0, requests = 0, serverMessages = 0, records = 0;
  int singular = 0, repeated = 0;
  std::map<std::string, int> singularByType, repeatedByType;
  int highest = 0;
  for (const FileIndex& index : Files()) {
    for (int i = 0; i < index.file->message_type_count(); ++i) {
      const Descriptor* message = index.file->message_type(i);
      SCOPED_TRACE(message->name());
      ++messages;
      // The underscore is part of the prefix: CHEST_REWARD gives "CHE" and so counts as a record.
      const std::string prefix = message->name().substr(0, 3);
      if (prefix == "CS_" || prefix == "CL_") {
        ++requests;
      } else if (prefix == "SC_" || prefix == "LC_") {
        ++serverMessages;
      } else {
        ++records;
      }
      EXPECT_EQ(message->nested_type_count(), 0);
      EXPECT_EQ(message->enum_type_count(), 0);
      // Protobuf also makes a hidden oneof for each proto3 field marked optional, so zero rules
      // those out along with written oneofs.
      EXPECT_EQ(message->oneof_decl_count(), 0);
      for (int f = 0; f < message->field_count(); ++f) {
        const FieldDescriptor* field = message->field(f);
        // Fields are visited in declaration order, so this demands numbers 1, 2, 3 and so on
        // without gaps. The numbers identify the fields on the wire, and renumbering would break
        // the exchange with a peer built from the old schema.
        EXPECT_EQ(field->number(), f + 1) << field->name();
        EXPECT_FALSE(field->has_json_name()) << field->name();
        highest = std::max(highest, field->number());
        // Only message fields have a message_type(); for scalar fields it is null, hence the check
        // first.
        if (field->type() == FieldDescriptor::TYPE_MESSAGE) {
          EXPECT_EQ(field->message_type()->file(), index.file) << field->name();
        }
        if (field->is_repeated()) {
          ++repeated;
          // type_name() gives the schema's word for the type, such as "int32", and "message" for
          // every message field, whichever message it holds.
          ++repeatedByType[field->type_name()];
        } else {
          ++singular;
          ++singularByType[field->type_name()];
        }
      }
    }
  }
  // The parts add up: 31 requests, 48 server messages and 19 records make 98.
  EXPECT_EQ(messages, 98);
  EXPECT_EQ(requests, 31);
  EXPECT_EQ(serverMessages, 48);
  EXPECT_EQ(records, 19);
  EXPECT_EQ(singular, 211);
  EXPECT_EQ(repeated, 26);
  // Comparing whole maps also fails on a type that is not listed, so a first float field would
  // show up here. The singular counts sum to 211 and the repeated ones to 26.
  EXPECT_EQ(singularByType, (std::map<std::string, int>{
                                {"int32", 155}, {"int64", 7}, {"bool", 6}, {"string", 24}, {"message", 19}}));
  EXPECT_EQ(repeatedByType, (std::map<std::string, int>{{"int32", 4}, {"string", 2}, {"message", 20}}));
  // As numbers run from 1 without gaps, the largest message has 13 fields. Numbers up to 15 also
  // keep each field's tag to one byte on the wire.
  EXPECT_EQ(highest, 13);
}

TEST(SchemaCensus, IdTableMatchesTheDescriptors) {
  std::map<std::string, int> table;
  std::set<int> ids;
  int requests = 0, serverMessages = 0;
// Expanded once per table row. It records the name and id, checks both against the compile-time
// lookup and the descriptor, and adds one to the local variable passed as counter. A row whose
// message class does not exist fails to compile.
#define VELMORAN_COLLECT(Name, Id, counter, request)                                  \
  {                                                                                 \
    EXPECT_TRUE(ids.insert(Id).second) << "repeated id " << Id;                     \
    table[#Name] = Id;                                                              \
    EXPECT_EQ(MsgIdOf<Msg::Name>, Id);                                              \
    EXPECT_EQ(MsgId<Msg::Name>::isRequest, request) << #Name;                       \
    EXPECT_EQ(Msg::Name::descriptor()->name(), #Name);                              \
    ++counter;                                                                      \
  }
// Adapts a two-column request row to the collector by fixing the counter and the request flag.
#define VELMORAN_COLLECT_REQUEST(Name, Id) VELMORAN_COLLECT(Name, Id, requests, true)
// Server rows have a third column, the handler, whose name must be "Handle" followed by the
// message name, as in HandleSC_ROLE_INFO_MSG_2100.
#define VELMORAN_COLLECT_SERVER(Name, Id, Handler)            \
  VELMORAN_COLLECT(Name, Id, serverMessages, false)           \
  EXPECT_EQ(std::string(#Handler), std::string("Handle") + #Name);
  // From here on the table and the id set are filled; the checks below depend on this expansion
  // having run.
  VELMORAN_REQUEST_MESSAGES(VELMORAN_COLLECT_REQUEST)
  VELMORAN_SERVER_MESSAGES(VELMORAN_COLLECT_SERVER)
#undef VELMORAN_COLLECT_REQUEST
#undef VELMORAN_COLLECT_SERVER
#undef VELMORAN_COLLECT
  EXPECT_EQ(requests, 31);
  EXPECT_EQ(serverMessages, 48);

  // Every framed message of the schema is in the table with the id its name ends in; no
  // record is, and no record name ends in a number.
  int framed = 0;
  // The rows were checked against the descriptors above; this loop goes the other way, from the
  // schema to the table. Together with the equal totals at the end, it shows that neither side has
  // a message the other lacks.
  for (const FileIndex& index : Files()) {
    for (int i = 0; i < index.file->message_type_count(); ++i) {
      const std::string name = index.file->message_type(i)->name();
      const std::string prefix = name.substr(0, 3);
      const bool isFramed = prefix == "CS_" || prefix == "CL_" || prefix == "SC_" || prefix == "LC_";
      if (isFramed) {
        ++framed;
        // Must come before table[name]: the subscript would insert a missing name with id 0 and so
        // also distort the size checked at the end.
        ASSERT_TRUE(table.count(name)) << name;
        EXPECT_EQ(table[name], IdOfName(name)) << name;
        const int id = table[name];
        const bool login = prefix == "CL_" || prefix == "LC_";
        // Comparing the two booleans checks both directions: login-server messages lie at or below
        // the limit, and game messages lie above it.
        EXPECT_EQ(login, id <= kLastLoginServerMsgId) << name;
        if (prefix == "CS_") {
          // The bounds are the lowest and highest request ids of the game messages, so a new id
          // outside them needs the range widened.
          EXPECT_TRUE(id >= 1000 && id <= 1505) << name;
        }
        if (prefix == "SC_") {
          EXPECT_TRUE(id >= 2000 && id <= 2510) << name;
        }
      } else {
        // count() is used because it does not insert, unlike the subscript.
        EXPECT_EQ(table.count(name), 0u) << name;
        EXPECT_EQ(IdOfName(name), -1) << name;
      }
    }
  }
  // 31 requests plus 48 server messages; with the 19 records this gives the 98 of the census.
  EXPECT_EQ(framed, 79);
  EXPECT_EQ(table.size(), 79u);
}

// The forward declarations name every message of the schema: the framed ones and the records.
TEST(SchemaCensus, TheDeclaredNamesAreExactlyTheSchemasMessages) {
  std::set<std::string> declared;
// The variadic tail swallows the further columns, so one macro fits rows of different widths. The
// check on insert is needed because a set would silently hide a name listed twice.
#define VELMORAN_DECLARED(Name, ...) EXPECT_TRUE(declared.insert(#Name).second) << #Name;
  VELMORAN_REQUEST_MESSAGES(VELMORAN_DECLARED)
  VELMORAN_SERVER_MESSAGES(VELMORAN_DECLARED)
  VELMORAN_RECORD_MESSAGES(VELMORAN_DECLARED)
#undef VELMORAN_DECLARED
  std::set<std::string> schema;
  // Takes the names from the descriptors and not from the handwritten lists, so this test does not
  // depend on those being right.
  for (const FileIndex& index : Files()) {
    for (int i = 0; i < index.file->message_type_count(); ++i) schema.insert(index.file->message_type(i)->name());
  }
  // Set equality ignores order and fails both for a declared name the schema lacks and for a
  // schema message left undeclared.
  EXPECT_EQ(declared, schema);
}

}  // namespace
