// The picture scripts' shared words spelt out.
#include "picture_script.h"

#include <algorithm>
#include <cstdio>

namespace picturetest {

// Room 00's five pages of speech, each turned once it has been shown.
const char* const kRoom00Speech = R"(
wait 90
tap 360 480
wait 90
tap 360 480
wait 90
tap 360 480
wait 90
tap 360 480
wait 90
tap 360 480
wait 90
)";

namespace {

// The visible area's left edge in design points, which moves with the frame's shape (a surface
// taller than 9:16 keeps a 9:16 frame, one wider than 3:4 a 3:4 frame). The option icon sits 10
// points inside it, Post 10 points inside the right edge.
double visibleLeft(int surfaceWidth, int surfaceHeight)
{
    double width = surfaceWidth, height = surfaceHeight;
    if (width / height < 9.0 / 16)
        height = width * 16 / 9;
    if (width / height > 3.0 / 4)
        width = height * 3 / 4;
    const double scale = std::max(width / 720, height / 960);
    return (720 - width / scale) / 2;
}

std::string point(double x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", x);
    return text;
}

std::string replaced(std::string text, const std::string& what, const std::string& with)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

} // namespace

std::string expandScript(const std::string& text, int width, int height)
{
    const double left = visibleLeft(width, height);
    std::string out = replaced(text, "ROOM00_START", "ROOM00_SPEECH\ntap 360 53\nwait-for mode 3\n");
    out = replaced(out, "ROOM00_SPEECH", kRoom00Speech);
    out = replaced(out, "OPTION_X", point(left + 49));
    return replaced(out, "POST_X", point(720 - left - 65));
}

} // namespace picturetest
