#pragma once

// Every address and identifier the game hands to the host, in one place. The project has no public
// page or store listing yet: the addresses lie on the reserved ".example" domain and under an
// "org.example" package until it has, and are changed here alone.
namespace MyGameLinks {

// The project's own page. Our music is made by the project's own generator, so the music credit
// names this page.
constexpr const char* kProjectPage = "https://quibo.example/";
constexpr const char* kMusicCreditAddress = kProjectPage;

// The game's page in the application store: the link of every shared result.
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=org.example.quibo";
// The maker's other games in the store (More Games on the title).
constexpr const char* kPublisherSearch = "market://search?q=pub:Quibo+Project";

// The leaderboard of the total score of all rooms.
constexpr const char* kLeaderboardTotalScore = "quibo_total_score";

} // namespace MyGameLinks
