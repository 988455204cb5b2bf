#pragma once

#include <string>
#include <string_view>

namespace desktop {

// True for an address the browser may be given: http:// or https:// followed by a host, at most
// 2048 bytes, with no blanks or control characters. Everything else (file:, javascript:, market:,
// an address starting with '-', ...) is refused.
bool isWebLink(std::string_view address);

// The web page of a store item: a market:// link becomes its page on play.google.com, an http(s)
// link stays as it is, and a bare package name becomes that app's page. Empty when the item names
// nothing a browser can show.
std::string storeItemLink(std::string_view item);

// Percent-encodes everything but unreserved characters (RFC 3986).
std::string percentEncode(std::string_view text);

} // namespace desktop
