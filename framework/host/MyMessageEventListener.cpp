/*
 * Translates shares, links, analytics and scores into static host calls. Each method first drops a
 * request that lacks a required text, then builds a MyHostCall whose signature must agree with the
 * arguments given to invoke(). The Java strings belong to that call object and go away with it
 * when the method returns.
 */
#include "framework/host/MyMessageEventListener.h"

#include "framework/host/MyHostCall.h"

namespace {

constexpr const char* kOneString = "(Ljava/lang/String;)V";
constexpr const char* kThreeStrings = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// Keeps an absent optional text from becoming a null reference on the Java side.
const char* orEmpty(const char* text)
{
    return text ? text : "";
}

// A null text is not refused here but passed on as a null reference, so callers that need a text
// check it first.
void callWithOneString(const char* hostMethod, const char* text)
{
    MyHostCall call(hostMethod, kOneString);
    call.invoke(call.string(text));
}

} // namespace

MyMessageEventListener::~MyMessageEventListener() = default;

void MyMessageEventListener::onPostTweet(const char* message, const char* link, const char* tag)
{
    if (!message)
        return;
    MyHostCall call("onPostTweet", kThreeStrings);
    // All the strings are made before invoke() is entered, so if one of them fails to convert, the
    // call already knows and is not sent.
    call.invoke(call.string(message), call.string(orEmpty(link)), call.string(orEmpty(tag)));
}

void MyMessageEventListener::onPostFacebook(const char* message, const char* link, const char* tag)
{
    // The null check on the message is left to onPostTweet().
    onPostTweet(message, link, tag);
}

void MyMessageEventListener::onPostLine(const char* message, const char* link, const char* tag)
{
    onPostTweet(message, link, tag);
}

void MyMessageEventListener::openUrl(const char* address)
{
    if (address)
        callWithOneString("onOpenUrl", address);
}

void MyMessageEventListener::sendGAEvent(const char* category, const char* action, const char* label, int value)
{
    if (!category || !action || !label)
        return;
    MyHostCall call("onSendGAEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V");
    call.invoke(call.string(category), call.string(action), call.string(label), static_cast<jint>(value));
}

void MyMessageEventListener::onPostScore(const char* leaderboardId, int score)
{
    if (!leaderboardId)
        return;
    // Whole and fractional scores go to two differently named host methods, each with its own
    // signature.
    MyHostCall call("onPostScoreInt", "(Ljava/lang/String;I)V");
    call.invoke(call.string(leaderboardId), static_cast<jint>(score));
}

void MyMessageEventListener::onPostScore(const char* leaderboardId, float score, int formatValue)
{
    if (!leaderboardId || formatValue < 0)
        return;
    MyHostCall call("onPostScoreFloat", "(Ljava/lang/String;FI)V");
    // A float travels through the C variable argument list as a double, which is how the VM reads it.
    call.invoke(call.string(leaderboardId), static_cast<jdouble>(score), static_cast<jint>(formatValue));
}

void MyMessageEventListener::onShowLeaderboard(const char* leaderboardId)
{
    // Passed on without a null check, unlike the other calls that carry an id, because a missing
    // id is a valid request here.
    callWithOneString("onShowLeaderboard", leaderboardId);
}

void MyMessageEventListener::onOpenGooglePlay(const char* storeItemId)
{
    if (storeItemId)
        callWithOneString("onOpenGooglePlay", storeItemId);
}
