#pragma once
// Error codes of refusals, as the client's error table (ErrorMessage) knows them: the code
// goes out in SC_ROLE_ERROR_TIPS_MSG_2106 (or a reply's error field) and the client shows
// the text its table names. 1xxx sign-in and requests, 2xxx garage, 3xxx chests and crowns,
// 4xxx tournament, 5xxx bag, 6xxx quick match and fights.
namespace server::errors {

constexpr const char* kNotSignedIn = "1001";     // the account is unknown on this connection
constexpr const char* kNameTaken = "1002";       // the role name is taken, or the account has a role
constexpr const char* kBadAccount = "1003";      // empty, not UTF-8, too long or with a control character
constexpr const char* kBadRoleName = "1004";     // empty, too long or with a control character
constexpr const char* kServer = "1005";          // the database failed; nothing changed
constexpr const char* kBadRequest = "1006";      // a kind, type or count no client sends
constexpr const char* kNotInGame = "1007";       // a game request before entering the game

constexpr const char* kNoCar = "2001";           // the car is not the player's
constexpr const char* kDoesNotFit = "2002";      // the hole is not one of the body's holes of that kind
constexpr const char* kAngle = "2003";           // the angle is outside the hole's turning range
constexpr const char* kSlot = "2004";            // the garage slot is taken or not 0 to 2
constexpr const char* kBadCarName = "2005";      // empty, too long or with a control character
constexpr const char* kBattleCarBody = "2006";   // the battle car keeps its body
constexpr const char* kBodyInUse = "2007";       // the body sits on another car
constexpr const char* kNotInHole = "2008";       // the hole does not hold that part
constexpr const char* kNoBody = "2009";          // the car has no body

constexpr const char* kNoChest = "3001";         // the chest is not the player's
constexpr const char* kUnlocking = "3002";       // the chest is unlocking already
constexpr const char* kOtherUnlocking = "3003";  // another chest is unlocking
constexpr const char* kNotUnlocked = "3004";     // a free opening of a chest still locked
constexpr const char* kDiamonds = "3005";        // too few diamonds for a paid opening
constexpr const char* kNoCrown = "3007";         // the crown is not the player's
constexpr const char* kCrownInUse = "3009";      // the crown sits on a chest
constexpr const char* kUnlocked = "3010";        // the chest is unlocked already
constexpr const char* kNoAds = "3011";           // this server shows no advertisements

constexpr const char* kNoTournament = "4001";    // the tables hold no degree for the role, or it makes no rooms
constexpr const char* kNotInRoom = "4004";       // a room's request while in no open room
constexpr const char* kNoRival = "4005";         // a tag match in a room without other members
constexpr const char* kNotMember = "4006";       // the fought member is not another member of the room
constexpr const char* kNoTagMatch = "4007";      // a tag-match result while no tag match runs
constexpr const char* kRoomEnded = "4008";       // the room's time is over

constexpr const char* kNoGoods = "5001";         // the goods are not the player's, or of another type
constexpr const char* kTooFew = "5002";          // more pieces asked for than held
constexpr const char* kInstalled = "5003";       // an installed part cannot be sold
constexpr const char* kNotDeveloper = "5006";    // GM commands are for developer accounts
constexpr const char* kUnknownCommand = "5007";  // a GM command or argument the server does not know
constexpr const char* kBadCommandText = "5008";  // a GM command that is too long or not UTF-8

constexpr const char* kNoOpponent = "6001";      // a change of opponent before one was drawn
constexpr const char* kNotEnoughGold = "6002";   // too little gold for a change of opponent
constexpr const char* kNoBattle = "6003";        // the fight was not given to the player, or is reported

}  // namespace server::errors
