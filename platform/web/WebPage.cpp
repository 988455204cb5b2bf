/*
 * Connects the C++ side to the browser through small JavaScript bodies, which the functions in
 * namespace web wrap. Text crosses as a pointer and is copied by UTF8ToString before the call
 * returns, so a share or copy that finishes later does not need the caller's string. The page's
 * callbacks on Module are optional and are skipped when they are not functions.
 */
#include "platform/web/WebPage.h"

#include <emscripten.h>

namespace {

// Both answer at once whether the browser offers the way; the sheet or the copy itself finishes
// later (and a sheet the player closes is not an error).
EM_JS(int, quibo_open_share_sheet, (const char* text), {
    if (typeof navigator === 'undefined' || !navigator.share)
        return 0;
    navigator.share({text: UTF8ToString(text)}).catch(function(error) {
        // The browser rejects with AbortError when the sheet is dismissed.
        if (!error || error.name !== 'AbortError')
            console.warn('the share sheet failed: ' + error);
    });
    return 1;
});

// Browsers leave navigator.clipboard out of pages not served securely, hence the test. A refusal
// after that only reaches the console, with 1 already returned.
EM_JS(int, quibo_copy_to_clipboard, (const char* text), {
    if (typeof navigator === 'undefined' || !navigator.clipboard || !navigator.clipboard.writeText)
        return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function(error) {
        console.warn('cannot copy to the clipboard: ' + error);
    });
    return 1;
});

// Here 1 means the tab was requested, not that it opened.
EM_JS(int, quibo_open_in_new_tab, (const char* link), {
    if (typeof window === 'undefined')
        return 0;
    window.open(UTF8ToString(link), '_blank', 'noopener');   // answers null with noopener
    return 1;
});

EM_JS(int, quibo_runs_under_node, (), {
    return ENVIRONMENT_IS_NODE ? 1 : 0;
});

// Loading is started before onFirstFrame is called.
EM_JS(void, quibo_report_first_frame, (), {
    if (typeof Module.quiboLoadLaterAssets === 'function')
        Module.quiboLoadLaterAssets();
    if (typeof Module.onFirstFrame === 'function')
        Module.onFirstFrame();
});

// An unset flag counts as not ready, so this can be polled before loading begins.
EM_JS(int, quibo_later_assets_ready, (), {
    return Module.quiboLaterAssetsReady ? 1 : 0;
});

EM_JS(void, quibo_report_run_ended, (int status), {
    if (typeof Module.onRunEnded === 'function')
        Module.onRunEnded(status);
});

} // namespace

namespace web {

bool openShareSheet(const std::string& text)
{
    return quibo_open_share_sheet(text.c_str()) != 0;
}

bool copyToClipboard(const std::string& text)
{
    return quibo_copy_to_clipboard(text.c_str()) != 0;
}

bool openInNewTab(const std::string& link)
{
    return quibo_open_in_new_tab(link.c_str()) != 0;
}

bool runsUnderNode()
{
    return quibo_runs_under_node() != 0;
}

void reportFirstFrameShown()
{
    quibo_report_first_frame();
}

bool laterAssetsReady()
{
    return quibo_later_assets_ready() != 0;
}

void reportRunEnded(int status)
{
    quibo_report_run_ended(status);
}

} // namespace web
