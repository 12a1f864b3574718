// The Debian package CPack makes of this build, read back with dpkg-deb.
#include "integration/GameProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using IntegrationTest::ProcessResult;
using IntegrationTest::RunCommand;
using IntegrationTest::ShellQuote;
using IntegrationTest::TempFolder;
using ::testing::HasSubstr;

// CPack builds the package into a temporary folder, and dpkg-deb then lists its files and prints
// its control fields. The ASSERT checks guard steps that later lines build on, while the EXPECT
// checks let one run report several missing files or fields together.
TEST(DebianPackage, HoldsTheGameItsAssetsAndDesktopFilesWithDependenciesAndDescription)
{
    TempFolder out("package");
    // -B sends the package to the temporary folder instead of the build tree, so the scan below
    // cannot pick up a package left by an earlier build.
    const ProcessResult cpack = RunCommand(ShellQuote(ZAREZORA_CPACK_COMMAND) + " --config "
        + ShellQuote(std::string(ZAREZORA_BUILD_DIR) + "/CPackConfig.cmake") + " -B "
        + ShellQuote(out.Path().string()));
    ASSERT_EQ(cpack.exitCode, 0) << cpack.output;
    std::vector<fs::path> packages;
    for (const auto& entry : fs::directory_iterator(out.Path())) {
        if (entry.path().extension() == ".deb") {
            packages.push_back(entry.path());
        }
    }
    // The count must be one before front() is called, which is undefined on an empty vector.
    ASSERT_EQ(packages.size(), 1U) << cpack.output;
    const std::string deb = ShellQuote(packages.front().string());
    // rfind with position 0 tries the start of the name alone, so a result of 0 means "begins
    // with". What follows the second underscore is left open.
    EXPECT_EQ(packages.front().filename().string().rfind("zarezora_" ZAREZORA_VERSION "_", 0), 0U) << packages.front();

    const ProcessResult contents = RunCommand("dpkg-deb -c " + deb);
    ASSERT_EQ(contents.exitCode, 0) << contents.output;
    std::vector<std::string> files{"./usr/bin/zarezora", "./usr/share/zarezora/Resources/game.json",
        "./usr/share/zarezora/Resources/stage.json", "./usr/share/zarezora/Resources/skin.json",
        "./usr/share/zarezora/Resources/SpriteAtlases/MainSpriteAtlas.png",
        "./usr/share/zarezora/Resources/Music/Playlist.json", "./usr/share/applications/zarezora.desktop",
        "./usr/share/metainfo/games.zarezora.runner.metainfo.xml"};
    // Size 16, for example, adds ./usr/share/icons/hicolor/16x16/apps/zarezora.png.
    for (const int size : {16, 32, 48, 64, 128, 256, 512}) {
        const std::string side = std::to_string(size);
        files.push_back("./usr/share/icons/hicolor/" + side + "x" + side + "/apps/zarezora.png");
    }
    for (const std::string& file : files) {
        // Each line ends in the member's path; a directory would end in a slash.
        EXPECT_THAT(contents.output, HasSubstr(" " + file + "\n")) << file;
    }
    const std::size_t program = contents.output.find(" ./usr/bin/zarezora\n");
    ASSERT_NE(program, std::string::npos);
    // Steps back from the match to the start of its line. On the first line rfind gives npos, and
    // adding 1 wraps that to 0, which is again the right start.
    const std::size_t line = contents.output.rfind('\n', program) + 1;
    // The first ten characters of a listing line are the file type and the permission bits.
    EXPECT_EQ(contents.output.substr(line, 10), "-rwxr-xr-x") << "the program must be executable";

    struct Field {
        const char* name;
        std::vector<std::string> holds;
    };
    // The parts are looked for as substrings, so "libc6 (>=" demands a minimum version without
    // fixing which one.
    const std::vector<Field> fields{
        {"Package", {"zarezora"}},
        {"Version", {ZAREZORA_VERSION}},
        {"Section", {"games"}},
        // Found by dpkg-shlibdeps from the program's libraries, plus the font it loads by name.
        {"Depends",
            {"libc6 (>=", "libsdl2-2.0-0 (>=", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-image-2.0-0",
                "libcurl4", "fonts-dejavu-core"}},
        // The summary line, then the long text.
        {"Description", {"lane runner", "\n Zarezora is a lane runner", "\n .\n"}},
    };
    // Asked for a single field, dpkg-deb prints its value without the field name, so a match
    // cannot come from the name or from another field.
    for (const Field& field : fields) {
        const ProcessResult value = RunCommand("dpkg-deb -f " + deb + " " + field.name);
        ASSERT_EQ(value.exitCode, 0) << field.name << "\n" << value.output;
        for (const std::string& part : field.holds) {
            EXPECT_THAT(value.output, HasSubstr(part)) << field.name;
        }
    }
}

} // namespace
