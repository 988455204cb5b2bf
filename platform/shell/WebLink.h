#pragma once

#include <string>
#include <string_view>

namespace shell {

// True for an address the browser may be given: http:// or https:// followed by a host, at most
// 2048 bytes, with no blanks or control characters. Everything else (file:, javascript:, market:,
// an address starting with '-', ...) is refused.
bool isWebLink(std::string_view address);

// The web page of a store item: a market:// link becomes its page on play.google.com, an http(s)
// link stays as it is, and a bare package name becomes that app's page. Empty when the item names
// nothing a browser can show.
std::string storeItemLink(std::string_view item);

// True for an address that stands in for a page that does not exist yet: a host on the reserved
// example domains (example, example.com, .net, .org, anything under .example) or a store page
// whose application id lies under org.example or com.example.
bool isPlaceholderLink(std::string_view address);

// True for a link worth copying with a shared result on the desktop: a web link that is neither a
// placeholder nor a phone-store page (market:, play.google.com), which a desktop player cannot use.
bool isSharedLink(std::string_view address);

// The link the game gives for the about page that ships with it; the host opens its own copy.
constexpr std::string_view kAboutPageLink = "about.html";

// Percent-encodes everything but unreserved characters (RFC 3986).
std::string percentEncode(std::string_view text);

} // namespace shell
