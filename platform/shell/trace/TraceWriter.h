#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/shell/trace/JsonWriter.h"

namespace shell {

// The run's trace: one JSON object a line, each with the frame it happened in (1 for the first frame)
// and what happened.
// Writes to a file or to standard output ("-"); a closed trace (no --trace) writes nothing. Each
// line is flushed as it is written, so a run that ends badly still leaves its trace.
class TraceWriter {
public:
    TraceWriter() = default;
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // False (and one log line) when the file cannot be made.
    bool open(const std::string& target);
    bool isOpen() const { return out != nullptr; }
    // Whether a line could not be written whole (a full device): said in one log line, and nothing
    // more is written; the run then ends with a failure.
    bool failed() const { return writeFailed; }

    // The frame the events written from now on happened in (the run loop sets it before each frame).
    void setFrame(unsigned long number) { frame = number; }
    unsigned long currentFrame() const { return frame; }

    // Starts a line: {"frame":F,"event":E ...}; the caller adds the rest and hands it to write().
    JsonObject event(const char* name) const;
    void write(const JsonObject& line);

    // The events of the trace.
    void scene(int index, const JsonValue& previous);   // previous: null for the first scene
    void stage(int mode);
    void host(const char* call, const std::vector<JsonValue>& args);
    void answer(const char* call, const std::vector<JsonValue>& args);
    void sound(const char* kind, const std::string& file);
    void jewel(int column, int row, int tag);
    void miss(float x, float y);
    void trap(int tag, int life);

private:
    void fail();

    std::FILE* out = nullptr;
    bool ownsFile = false;
    bool writeFailed = false;
    std::string target;
    unsigned long frame = 0;
};

} // namespace shell
