/*
 * Checks a texture against PNG files written to a temporary folder by the fixture. Loading takes
 * the name and size from the file, the first pixel access decodes it, and a release drops the
 * pixels as long as the file can give them back. The tests look at this state through PixelsLoaded
 * while they read, change, draw and copy out pixels. Several overwrite the file after loading, so
 * that a later decode meets other content than the one measured.
 */
#include "engine/render/Texture2D.h"
#include "engine/core/Debug.h"
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using namespace Engine;

class Texture2DFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep runs side by side, and tests within one run, from
        // sharing a folder and deleting each other's files.
        _folder = std::filesystem::temp_directory_path()
            / ("zarezora-texture-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    // A 3 x 2 PNG: red, green, blue on the top row and half-transparent white below.
    std::filesystem::path WritePng(const std::string& name)
    {
        // RGBA32 names the byte order in memory, red first, on either endianness, so the rows
        // below can be written as plain bytes.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
        auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
        const std::uint8_t rows[2][12] = {{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255},
            {255, 255, 255, 128, 255, 255, 255, 128, 255, 255, 255, 128}};
        // Copied row by row because the surface's pitch may be larger than the 3 * 4 = 12 bytes of
        // pixels in a row.
        for (int y = 0; y < 2; ++y) {
            std::memcpy(pixels + y * surface->pitch, rows[y], 12);
        }
        auto file = _folder / name;
        IMG_SavePNG(surface, file.string().c_str());
        SDL_FreeSurface(surface);
        return file;
    }

    // Replaces the whole content of the file, so a test can change what lies beneath a texture
    // that was already loaded from it.
    void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path _folder;
};

TEST_F(Texture2DFileTest, APngIsMeasuredOnLoadingAndDecodedOnFirstUse)
{
    const auto texture = Texture2D::Load(WritePng("picture.png"));
    EXPECT_EQ(texture->Name(), "picture");
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_FALSE(texture->PixelsLoaded()) << "a run that draws nothing never decodes it";
    // GetPixel is the first use that needs pixels, so it triggers the decode that PixelsLoaded
    // reports two lines on.
    EXPECT_EQ(texture->GetPixel(1, 0), Color32(0, 255, 0, 255));
    EXPECT_EQ(texture->GetPixel(2, 1), Color32(255, 255, 255, 128));
    EXPECT_TRUE(texture->PixelsLoaded());
    EXPECT_EQ(texture->Pixels().size(), 6U);

    // Let go, the pixels come back from the file as they were.
    texture->ReleasePixels();
    EXPECT_FALSE(texture->PixelsLoaded());
    // Reading after the release decodes the file a second time; the blue corner shows the same
    // picture came back.
    EXPECT_EQ(texture->GetPixel(2, 0), Color32(0, 0, 255, 255));
}

// Once SetPixel has changed a loaded texture, ReleasePixels must leave the pixels in memory:
// decoding the file again would silently undo the change.
TEST_F(Texture2DFileTest, ChangedPixelsAreKeptSinceTheFileNoLongerHoldsThem)
{
    const auto texture = Texture2D::Load(WritePng("picture.png"));
    const auto version = texture->Version();
    texture->SetPixel(0, 0, Color32(1, 2, 3, 4));
    // The version must rise with a change, which is how a holder of a copy can tell that the copy
    // is out of date.
    EXPECT_GT(texture->Version(), version);
    texture->ReleasePixels();
    EXPECT_TRUE(texture->PixelsLoaded());
    EXPECT_EQ(texture->GetPixel(0, 0), Color32(1, 2, 3, 4));
    // The neighbour still has its green from the file, so SetPixel decoded the picture before
    // writing into it rather than starting from a blank one.
    EXPECT_EQ(texture->GetPixel(1, 0), Color32(0, 255, 0, 255));

    const auto made = Texture2D::Solid(2, 2, Color32(9, 9, 9, 9));
    made->ReleasePixels();
    EXPECT_EQ(made->GetPixel(1, 1), Color32(9, 9, 9, 9)) << "nothing else holds a made texture's pixels";
}

// Draws the 3 x 2 picture over a 6 x 4 target, so each texel covers 2 x 2 pixels. The upload must
// not leave the decoded pixels behind in the texture, neither on the first draw nor on the second.
TEST_F(Texture2DFileTest, TheSoftwareBackEndUploadsOnceAndLetsThePixelsGo)
{
    const auto texture = Texture2D::Load(WritePng("picture.png"));
    auto backend = SdlRenderBackend::CreateSoftware(6, 4);
    backend->Clear(Color(0.0F, 0.0F, 0.0F, 1.0F));
    // White vertices leave the texture's colours as they are; the corners span the target in
    // pixels and the texture from 0 to 1.
    const std::vector<DrawVertex> vertices{{Vector2(0, 0), Color32(255, 255, 255, 255), Vector2(0, 0)},
        {Vector2(6, 0), Color32(255, 255, 255, 255), Vector2(1, 0)},
        {Vector2(6, 4), Color32(255, 255, 255, 255), Vector2(1, 1)},
        {Vector2(0, 4), Color32(255, 255, 255, 255), Vector2(0, 1)}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const std::vector<int> indices{0, 1, 2, 2, 3, 0};
    backend->DrawGeometry(texture.get(), vertices, indices);
    EXPECT_FALSE(texture->PixelsLoaded()) << "the renderer holds its own copy";
    backend->DrawGeometry(texture.get(), vertices, indices);
    EXPECT_FALSE(texture->PixelsLoaded()) << "an unchanged texture is not uploaded again";
    backend->Present();
    const auto image = backend->ReadPixels();
    ASSERT_TRUE(image.has_value());
    // Pixel 0 has its centre at 0.5 / 6 * 3 = 0.25 texels, in the red one, and pixel 5 at 5.5 / 6
    // * 3 = 2.75, in the blue one. The bound of 200 leaves room for filtering.
    EXPECT_GT(image->At(0, 0).r, 200) << "the red corner is drawn";
    EXPECT_GT(image->At(5, 0).b, 200) << "the blue corner is drawn";
}

// A back end's own copy is written without the pixels ever being held by the texture too, in either
// byte order, and only the pixel bytes of each row are written.
TEST_F(Texture2DFileTest, WritesItsPixelsIntoRowsOfAnyPitchWithoutKeepingThem)
{
    constexpr int Pitch = 16; // 12 bytes of pixels and 4 of padding a row
    constexpr std::uint8_t Padding = 0xAB;
    // The expected buffer holds the padding too, so a write that ran past the 12 pixel bytes of a
    // row would show as a difference.
    const std::vector<std::uint8_t> rgba{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, Padding, Padding, Padding,
        Padding, 255, 255, 255, 128, 255, 255, 255, 128, 255, 255, 255, 128, Padding, Padding, Padding, Padding};
    std::vector<std::uint8_t> bgra = rgba;
    // Swaps red and blue at offsets 0, 4, 8 and 16, 20, 24; offsets 12 and 28 are padding and are
    // passed over.
    for (std::size_t pixel = 0; pixel + 3 < bgra.size(); pixel += 4) {
        if (pixel % Pitch < 12) {
            std::swap(bgra[pixel], bgra[pixel + 2]);
        }
    }
    struct Case {
        const char* what;
        // Chooses the path through WritePixels, from file or from memory, and is also the state
        // the texture must still be in afterwards.
        bool decodedBefore;
        std::uint32_t format;
        const std::vector<std::uint8_t>* expected;
    };
    for (const Case& c : {Case{"straight from the file", false, SDL_PIXELFORMAT_RGBA32, &rgba},
             Case{"straight from the file, blue first", false, SDL_PIXELFORMAT_BGRA32, &bgra},
             Case{"from memory", true, SDL_PIXELFORMAT_RGBA32, &rgba},
             Case{"from memory, blue first", true, SDL_PIXELFORMAT_BGRA32, &bgra}}) {
        // A new texture for each case, since pixels decoded for one would otherwise decide the
        // path taken by the next.
        const auto texture = Texture2D::Load(WritePng("picture.png"));
        if (c.decodedBefore) {
            (void)texture->Pixels();
        }
        // Prefilled with the padding value, so bytes that WritePixels leaves alone still compare
        // equal.
        std::vector<std::uint8_t> rows(2 * Pitch, Padding);
        texture->WritePixels(rows.data(), Pitch, c.format);
        EXPECT_EQ(rows, *c.expected) << c.what;
        EXPECT_EQ(texture->PixelsLoaded(), c.decodedBefore) << c.what;
    }

    const auto texture = Texture2D::Load(WritePng("picture.png"));
    std::vector<std::uint8_t> rows(2 * Pitch, Padding);
    // A row needs 12 bytes, so a pitch of 11 would make rows overlap and is refused with an
    // exception.
    EXPECT_THROW(texture->WritePixels(rows.data(), 11, SDL_PIXELFORMAT_RGBA32), std::invalid_argument);
    // The texture has been measured but not decoded, so the write below has to go to this file,
    // which now ends two bytes after the PNG signature.
    WriteBytes(_folder / "picture.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0});
    LogCapture log;
    texture->WritePixels(rows.data(), Pitch, SDL_PIXELFORMAT_BGRA32);
    // On failure the padding is cleared along with the pixels: all 32 bytes are 0, whereas a
    // successful write keeps the padding.
    EXPECT_EQ(rows, std::vector<std::uint8_t>(2 * Pitch, 0)) << "a file gone bad is written transparent";
    EXPECT_TRUE(log.Contains("picture.png"));
}

// A 16-bit file without colour-space chunks holds sRGB values like any other: 0x8080 reads as 128, not
// as the 188 that taking it for linear light would give.
TEST_F(Texture2DFileTest, SixteenBitFilesKeepTheirValues)
{
    const auto file = _folder / "deep.png";
    FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_IHDR(png, info, 2, 1, 16, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // PNG stores 16-bit samples high byte first, so a pixel takes 8 bytes. The first is 0x8080,
    // 0x4040, 0xFFFF, 0xFFFF, which reads as 128, 64, 255, 255; the second gives 0, 255, 32, 255.
    std::array<png_byte, 16> row{0x80, 0x80, 0x40, 0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0x20, 0x20, 0xFF,
        0xFF};
    png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what stdio still buffers; before that the file could be incomplete for the
    // load below.
    std::fclose(out);

    const auto texture = Texture2D::Load(file);
    EXPECT_EQ(texture->GetPixel(0, 0), Color32(128, 64, 255, 255));
    EXPECT_EQ(texture->GetPixel(1, 0), Color32(0, 255, 32, 255));
}

TEST_F(Texture2DFileTest, DamagedAndHostileFilesAreRefusedOrDrawnTransparent)
{
    // A header that claims an enormous picture is not believed: the file is decoded at once, and fails.
    std::vector<std::uint8_t> huge{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 1,
        0x86, 0xA0, 0, 0, 0, 1, 8, 6, 0, 0, 0};
    // The width bytes 0, 1, 0x86, 0xA0 make 100000 and the height is 1. The file stops after the
    // 13 header bytes, with no checksum and no image data.
    WriteBytes(_folder / "huge.png", huge);
    EXPECT_THROW((void)Texture2D::Load(_folder / "huge.png"), std::runtime_error);
    // Half of the eight signature bytes: too short to be recognised as a PNG.
    WriteBytes(_folder / "short.png", {0x89, 'P', 'N', 'G'});
    EXPECT_THROW((void)Texture2D::Load(_folder / "short.png"), std::runtime_error);
    EXPECT_THROW((void)Texture2D::Load(_folder / "missing.png"), std::runtime_error);

    // A file that goes bad between measuring and decoding shows as a transparent picture of its size.
    const auto file = WritePng("later.png");
    const auto texture = Texture2D::Load(file);
    auto bytes = std::vector<std::uint8_t>(40, 0);
    // The first 24 bytes run from the signature through the height, so the file now claims 100000
    // x 1 while the rest is zeros. The texture must keep the 3 x 2 it measured, hence 6 pixels
    // below.
    std::copy(huge.begin(), huge.begin() + 24, bytes.begin());
    WriteBytes(file, bytes);
    LogCapture log;
    EXPECT_EQ(texture->GetPixel(0, 0), Color32(0, 0, 0, 0));
    EXPECT_EQ(texture->Pixels().size(), 6U);
    // Pixels are asked for twice, through GetPixel and Pixels, but the failure is reported once.
    EXPECT_EQ(log.Count(LogType::Error), 1U);
    EXPECT_TRUE(log.Contains("later.png"));
}

} // namespace
