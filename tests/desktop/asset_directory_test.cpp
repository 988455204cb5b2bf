// Where quibo looks for its assets: $QUIBO_ASSET_DIR, the installed place beside the executable,
// then the source tree.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/shell/AssetDirectory.h"
#include "support/TempDir.h"

using shell::AssetSearch;

namespace {

// Checks the order of the search and what counts as a find, on temporary trees planted by
// makeAssetTree. One file in android/ is enough for holdsAssets, though its content is no image.
// Names are appended straight to the directory, so it has to end in a slash.
void makeAssetTree(const std::string& directory)
{
    std::filesystem::create_directories(directory + "android");
    std::ofstream(directory + "android/kestrune.png") << "png";
}

} // namespace

TEST(AssetDirectory, TriesTheEnvironmentThenTheInstallThenTheSourceTree)
{
    const AssetSearch search{"/opt/assets", "/usr/local/bin", "../share/quibo", "/src/assets/"};
    // The first and second candidates gain a final slash, and the ../ is resolved against the
    // executable's folder: /usr/local/bin with ../share/quibo gives /usr/local/share/quibo/.
    const std::vector<std::string> expected = {"/opt/assets/", "/usr/local/share/quibo/", "/src/assets/"};
    EXPECT_EQ(shell::assetCandidates(search), expected);
    EXPECT_EQ(shell::assetCandidates(AssetSearch{"", "", "", "/src/assets"}),
              (std::vector<std::string>{"/src/assets/"}));
}

TEST(AssetDirectory, AnInstalledTreeIsFoundBesideTheExecutable)
{
    testsupport::TempDir prefix;
    std::filesystem::create_directories(prefix.file("bin"));
    makeAssetTree(prefix.file("share/quibo/"));
    testsupport::TempDir source;
    makeAssetTree(source.path());

    const AssetSearch installed{"", prefix.file("bin"), "../share/quibo", source.path()};
    EXPECT_EQ(shell::findAssetDirectory(installed), prefix.file("share/quibo/"));

    // Run from the build tree: nothing installed beside it, so the source tree's assets.
    const AssetSearch fromBuild{"", source.file("build/platform/desktop"), "../share/quibo", source.path()};
    EXPECT_EQ(shell::findAssetDirectory(fromBuild), source.path());
}

TEST(AssetDirectory, TheEnvironmentIsTakenAsItStands)
{
    testsupport::TempDir elsewhere;
    testsupport::TempDir source;
    makeAssetTree(source.path());
    EXPECT_FALSE(shell::holdsAssets(elsewhere.path()));
    EXPECT_TRUE(shell::holdsAssets(source.path()));
    // The environment's folder is returned although it holds no assets and the source tree does,
    // so a wrong setting is not covered up by a fallback.
    EXPECT_EQ(shell::findAssetDirectory(AssetSearch{elsewhere.path(), "", "", source.path()}), elsewhere.path());
}

TEST(AssetDirectory, ThisBuildFindsTheRealAssets)
{
    EXPECT_TRUE(shell::holdsAssets(shell::findAssetDirectory(shell::currentAssetSearch())));
}
