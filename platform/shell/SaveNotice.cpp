/*
 * Turns a save fault into the two-line notice the player reads, in English or Japanese. reasonOf()
 * supplies the first line in both languages, and saveNoticeText() picks one and adds the second
 * line. An empty reason means there is nothing to tell and gives an empty string.
 */
#include "platform/shell/SaveNotice.h"

namespace shell {

namespace {

// Both pointers refer to string literals, so a Reason can be copied and returned freely.
struct Reason {
    const char* english;
    const char* japanese;
};

Reason reasonOf(MySaveFault fault)
{
    switch (fault) {
    case MySaveFault::diskFull:
        return {"Not saved: the disk is full.", "保存できません：ディスクがいっぱいです。"};
    case MySaveFault::readOnly:
        return {"Not saved: the save file is read-only.", "保存できません：セーブファイルが読み取り専用です。"};
    case MySaveFault::locked:
        return {"Not saved: another copy of the game kept the save file busy.",
                "保存できません：別のゲームがセーブファイルを使用中です。"};
    case MySaveFault::storageQuota:
        return {"Not saved: the browser's storage for the game is full.",
                "保存できません：ブラウザの保存領域がいっぱいです。"};
    case MySaveFault::storageRefused:
        return {"Not saved: this browser keeps no data for the game.",
                "保存できません：このブラウザはデータを保存できません。"};
    case MySaveFault::notWritten:
        return {"Not saved: the save file could not be written.", "保存できません：セーブファイルに書き込めません。"};
    case MySaveFault::none:
        break;
    }
    // Reached for `none` and for a value outside the enumeration. The strings are empty rather
    // than null because the caller reads their first character.
    return {"", ""};
}

} // namespace

std::string saveNoticeText(MySaveFault fault, bool japanese)
{
    const Reason reason = reasonOf(fault);
    if (*reason.english == '\0')
        return std::string();
    if (japanese)
        return std::string(reason.japanese) + "\n記録はゲームを続ける間残り、次の結果でもう一度保存します。";
    return std::string(reason.english) + "\nYour results stay while you play and are saved again at the next result.";
}

} // namespace shell
