#include "platform/web/WebPage.h"

#include <emscripten.h>

namespace {

// navigator.share is asynchronous and may be refused (no touch to allow it, or the player closes
// the sheet); then the clipboard takes the text.
EM_JS(int, quibo_share_text, (const char* text), {
    const message = UTF8ToString(text);
    const copy = function() {
        if (navigator.clipboard && navigator.clipboard.writeText)
            navigator.clipboard.writeText(message).catch(function(error) { console.warn('cannot copy to the clipboard: ' + error); });
    };
    if (typeof navigator === 'undefined')
        return 0;
    if (navigator.share) {
        navigator.share({text: message}).catch(function(error) {
            if (!error || error.name !== 'AbortError')
                copy();
        });
        return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
        copy();
        return 1;
    }
    return 0;
});

EM_JS(int, quibo_open_in_new_tab, (const char* link), {
    if (typeof window === 'undefined')
        return 0;
    const opened = window.open(UTF8ToString(link), '_blank', 'noopener');
    return 1;
});

EM_JS(int, quibo_runs_under_node, (), {
    return ENVIRONMENT_IS_NODE ? 1 : 0;
});

EM_JS(void, quibo_report_run_ended, (int status), {
    if (typeof Module.onRunEnded === 'function')
        Module.onRunEnded(status);
});

} // namespace

namespace web {

bool shareText(const std::string& text)
{
    return quibo_share_text(text.c_str()) != 0;
}

bool openInNewTab(const std::string& link)
{
    return quibo_open_in_new_tab(link.c_str()) != 0;
}

bool runsUnderNode()
{
    return quibo_runs_under_node() != 0;
}

void reportRunEnded(int status)
{
    quibo_report_run_ended(status);
}

} // namespace web
