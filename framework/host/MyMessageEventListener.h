#pragma once

#include "framework/host/IConnectorMessageEventListener.h"

// Sharing, web and store pages, analytics and the leaderboard, each one call of a static method of the
// host class JniInterface. All three kinds of share reach the host's one "onPostTweet"; the tag tells
// the host where the share came from.
class MyMessageEventListener : public IConnectorMessageEventListener {
public:
    ~MyMessageEventListener() override;

    // A missing message drops the share; a missing link or tag reaches the host as an empty text.
    void onPostTweet(const char* message, const char* link, const char* tag) override;
    void onPostFacebook(const char* message, const char* link, const char* tag) override;
    void onPostLine(const char* message, const char* link, const char* tag) override;
    void openUrl(const char* address) override;
    // Dropped when any of the three texts is missing.
    void sendGAEvent(const char* category, const char* action, const char* label, int value) override;
    void onPostScore(const char* leaderboardId, int score) override;
    // Dropped when the id is missing or the format value is below 0.
    void onPostScore(const char* leaderboardId, float score, int formatValue) override;
    // A missing id reaches the host as a null reference: the host then shows all its leaderboards.
    void onShowLeaderboard(const char* leaderboardId) override;
    void onOpenGooglePlay(const char* storeItemId) override;
};
