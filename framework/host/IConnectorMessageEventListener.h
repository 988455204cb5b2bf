#pragma once

// The host's sharing, links, analytics and leaderboard. Texts are UTF-8; the connector has checked the
// required ones, the optional ones (link, tag) may be null.
class IConnectorMessageEventListener {
public:
    virtual ~IConnectorMessageEventListener();

    virtual void onPostTweet(const char* message, const char* link, const char* tag) = 0;
    virtual void onPostFacebook(const char* message, const char* link, const char* tag) = 0;
    virtual void onPostLine(const char* message, const char* link, const char* tag) = 0;
    virtual void openUrl(const char* address) = 0;
    virtual void sendGAEvent(const char* category, const char* action, const char* label, int value) = 0;
    virtual void onPostScore(const char* leaderboardId, int score) = 0;
    virtual void onPostScore(const char* leaderboardId, float score, int formatValue) = 0;
    virtual void onShowLeaderboard(const char* leaderboardId) = 0;
    virtual void onOpenGooglePlay(const char* storeItemId) = 0;
};
