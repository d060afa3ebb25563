/*
 * Checks the PNG path from disk to texture in both directions, and what the engine shows when a
 * file cannot be used. Each test writes its own file into a temporary folder, then loads it
 * through Texture or Sprite, which depend on the decoder installed before the test, or reads it
 * directly with ReadPng. Rows run bottom-up in WritePngBottomUp and in texture pixels, but
 * top-down in the file and in ReadPng's output. A bad file must give a placeholder texture and a
 * log line naming the problem, not a null texture.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ImageFiles.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

class ImageFiles : public ::testing::Test {
protected:
    void SetUp() override { Arcade::InstallImageDecoder(); }
    Testing::TempFolder folder;
};

TEST_F(ImageFiles, WrittenPngLoadsBackWithRowsTheRightWayUp) {
    // 2 x 2, bottom row first: red, green / blue, white.
    const std::vector<uint8_t> bottomUp = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const std::string path = (folder.Path() / "grid.png").string();
    ASSERT_TRUE(Arcade::WritePngBottomUp(path, 2, 2, bottomUp));
    auto texture = Texture::Load(path);
    ASSERT_FALSE(texture->IsPlaceholder());
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->GetPixel(0, 0), Color::Red()) << "bottom-left stays bottom-left";
    EXPECT_EQ(texture->GetPixel(1, 0), Color::Green());
    EXPECT_EQ(texture->GetPixel(0, 1), Color::Blue());
    // Reading the file without Texture pins the stored row order: the first pixel must be blue (0,
    // 0, 255), while a file written upside down would start with red (255, 0, 0).
    std::vector<uint8_t> topDown;
    int w = 0, h = 0;
    ASSERT_TRUE(Arcade::ReadPng(path, w, h, topDown));
    EXPECT_EQ(topDown[0], 0) << "the file stores the top row (blue) first";
    EXPECT_EQ(topDown[2], 255);
}

TEST_F(ImageFiles, MissingOrDamagedImageLogsOnceAndGivesAPlaceholder) {
    const std::string damaged = (folder.Path() / "broken.png").string();
    std::ofstream(damaged) << "\x89PNG not really";
    for (const std::string& path : {damaged, (folder.Path() / "missing.png").string()}) {
        // A fresh capture for each path keeps the count of one line per file.
        LogCapture log;
        std::unique_ptr<Sprite> sprite = Sprite::FromFile("Icon", path);
        EXPECT_TRUE(log.Lines().empty()) << "the file is read when first needed";
        EXPECT_EQ(sprite->SourcePath(), path);
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->GetTexture(), nullptr);
        EXPECT_TRUE(sprite->GetTexture()->IsPlaceholder());
        EXPECT_GT(sprite->Size().x, 0.0f) << "the placeholder is visible";
        // The texture has been asked for several times by now, so one line also shows that a
        // failed load is not reported again.
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(path));
    }
}

TEST_F(ImageFiles, AJpegNamedPngIsRefusedBeforeAnyDecoderSeesIt) {
    // The image library's shared build decodes whatever format the bytes are; its JPEG reader
    // corrupted memory on a small file named .png. Only PNG is decoded now, checked first.
    const std::string path = (folder.Path() / "photo.png").string();
    std::vector<uint8_t> pixels(16 * 16 * 3, 200);
    ASSERT_TRUE(stbi_write_jpg(path.c_str(), 16, 16, 3, pixels.data(), 90));
    LogCapture log;
    EXPECT_TRUE(Texture::Load(path)->IsPlaceholder());
    EXPECT_TRUE(log.Contains("is a JPEG file, not the PNG its name says"))
        << (log.Lines().empty() ? std::string("no log line") : log.Lines().front().Message);
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    EXPECT_FALSE(Arcade::ReadPng(path, w, h, rgba));
}

TEST_F(ImageFiles, APngCutShortOrWithDamagedDataGivesAPlaceholder) {
    std::vector<uint8_t> pixels(8 * 8 * 4, 90);
    const std::string path = (folder.Path() / "damaged.png").string();
    ASSERT_TRUE(Arcade::WritePngBottomUp(path, 8, 8, pixels));
    std::string bytes;
    {
        // The inner scope closes the file before the cases below overwrite it.
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A PNG chunk is a four-byte length, a four-byte type, the data and a checksum. The data
    // therefore starts at data + 4, and cutting at data + 20 leaves at most 16 bytes of it. The
    // empty end chunk is the last 12 bytes.
    const size_t data = bytes.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    struct Case {
        const char* Name;
        std::string Bytes;
        const char* Says;
    };
    std::string garbled = bytes;
    garbled[data + 4] = '\xff';  // the deflated stream's header: the chunks still add up
    garbled[data + 5] = '\xff';
    for (const Case& c : {Case{"cut inside its pixel data", bytes.substr(0, data + 20), "a chunk runs past the end"},
                          Case{"cut before its end chunk", bytes.substr(0, bytes.size() - 12), "it has no end chunk"},
                          Case{"garbled pixel data", garbled, "damaged PNG data"}}) {
        // The unnamed stream is destroyed at the end of this statement, which flushes the bytes
        // before Load opens the file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.Bytes;
        LogCapture log;
        EXPECT_TRUE(Texture::Load(path)->IsPlaceholder()) << c.Name;
        EXPECT_TRUE(log.Contains(c.Says))
            << c.Name << ": " << (log.Lines().empty() ? std::string("no log line") : log.Lines().front().Message);
    }
}

}  // namespace
