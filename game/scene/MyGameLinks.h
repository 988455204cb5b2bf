#pragma once

// Every address and identifier the game hands to the host, in one place. The project has no public
// page or store listing yet: the store page lies under an "org.example" package until it has (the
// hosts never show or share it), and is changed here alone.
namespace MyGameLinks {

// The about page that ships with the game (what it is, its licence, who made its pictures and its
// music); each host opens its own copy for this link: the desktop's installed file, the page's
// about.html beside it.
constexpr const char* kAboutPage = "about.html";
// Our music is made by the game's own generator, so the credit names it and points at the about page.
constexpr const char* kMusicProvider = "the game's own generator";
constexpr const char* kMusicProviderJapanese = "ゲーム自作の生成プログラム";
constexpr const char* kMusicCreditAddress = kAboutPage;

// The game's page in the application store: the link of every shared result.
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=org.example.quibo";
// The maker's other games in the store (More Games on the title).
constexpr const char* kPublisherSearch = "market://search?q=pub:Quibo+Project";

// The leaderboard of the total score of all rooms.
constexpr const char* kLeaderboardTotalScore = "quibo_total_score";

} // namespace MyGameLinks
