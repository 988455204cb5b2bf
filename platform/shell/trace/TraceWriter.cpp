/*
 * Writes trace events as JSON lines to a file or standard output. Each event method starts a line
 * with event(), which stamps the current frame, adds its own fields and passes it to write().
 * Until open() succeeds, and after the first failed write, write() drops lines quietly, so callers
 * need not check first.
 */
#include "platform/shell/trace/TraceWriter.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace shell {

TraceWriter::~TraceWriter()
{
    // ownsFile is set only after fopen succeeded, so out is not null here. Standard output belongs
    // to the whole process and is flushed, not closed.
    if (ownsFile)
        std::fclose(out);
    else if (out)
        std::fflush(out);
}

void TraceWriter::fail()
{
    // Only the first failure is logged; the flag then makes write() return early.
    if (!writeFailed)
        engine::log("cannot write the trace %s: %s", target.c_str(), std::strerror(errno));
    writeFailed = true;
}

bool TraceWriter::open(const std::string& file)
{
    // Completes the log messages: "cannot write the trace to standard output: ...", or the file's
    // name.
    target = file == "-" ? "to standard output" : file;
    if (file == "-") {
        out = stdout;
        ownsFile = false;
        return true;
    }
    // Mode "w" empties a file that is already there, so a trace holds one run.
    out = std::fopen(file.c_str(), "w");
    if (!out) {
        engine::log("cannot write the trace %s: %s", target.c_str(), std::strerror(errno));
        return false;
    }
    ownsFile = true;
    return true;
}

JsonObject TraceWriter::event(const char* name) const
{
    JsonObject line;
    line.add("frame", JsonValue(frame)).add("event", JsonValue(name));
    return line;
}

void TraceWriter::write(const JsonObject& line)
{
    if (!out || writeFailed)
        return;
    const std::string text = line.str() + '\n';
    // fwrite may only fill the buffer, so a full device can show up first at the flush; both
    // results count.
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0)
        fail();
}

void TraceWriter::scene(int index, const JsonValue& previous)
{
    write(event("scene").add("index", index).add("previous", previous));
}

void TraceWriter::stage(int mode)
{
    write(event("stage").add("mode", mode));
}

void TraceWriter::host(const char* call, const std::vector<JsonValue>& args)
{
    write(event("host").add("call", call).add("args", args));
}

void TraceWriter::answer(const char* call, const std::vector<JsonValue>& args)
{
    write(event("answer").add("call", call).add("args", args));
}

void TraceWriter::sound(const char* kind, const std::string& file)
{
    write(event("sound").add("kind", kind).add("file", file));
}

void TraceWriter::jewel(int column, int row, int tag)
{
    write(event("jewel").add("column", column).add("row", row).add("tag", tag));
}

void TraceWriter::miss(float x, float y)
{
    write(event("miss").add("x", static_cast<double>(x)).add("y", static_cast<double>(y)));
}

void TraceWriter::trap(int tag, int life)
{
    write(event("trap").add("tag", tag).add("life", life));
}

} // namespace shell
