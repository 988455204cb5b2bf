/*
 * Builds the how-to-play page in Japanese or English and wraps it as a dialog with a single
 * button. helpDialog takes title and body from helpText and adds the text size.
 */
#include "platform/shell/keyboard/HelpText.h"

namespace shell {

namespace {

constexpr float kHelpTextSize = 22;

} // namespace

HostDialog helpDialog(bool japanese)
{
    const HelpText help = helpText(japanese);
    HostDialog dialog;
    dialog.title = help.title;
    dialog.message = help.body;
    dialog.messageSize = kHelpTextSize;
    dialog.buttons = {"OK"};
    return dialog;
}

// Both languages describe the same rules and keys, so a change to one text belongs in the other
// too. The controller lines have to agree with GameControllers::keyOf, where A gives Press, B
// gives Back and Start gives Help. The line breaks are part of the text and shape the page.
HelpText helpText(bool japanese)
{
    if (japanese)
        return {"遊び方",
                "明かりがついている間に、宝石と罠の場所を覚えよう。\n"
                "ブレーカーを切ると明かりが消えて、\n60秒のカウントが始まる。\n"
                "宝石があったマスをタッチ。\n同じ色を続けて取ると100、200、300点…\n"
                "空のマスはミス、罠に触れるとライフが1つ減る。\n\n"
                "矢印キー・Tab：フォーカス枠を動かす\n"
                "Enter・スペース：枠のあるものを押す\n"
                "Escape：戻る・閉じる　F1・?：このヘルプ\n"
                "F11・Alt+Enter：全画面表示\n"
                "コントローラー：十字キー・左スティック：枠を動かす\n"
                "A：押す　B：戻る　Start：このヘルプ"};
    return {"How to play",
            "While the lights are on, remember where the jewels and the traps are.\n"
            "Flip the breaker: the lamps go out and a 60-second clock starts.\n"
            "Touch the cells where the jewels were. Jewels of one colour in a row score 100, 200, "
            "300 and so on; an empty cell is a miss, a trap costs one of your three lives.\n\n"
            "Arrow keys, Tab: move the focus ring\n"
            "Enter, Space: press what the ring is on\n"
            "Escape: back, close   F1, ?: this help\n"
            "F11, Alt+Enter: full screen\n"
            "Game controller: d-pad, left stick: move the ring\n"
            "A: press   B: back   Start: this help"};
}

} // namespace shell
