#pragma once

#include <QtGlobal>

// Bounds on what one request may carry; beyond them a call is refused.
namespace Limits {
inline constexpr qsizetype kRequestBody = 8 * 1024 * 1024;
inline constexpr qsizetype kRequestHead = 16 * 1024;
inline constexpr int kConnections = 256;
inline constexpr int kIdleMs = 30000;
inline constexpr int kMessagesPerPacket = 50;

inline constexpr qsizetype kEmail = 254;
inline constexpr qsizetype kPassword = 256;
inline constexpr qsizetype kName = 200; // names, nicknames, cities, states, labels
inline constexpr qsizetype kText = 4000; // descriptions, notes
inline constexpr qsizetype kChatLine = 1000;
inline constexpr qsizetype kSearch = 200;
inline constexpr qsizetype kCoordinate = 40;
inline constexpr qsizetype kDocument = 4 * 1024 * 1024; // a sync set's document
inline constexpr qsizetype kPicture = 2 * 1024 * 1024; // a 420 x 420 ImageString
inline constexpr qsizetype kAvatar = 256 * 1024; // thumbnails, icons, avatars up to 150 x 150
inline constexpr qsizetype kSocialRecord = 64 * 1024;

inline constexpr int kListRows = 500;
inline constexpr int kChatLines = 200;
inline constexpr int kNearbyHarbours = 50;
}
