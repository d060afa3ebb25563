// Models and images written to hurt: JSON nesting deep enough to overflow a recursive reader,
// URIs that lead out of the assets folder or into a FIFO, many buffers on one file, index counts
// and primitive counts far beyond any model, another format behind an image's name and headers
// asking for gigapixels. Each is refused with its reason, in play and by the content check, or (a
// large but honest model) read in time proportional to its size.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string_view>

#include "../scene/SceneFixture.h"
#include "HostileMedia.h"
#include "platform/core/Log.h"
#include "platform/render/ImageCheck.h"
#include "platform/render/Model.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/ContentChecks.h"
#include "support/BrowserBuild.h"

using namespace Engine;

namespace {

namespace fs = std::filesystem;

// Reads one asset in two ways: ModelError loads it as the game would, and Validate runs the
// content check on the same file. Both take the asset's path relative to the fixture's folder, as
// the HostileMedia makers return it.
class HostileMediaFixture : public SceneTest::SceneFixture {
protected:
    // The model's read error after loading the asset file (empty when it read).
    std::string ModelError(const std::string& asset) {
        LogCapture quiet;
        auto* model = dynamic_cast<Model*>(loader.LoadAsset(asset));
        // A load that gives no asset, or one of another type, leaves a null pointer here. It
        // returns text rather than an empty string, so a test expecting a clean read cannot pass
        // on it.
        if (!model) return "no model asset: " + ProblemText();
        return model->Failed() ? model->ReadError() : std::string();
    }
    int Validate(const std::string& asset) {
        // Emptied first because a test may validate several assets in turn: a reason left by the
        // one before would satisfy the next search. What the last check wrote stays in out for the
        // caller to look through.
        out.str("");
        return CheckContentFiles({(folder.Path() / asset).string()}, folder.Path().string(), false, out, types);
    }
    std::ostringstream out;
};

// Make writes the case's files under the root and returns the asset's relative path. Reason is a
// part of the message, looked for in both the read error and the content check's output.
struct HostileFileCase {
    const char* Name;
    // A function and not a ready path: the cases are built when the tests are registered, before a
    // fixture has made its folder.
    std::function<std::string(const fs::path& root)> Make;
    const char* Reason;
};
// Found by GoogleTest through the argument's namespace, so a failing case prints its name and not
// the struct's raw bytes.
void PrintTo(const HostileFileCase& c, std::ostream* os) { *os << c.Name; }

class HostileModelFile : public HostileMediaFixture, public ::testing::WithParamInterface<HostileFileCase> {};

TEST_P(HostileModelFile, IsRefusedWithItsReasonInPlayAndByTheContentCheck) {
    const HostileFileCase& c = GetParam();
    // The skip must come before Make, which would create the FIFO. It goes by the case's name, so
    // renaming that case in the list below means changing it here too.
    if (std::string_view(c.Name) == "BufferIsAFifo") ARCADE_SKIP_IN_BROWSER_BUILD("its file system makes no FIFOs");
    const std::string asset = c.Make(folder.Path());
    const std::string error = ModelError(asset);
    EXPECT_NE(error.find(c.Reason), std::string::npos) << "read error: " << error;
    // One problem is expected, neither more nor fewer: a refused model must not be reported twice.
    EXPECT_EQ(Validate(asset), 1) << out.str();
    EXPECT_NE(out.str().find(c.Reason), std::string::npos) << out.str();
}

// The last case asks for 25 x 600000 = 15,000,000 indices, over the limit of 12,582,912 although
// no single primitive reaches it, so the limit has to hold for the sum. The closing lambda turns
// each Name into a test name, which GoogleTest requires to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileModelFile,
    ::testing::Values(
        HostileFileCase{"DeepExtras", [](const fs::path& r) { return HostileMedia::DeepExtras(r, 20000, false); },
                        HostileMedia::DeepReason},
        HostileFileCase{"DeepExtrasInAGlb", [](const fs::path& r) { return HostileMedia::DeepExtras(r, 20000, true); },
                        HostileMedia::DeepReason},
        HostileFileCase{"BufferLinkedOutside", [](const fs::path& r) { return HostileMedia::LinkOut(r, false); },
                        HostileMedia::LinkReason},
        HostileFileCase{"ImageLinkedOutside", [](const fs::path& r) { return HostileMedia::LinkOut(r, true); },
                        HostileMedia::LinkReason},
        HostileFileCase{"BufferIsAFifo", [](const fs::path& r) { return HostileMedia::FifoBuffer(r); },
                        HostileMedia::FifoReason},
        HostileFileCase{"ManyBuffersOnOneFile",
                        [](const fs::path& r) { return HostileMedia::ManyBuffersOnOneFile(r, 2000, 64 * 1024, false); },
                        HostileMedia::ManyBuffersReason},
        HostileFileCase{"ManyBuffersOnTheGlbChunk",
                        [](const fs::path& r) { return HostileMedia::ManyBuffersOnOneFile(r, 2000, 64 * 1024, true); },
                        HostileMedia::ManyBuffersReason},
        HostileFileCase{"OneIndexListNamedByManyPrimitives",
                        [](const fs::path& r) { return HostileMedia::HugeIndexCount(r, 25, 600000); },
                        "more than 12582912 indices"}),
    [](const ::testing::TestParamInfo<HostileFileCase>& param) { return std::string(param.param.Name); });

TEST_F(HostileMediaFixture, AModelOfManyPrimitivesReadsWithEachTrianglesOwnNormals) {
    // Normals were made again for the whole mesh after every primitive: 20,000 primitives took
    // minutes. Now each primitive's normals come from its own triangles.
    const int primitives = 20000;
    const std::string asset = HostileMedia::ManyPrimitives(folder.Path(), primitives);
    // Gives the reason if the model does not read; the load after it fetches the model itself for
    // a closer look.
    ASSERT_EQ(ModelError(asset), "");
    auto* model = dynamic_cast<Model*>(loader.LoadAsset(asset));
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->Meshes().size(), 1u);
    const Mesh& mesh = *model->Meshes()[0];
    // One triangle per primitive, all gathered in the single mesh checked above.
    ASSERT_EQ(mesh.TriangleCount(), static_cast<size_t>(primitives));
    ASSERT_EQ(mesh.Normals.size(), mesh.Vertices.size());
    // The triangle lies in the y = 0 plane, wound (after the axis change) to face down or up: every
    // vertex's normal is that face's, not a sum over other primitives.
    const Vector3 first = mesh.Normals[0];
    // Only the size of y is checked, since either facing is allowed; the loop below then holds
    // every vertex to the sign of the first.
    EXPECT_NEAR(std::fabs(first.y), 1.0f, 1e-5f);
    // ASSERT stops at the first wrong normal, where EXPECT could print a failure for each of many
    // thousands of vertices.
    for (const Vector3& n : mesh.Normals) ASSERT_NEAR(n.y, first.y, 1e-5f);
}

// The counterpart to the linked and FIFO cases: a resolver that refused every neighbouring file
// would pass those and fail here.
TEST_F(HostileMediaFixture, ModelFilesNextToTheModelStillReadThroughTheContentFolder) {
    // The honest road of the resolver: a buffer beside the model, named by a plain relative URI.
    HostileMedia::Write(folder.Path() / "models/tri.bin", HostileMedia::TriangleBytes());
    HostileMedia::Write(folder.Path() / "models/Tri.gltf",
                        HostileMedia::Document(HostileMedia::OneTriangle, R"({"uri": "tri.bin", "byteLength": 44})",
                                               HostileMedia::TriangleViews));
    const std::string asset = HostileMedia::ModelAsset(folder.Path(), "Tri.gltf");
    EXPECT_EQ(ModelError(asset), "");
    EXPECT_EQ(Validate(asset), 0) << out.str();
}

// ---- images ----

struct ImageBytesCase {
    const char* Name;
    // A std::string because PNG bytes contain zeros: a width of 3 is stored as 00 00 00 03, and a
    // plain C string would end at the first of them.
    std::string Bytes;
    // The name is part of what is judged: the same PNG bytes pass as a.png and are refused as
    // a.jpg.
    const char* FileName;
    const char* Reason;  // empty: accepted
};
void PrintTo(const ImageBytesCase& c, std::ostream* os) { *os << c.Name; }

class ImageBytes : public ::testing::TestWithParam<ImageBytesCase> {};

// Needs no files and no decoder, as CheckImageBytes works on the bytes and the name alone and
// hands back the header or a reason.
TEST_P(ImageBytes, AreCheckedBeforeAnyDecoderSeesThem) {
    const ImageBytesCase& c = GetParam();
    ImageHeader header;
    std::string reason;
    const bool ok = CheckImageBytes(c.Bytes, c.FileName, header, reason);
    // Every accepted case is a 3 by 2 picture, so the size is fixed here. An accepted case of
    // another size would need its own expected width and height.
    if (std::string(c.Reason).empty()) {
        EXPECT_TRUE(ok) << reason;
        EXPECT_EQ(header.Width, 3u);
        EXPECT_EQ(header.Height, 2u);
    } else {
        EXPECT_FALSE(ok);
        EXPECT_NE(reason.find(c.Reason), std::string::npos) << reason;
    }
}

// Changes one byte of its own copy. The position must lie inside the string, as it is not checked.
std::string WithByte(std::string s, size_t at, char value) {
    s[at] = value;
    return s;
}

// The offsets follow the PNG layout: 8 signature bytes, then the header chunk with its length at
// 8, type at 12, width at 16, height at 20 and bit depth at 24, ending with its checksum at 33. So
// substr(0, 33) keeps exactly the signature and header, and substr(0, 20) stops before the height.
// The 9000 by 1 strip has few pixels, so it is its side that is refused, not its area.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageBytes,
    ::testing::Values(
        ImageBytesCase{"APng", HostileMedia::PngHeaderBytes(3, 2), "a.png", ""},
        ImageBytesCase{"UpperCaseExtension", HostileMedia::PngHeaderBytes(3, 2), "A.PNG", ""},
        ImageBytesCase{"AJpegNamedPng", HostileMedia::JpegBytes(), "photo.png", HostileMedia::JpegReason},
        ImageBytesCase{"AGifNamedPng", "GIF89a\x01\x00\x01\x00", "anim.png", "is a GIF file"},
        ImageBytesCase{"TextNamedPng", "{\"not\": \"an image\"}", "note.png", "is a text file"},
        ImageBytesCase{"Empty", "", "empty.png", "is empty"},
        ImageBytesCase{"APngNamedJpg", HostileMedia::PngHeaderBytes(3, 2), "a.jpg", "images must be PNG files"},
        ImageBytesCase{"CutInsideTheHeader", HostileMedia::PngHeaderBytes(3, 2).substr(0, 20), "cut.png",
                       "cut short inside its header"},
        ImageBytesCase{"ADecompressionBomb", HostileMedia::PngHeaderBytes(100000, 100000), "bomb.png",
                       HostileMedia::SizeReason},
        ImageBytesCase{"ALongSide", HostileMedia::PngHeaderBytes(9000, 1), "strip.png", HostileMedia::SizeReason},
        ImageBytesCase{"TheLargestWidthAHeaderCanHold", HostileMedia::PngHeaderBytes(0xffffffffu, 0xffffffffu),
                       "huge.png", HostileMedia::SizeReason},
        ImageBytesCase{"NoPixels", HostileMedia::PngHeaderBytes(0, 5), "none.png", "no pixels"},
        ImageBytesCase{"AnImpossibleBitDepth", WithByte(HostileMedia::PngHeaderBytes(3, 2), 24, 7), "depth.png",
                       "no valid pixel format"},
        // A file of a few hundred bytes whose pixel chunk claims 2 GiB (the decoder set it aside).
        ImageBytesCase{"AChunkLongerThanTheFile",
                       HostileMedia::PngHeaderBytes(3, 2).substr(0, 33) + std::string("\x7e\xff\xff\xffIDAT", 8) +
                           std::string(64, 'x'),
                       "long.png", "a chunk runs past the end of the file"},
        ImageBytesCase{"NoEndChunk", HostileMedia::PngHeaderBytes(3, 2).substr(0, 33), "noend.png",
                       "it has no end chunk"},
        ImageBytesCase{"AnotherChunkFirst", WithByte(HostileMedia::PngHeaderBytes(3, 2), 12, 'X'), "chunk.png",
                       "does not start with its header chunk"}),
    [](const ::testing::TestParamInfo<ImageBytesCase>& param) { return std::string(param.param.Name); });

TEST_F(HostileMediaFixture, ARefusedImageIsReportedByTheContentCheckAndNeverDecoded) {
    int decoded = 0;
    Texture::SetDecoder([&](const std::string&, DecodedImage& image, std::string&) {
        ++decoded;
        image.Width = 3;
        image.Height = 2;
        image.Rgba.assign(3 * 2 * 4, 255);
        return true;
    });
    // Takes the decoder out even when an ASSERT leaves the test early. It is declared after
    // decoded and so destroyed before it, which keeps the installed lambda from outliving the
    // counter it refers to.
    struct Uninstall {
        ~Uninstall() { Texture::SetDecoder({}); }
    } uninstall;
    // Both files are written while this list is built, before the first pass of the loop.
    for (const auto& [asset, reason] :
         {std::pair{HostileMedia::JpegNamedPng(folder.Path()), HostileMedia::JpegReason},
          std::pair{HostileMedia::PngBomb(folder.Path(), 50000, 50000), HostileMedia::SizeReason}}) {
        EXPECT_EQ(Validate(asset), 1) << out.str();
        EXPECT_NE(out.str().find(reason), std::string::npos) << out.str();
        // Opened after the content check, so the reason found in it comes from loading the sprite.
        LogCapture log;
        auto* sprite = dynamic_cast<Sprite*>(loader.LoadAsset(asset));
        ASSERT_NE(sprite, nullptr) << ProblemText();
        // A refused picture does not fail the sprite: the asset loads and shows the placeholder
        // texture instead.
        EXPECT_TRUE(sprite->GetTexture()->IsPlaceholder());
        EXPECT_TRUE(log.Contains(reason));
    }
    EXPECT_EQ(decoded, 0) << "no decoder saw a refused file";

    // An honest file reaches the decoder once, and its pixels become the texture's.
    HostileMedia::Write(folder.Path() / "sprites/ok.png", HostileMedia::PngHeaderBytes(3, 2));
    const std::string asset = HostileMedia::SpriteAsset(folder.Path(), "ok.png");
    EXPECT_EQ(Validate(asset), 0) << out.str();
    auto* sprite = dynamic_cast<Sprite*>(loader.LoadAsset(asset));
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->GetTexture()->IsPlaceholder());
    EXPECT_EQ(sprite->GetTexture()->Width(), 3);
    // The content check above ran on this file as well, so a count of one also shows that checking
    // does not decode.
    EXPECT_EQ(decoded, 1);
}

// The decoder's picture agrees with itself, 4000 x 1 pixels at 4 bytes each, so only comparing it
// with the header's 3 by 2 can refuse it.
TEST_F(HostileMediaFixture, ADecoderGivingAnotherSizeThanTheHeaderIsRefused) {
    Texture::SetDecoder([](const std::string&, DecodedImage& image, std::string&) {
        image.Width = 4000;  // not what the header says: never trusted
        image.Height = 1;
        image.Rgba.assign(4000 * 4, 0);
        return true;
    });
    // The decoder is shared by all textures, so it must not stay installed for later tests,
    // however this one ends.
    struct Uninstall {
        ~Uninstall() { Texture::SetDecoder({}); }
    } uninstall;
    HostileMedia::Write(folder.Path() / "small.png", HostileMedia::PngHeaderBytes(3, 2));
    LogCapture log;
    EXPECT_TRUE(Texture::Load((folder.Path() / "small.png").string())->IsPlaceholder());
    EXPECT_TRUE(log.Contains("another size than the file's header gives"));
}

}  // namespace
