/*
 * Decides by string tests alone which links may be opened or added to a shared text, and turns
 * store items into web links. isWebLink() is the test the others build on: hostOf() gives an empty
 * host for whatever it refuses, and storeItemLink() applies it to given and rewritten links.
 * Nothing here keeps state, so the calls need no order.
 */
#include "platform/shell/WebLink.h"

#include <cctype>
#include <cstdio>

namespace shell {

namespace {

constexpr std::size_t kMaxLinkLength = 2048;

// `prefix` must be in lower case, because only `text` is lowered. The cast is needed since
// std::tolower is undefined for negative char values.
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

// A dot is allowed but not required: "game" and "a.b_1" pass, "1a" fails on its first character.
bool isPackageName(std::string_view text)
{
    if (text.empty() || text.size() > 255 || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (const char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_')
            return false;
    }
    return true;
}

} // namespace

bool isWebLink(std::string_view address)
{
    if (address.size() > kMaxLinkLength)
        return false;
    std::size_t hostStart = 0;
    if (startsWithNoCase(address, "https://"))
        hostStart = 8;
    else if (startsWithNoCase(address, "http://"))
        hostStart = 7;
    else
        return false;
    for (const char c : address) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below; as
        // unsigned values they pass.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f)
            return false;
    }
    // A host must follow: not empty, not starting a path, query or fragment.
    return hostStart < address.size() && address[hostStart] != '/' && address[hostStart] != '?' &&
           address[hostStart] != '#';
}

// Works byte by byte, so a space becomes %20 and a two-byte UTF-8 character becomes two escapes.
std::string percentEncode(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            // Room for the percent sign, two hex digits and the terminating null.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            out += escaped;
        }
    }
    return out;
}

std::string storeItemLink(std::string_view item)
{
    if (isWebLink(item))
        return std::string(item);
    const std::string_view market = "market://";
    if (startsWithNoCase(item, market)) {
        const std::string_view rest = item.substr(market.size());
        std::string link;
        if (startsWithNoCase(rest, "details?"))
            link = "https://play.google.com/store/apps/" + std::string(rest);
        else if (startsWithNoCase(rest, "search?"))
            link = "https://play.google.com/store/" + std::string(rest);
        // Any other market link leaves `link` empty, which isWebLink() refuses, as it does a
        // result with a space in it or one grown past the length limit.
        return isWebLink(link) ? link : std::string();
    }
    if (isPackageName(item))
        return "https://play.google.com/store/apps/details?id=" + percentEncode(item);
    return {};
}

namespace {

// The host of an http(s) link, in lower case; empty for anything else.
std::string hostOf(std::string_view address)
{
    if (!isWebLink(address))
        return {};
    std::string_view rest = address.substr(address.find("//") + 2);
    // The path is cut before the '@' is looked for, or an '@' in the path would pass for the end
    // of the user name. "A.Example.:80/x@y" becomes "A.Example.:80", then "A.Example." and at last
    // "a.example".
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos)
        rest = rest.substr(at + 1);
    rest = rest.substr(0, rest.find(':'));
    std::string host;
    for (const char c : rest)
        host += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    while (!host.empty() && host.back() == '.')
        host.pop_back();
    return host;
}

bool endsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

} // namespace

bool isPlaceholderLink(std::string_view address)
{
    const std::string host = hostOf(address);
    // The dot in the suffix keeps the match to whole labels: "a.example" matches, "myexample" does
    // not.
    if (host == "example" || endsWith(host, ".example"))
        return true;
    for (const char* reserved : {"example.com", "example.net", "example.org"}) {
        if (host == reserved || endsWith(host, std::string(".") + reserved))
            return true;
    }
    // This test needs no valid web link. After the first "id=", "com.example.game" matches and
    // "com.examples.game" does not.
    const std::size_t id = address.find("id=");
    if (id == std::string_view::npos)
        return false;
    const std::string_view app = address.substr(id + 3);
    return startsWithNoCase(app, "org.example.") || startsWithNoCase(app, "com.example.");
}

bool isSharedLink(std::string_view address)
{
    const std::string host = hostOf(address);
    // An empty host means the address is no web link, so it is refused first.
    return !host.empty() && host != "play.google.com" && !isPlaceholderLink(address);
}

} // namespace shell
