#pragma once

// The sound files the scenes play, and the order in which the application preloads them.
namespace MySounds {

constexpr const char* kMusic = "sound/tq58_ys022.mp3";   // the game's one background track
constexpr const char* kClick = "sound/cursor33.ogg";     // every menu button
constexpr const char* kAlarm = "sound/alarm01.ogg";
constexpr const char* kBreaker = "sound/on10.ogg";
constexpr const char* kCoin = "sound/coin06.ogg";
constexpr const char* kOpenRoom = "sound/open51.ogg";    // an open tile of the room select
constexpr const char* kMiss = "sound/fm015_a.ogg";

constexpr const char* kPreloadedEffects[] = {kClick, kAlarm, kBreaker, kCoin, kOpenRoom, kMiss};

} // namespace MySounds
