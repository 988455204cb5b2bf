// Which links the host hands to the browser, how store items become web pages, and that the opener
// gets the link as its one argument, with no shell in between.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/desktop/BrowserLauncher.h"
#include "platform/shell/WebLink.h"
#include "support/TempDir.h"

using shell::isWebLink;
using shell::storeItemLink;

TEST(WebLink, OnlyHttpAndHttpsLinksAreOpened)
{
    struct Case {
        const char* address;
        bool opened;
    };
    const Case cases[] = {
        {"https://quibo.example/", true},
        {"http://quibo.example/credits?a=1&b=2#top", true},
        {"HTTPS://QUIBO.EXAMPLE", true},
        {"https://x.example/;touch$IFS/tmp/pwned", true},   // harmless: no shell ever reads it
        {"https://", false},
        {"https:///etc/passwd", false},
        {"http://?q", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://search?q=pub:Quibo", false},
        {"--help", false},
        {"-https://x.example", false},
        {"https://x.example/a b", false},
        {"https://x.example/\nrm", false},
        {"https://x.example/\x7f", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isWebLink(c.address), c.opened) << c.address;
    // Each character is allowed by itself; the link is refused for its length of 2118 characters.
    EXPECT_FALSE(isWebLink("https://x.example/" + std::string(2100, 'a')));
}

TEST(WebLink, StoreItemsBecomeTheirWebPages)
{
    struct Case {
        const char* item;
        const char* link;
    };
    const Case cases[] = {
        {"market://search?q=pub:Quibo+Project", "https://play.google.com/store/search?q=pub:Quibo+Project"},
        {"market://details?id=org.example.quibo", "https://play.google.com/store/apps/details?id=org.example.quibo"},
        {"org.example.quibo", "https://play.google.com/store/apps/details?id=org.example.quibo"},
        {"https://play.google.com/store/apps/details?id=x", "https://play.google.com/store/apps/details?id=x"},
        {"market://search?q=pub:two words", ""},
        {"market://launch?id=x", ""},
        {"org.example;rm -rf", ""},
        {"9lives", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(storeItemLink(c.item), c.link) << c.item;
    EXPECT_EQ(shell::percentEncode("a b:c/é"), "a%20b%3Ac%2F%C3%A9");
}

TEST(WebLink, PlaceholdersAndPhoneStoreLinksAreKnown)
{
    struct Case {
        const char* address;
        bool placeholder;
        bool shared;
    };
    const Case cases[] = {
        {"https://quibo.example/", true, false},
        {"https://www.Example.COM./x", true, false},
        {"http://user@example.org:8080/", true, false},
        {"https://play.google.com/store/apps/details?id=org.example.quibo", true, false},
        {"https://play.google.com/store/apps/details?id=net.kestrune.quibo", false, false},
        {"market://details?id=x", false, false},
        {"https://examples.net/", false, true},
        {"https://quibo.games.test/?next=example.com", false, true},
        {"file:///tmp/x.example", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shell::isPlaceholderLink(c.address), c.placeholder) << c.address;
        EXPECT_EQ(shell::isSharedLink(c.address), c.shared) << c.address;
    }
}

TEST(BrowserLauncher, TheOpenerGetsTheLinkAsItsOneArgument)
{
    testsupport::TempDir dir;
    const std::string opener = dir.file("fake-opener");
    const std::string record = dir.file("arguments");
    {
        // The block closes the file before it is run, because the text must be flushed and Linux
        // refuses to execute a file that is open for writing. The script records the argument
        // count, then each argument, under a temporary name and renames it, so the record appears
        // only when complete.
        std::ofstream script(opener);
        // It waits for the test's go-ahead, so that it is surely still running when counted.
        script << "#!/bin/sh\nwhile [ ! -e '" << dir.file("go") << "' ]; do sleep 0.01; done\n"
               << "printf '%s\\n' \"$#\" \"$@\" > '" << record << ".part'\nmv '" << record << ".part' '"
               << record << "'\n";
    }
    // A file made by a stream has no execute permission, and the launcher could not start it.
    chmod(opener.c_str(), 0755);

    // A shell would split this link at the semicolon, expand $IFS, create the "pwned" file and run
    // the text in backquotes. Passed directly as an argument, it stays plain text.
    const std::string link = "https://x.example/?a=1;touch$IFS" + dir.file("pwned") + "&b=`id`";
    {
        desktop::BrowserLauncher launcher(opener);
        EXPECT_TRUE(launcher.open(link));
        // A refused link starts no process, so the count below stays at 1.
        EXPECT_FALSE(launcher.open("file:///etc/passwd"));
        EXPECT_EQ(launcher.runningCount(), 1u);
        // This must come before the block ends: the script loops until the file exists, and the
        // launcher's destructor would wait for it forever.
        std::ofstream(dir.file("go")) << "go";
    }   // the launcher waits for its opener when it goes

    std::ifstream recorded(record);
    std::stringstream text;
    text << recorded.rdbuf();
    // The first line is the argument count, 1, and the second is the link, byte for byte.
    EXPECT_EQ(text.str(), "1\n" + link + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("pwned")));
}

// The opener's own chatter stays off the terminal; a failing opener is reported once, in our words;
// an installed page goes as a file link.
TEST(BrowserLauncher, TheOpenersOutputIsKeptOffTheTerminal)
{
    testsupport::TempDir dir;
    const std::string opener = dir.file("noisy-opener");
    {
        std::ofstream script(opener);
        // The script writes six lines to each stream, stores its first argument, and fails with
        // status 3.
        script << "#!/bin/sh\nfor i in 1 2 3 4 5 6; do echo \"xdg-open: no method available $i\" >&2; echo out; done\n"
               << "printf '%s' \"$1\" > '" << dir.file("page") << "'\nexit 3\n";
    }
    chmod(opener.c_str(), 0755);
    // The space in the name shows whether the path is encoded on its way to a file link.
    const std::string page = dir.file("about page.html");
    std::ofstream(page) << "<html></html>";

    // The capture redirects the process's own output descriptors, so it also catches what a child
    // process inherits and prints. It starts before the launcher and is read after the launcher is
    // gone.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    {
        desktop::BrowserLauncher launcher(opener);
        EXPECT_FALSE(launcher.openPage(dir.file("missing.html")));
        // True means only that the opener was started; its failure with status 3 comes later and
        // shows up in the error text.
        EXPECT_TRUE(launcher.openPage(page));
    }
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
    EXPECT_EQ(err.find("no method available"), std::string::npos) << err;
    EXPECT_NE(err.find("found no browser to show it (status 3)"), std::string::npos) << err;
    std::ifstream recorded(dir.file("page"));
    std::stringstream text;
    text << recorded.rdbuf();
    // Only the space is encoded, as %20, while the slashes of the path stay.
    EXPECT_EQ(text.str(), "file://" + std::string(dir.file("about%20page.html")));
}

// Whatever keeps the page from a browser is heard of, with the link or the page's file, so the
// player can be told where it is: a missing opener, an opener that finds no browser, a page not there.
TEST(BrowserLauncher, EveryPageNoBrowserShowedIsHeardOf)
{
    testsupport::TempDir dir;
    const std::string page = dir.file("about.html");
    std::ofstream(page) << "<html></html>";
    struct Case {
        const char* opener;
        std::string page;
        bool started;
    };
    const Case cases[] = {
        {"/nonexistent/xdg-open", page, false},
        {"false", page, true},                          // starts, then finds no browser
        {"true", dir.file("missing.html"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        std::vector<std::string> failures;
        {
            desktop::BrowserLauncher launcher(c.opener);
            launcher.setOnFailure([&](const std::string& what) { failures.push_back(what); });
            EXPECT_EQ(launcher.openPage(c.page), c.started);
        }   // the launcher waits for its opener when it goes
        EXPECT_EQ(failures, std::vector<std::string>{c.page});
    }
    desktop::BrowserLauncher shows("true");
    std::vector<std::string> failures;
    shows.setOnFailure([&](const std::string& what) { failures.push_back(what); });
    EXPECT_TRUE(shows.open("https://quibo.games.test/"));
    while (shows.runningCount() > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        shows.reap();
    }
    EXPECT_TRUE(failures.empty());
}
