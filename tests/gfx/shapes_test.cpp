// Image lists: loading shape libraries, whole or damaged, and deleting and putting images.
#include "gfx/shapes.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "gfx/packed.h"
#include "gfx/surface.h"
#include "support/rig.h"

namespace slate::gfx {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::Rig;
using testing::ScreenPixel;

// The decoded form of a library: the image count, then the records back to back.
Bytes RawLibrary(int count, const std::vector<Image>& records) {
  // The count goes in low byte first: 1000 becomes E8 03 and -2 becomes FE FF. The records follow
  // exactly as given, so a test can pass in damaged ones and they reach the loader unrepaired.
  Bytes raw = {static_cast<std::uint8_t>(count & 0xFF), static_cast<std::uint8_t>((count >> 8) & 0xFF)};
  for (const Image& r : records) raw.insert(raw.end(), r.begin(), r.end());
  return raw;
}

// Walks the whole screen, so a stray pixel far from the shape under test changes the count too.
int CountColour(Rig& rig, int colour) {
  int n = 0;
  for (int y = 0; y <= kMaxY; ++y)
    for (int x = 0; x <= kMaxX; ++x) n += ScreenPixel(rig, x, y) == colour;
  return n;
}

TEST(ShapeImageSizeTest, CountsRowsOfWDiv4Plus1BytesInSixteenBits) {
  // The header words hold width minus one and height minus one, so w = 4 stands for five pixels.
  struct Case {
    unsigned w, h;
    std::uint16_t size;
  };
  // The expected size is (w / 4 + 1) * (h + 1) + 6, kept to sixteen bits. For 319 by 199 that is
  // 80 * 200 + 6 = 16006. For FFFF by FFFF the product is a multiple of 65536, so just the 6 is
  // left.
  const std::array<Case, 5> cases = {{
      {4, 1, 10},            // five pixels: rows of two bytes
      {3, 0, 7},             // four pixels: rows of one byte
      {15, 15, 16 * 4 + 6},  // a 16x16 shape
      {319, 199, 16006},     // the whole screen
      {0xFFFF, 0xFFFF, 6},   // wraps around
  }};
  for (const Case& c : cases) {
    const std::array<std::uint8_t, 4> header = {
        static_cast<std::uint8_t>(c.w & 0xFF), static_cast<std::uint8_t>(c.w >> 8),
        static_cast<std::uint8_t>(c.h & 0xFF), static_cast<std::uint8_t>(c.h >> 8)};
    EXPECT_EQ(ShapeImageSize(header), c.size) << c.w << "x" << c.h;
  }
  // MakeSolidImage takes the real width and height, not the values less one: 5 by 2 is two rows of
  // two bytes plus 6, and 4 by 1 is one row of one byte plus 6.
  EXPECT_EQ(MakeSolidImage(5, 2, 1).size(), 10u);
  EXPECT_EQ(MakeSolidImage(4, 1, 1).size(), 7u);
}

TEST(ShapeLibraryTest, LoadsImagesThatPutInCopyMode) {
  Rig rig;
  rig.course.Write("QKSHAPE.LIB", BuildShapeLibrary({MakeSolidImage(5, 2, 1), MakeSolidImage(4, 1, 14)}));
  LoadShapeLibrary(rig.rt, "QKSHAPE.LIB", 3);
  ASSERT_EQ(ShapeListCount(rig.rt, 3), 2);
  // Colour 3 goes under the shapes first, so a pixel that a put leaves alone can be told from one
  // it sets to 0.
  FillBox(rig.rt, 0, 0, 40, 40, 3);
  PutShape(rig.rt, 3, 1, 10, 10);
  PutShape(rig.rt, 3, 2, 10, 20);
  // Five by two pixels. The second image was made with colour 14, which shows as its low two bits,
  // so its four pixels are counted as colour 2 below.
  EXPECT_EQ(CountColour(rig, 1), 10);
  EXPECT_EQ(ScreenPixel(rig, 14, 11), 1);
  EXPECT_EQ(ScreenPixel(rig, 15, 10), 3);  // the padding pixels of a row are not put
  EXPECT_EQ(ScreenPixel(rig, 10, 12), 3);
  EXPECT_EQ(CountColour(rig, 2), 4);
  EXPECT_EQ(ScreenPixel(rig, 14, 20), 3);
}

TEST(ShapeLibraryTest, RunsMayCrossRecordBoundaries) {
  Rig rig;
  // Two all-zero 1x1 records make one run of zeros from the first record into the second.
  const Bytes raw = RawLibrary(3, {MakeSolidImage(1, 1, 0), MakeSolidImage(1, 1, 0), MakeSolidImage(4, 1, 2)});
  const Bytes packed = PackBytes(raw);
  // The raw form is 2 + 3 * 7 = 23 bytes. A smaller packed form shows that runs were really made,
  // without which the test would prove nothing about them.
  ASSERT_LT(packed.size(), raw.size());
  LoadShapeLibraryBytes(rig.rt, packed, 1);
  ASSERT_EQ(ShapeListCount(rig.rt, 1), 3);
  // The third record comes right after the run, so it is intact only if the run was unpacked to
  // its full length.
  PutShape(rig.rt, 1, 3, 0, 0);
  EXPECT_EQ(CountColour(rig, 2), 4);
}

TEST(ShapeLibraryTest, AnEmptyOrMissingLibraryLeavesAnEmptyList) {
  Rig rig;
  rig.course.Write("EMPTY.LIB", PackBytes(RawLibrary(0, {})));
  const Bytes one = BuildShapeLibrary({MakeSolidImage(2, 2, 3)});
  for (const char* name : {"EMPTY.LIB", "MISSING.LIB", ""}) {
    // The list is filled again before each name, so the count of 0 below must come from the load
    // that follows and not from an earlier pass.
    LoadShapeLibraryBytes(rig.rt, one, 2);
    ASSERT_EQ(ShapeListCount(rig.rt, 2), 1);
    LoadShapeLibrary(rig.rt, name, 2);
    EXPECT_EQ(ShapeListCount(rig.rt, 2), 0) << name;
    // Numbers below, at and above the first image are put on the emptied list. The screen check
    // after the loop shows that none of them drew.
    for (int n : {0, 1, 2, -1}) PutShape(rig.rt, 2, n, 0, 0);
  }
  EXPECT_EQ(CountColour(rig, 0), 320 * 200);
}

TEST(ShapeLibraryTest, DamagedLibrariesKeepTheWholeImagesOnly) {
  const Image a = MakeSolidImage(3, 3, 1);
  const Image b = MakeSolidImage(8, 2, 2);
  Image lying_size = MakeSolidImage(2, 2, 3);
  // Byte 2 is the low byte of height minus one, so 0xFF means 256 rows of one byte and a size of
  // 262, far more than the 8 bytes present.
  lying_size[2] = 0xFF;  // claims 256 rows...
  lying_size[3] = 0x00;
  Image wrapped = MakeSolidImage(1, 1, 3);  // a size of 65540 that wraps below its header
  // The width word is FFFB, giving rows of 16383 bytes, and the height word 3 gives four rows.
  // 16383 * 4 + 6 = 65538, which is 2 in sixteen bits, less than the four header bytes. A loader
  // stepping by that size would land inside the same header.
  wrapped[0] = 0xFB;
  wrapped[1] = 0xFF;
  wrapped[2] = 0x03;
  wrapped[3] = 0x00;
  Bytes cut = RawLibrary(3, {a, b, a});
  // The last record is 9 bytes long, so taking three off leaves 6 of them and the two records
  // before it whole.
  cut.resize(cut.size() - 3);
  struct Case {
    const char* what;
    Bytes raw;
    int kept;
  };
  // Loading stops at the first record that does not fit, and the images before it stay usable. The
  // count word is an upper limit: 1000 keeps the two images present, while FFFE counts as negative
  // and keeps none.
  const std::vector<Case> cases = {
      {"cut inside the third image", cut, 2},
      {"count larger than the images", RawLibrary(1000, {a, b}), 2},
      {"image larger than the data", RawLibrary(3, {a, lying_size}), 1},
      {"size wrapping below the header", RawLibrary(2, {a, wrapped}), 1},
      {"negative count", RawLibrary(-2, {a, b}), 0},
      {"cut inside a header", RawLibrary(2, {a, {0x01, 0x00}}), 1},
      {"one byte", {0x05}, 0},
      {"nothing", {}, 0},
  };
  for (const Case& c : cases) {
    Rig rig;
    LoadShapeLibraryBytes(rig.rt, PackBytes(c.raw), 3);
    EXPECT_EQ(ShapeListCount(rig.rt, 3), c.kept) << c.what;
    for (int n = 1; n <= c.kept; ++n) PutShape(rig.rt, 3, n, 0, 0);
    // Images are put on top of each other at the same place, so the corner shows the last one
    // kept: a is colour 1, b is colour 2, and an empty list leaves 0.
    EXPECT_EQ(ScreenPixel(rig, 0, 0), c.kept == 0 ? 0 : c.kept == 1 ? 1 : 2) << c.what;
  }
}

TEST(ShapeLibraryTest, ListNumbersOutsideOneToThreeDoNothing) {
  Rig rig;
  const Bytes lib = BuildShapeLibrary({MakeSolidImage(2, 2, 3)});
  // Each call in the loop gets the bad list number, so loading, counting, putting, deleting and
  // freeing must all check it for themselves.
  for (int list : {0, 4, -1}) {
    LoadShapeLibraryBytes(rig.rt, lib, list);
    EXPECT_EQ(ShapeListCount(rig.rt, list), 0);
    PutShape(rig.rt, list, 1, 0, 0);
    DeleteShape(rig.rt, list, 1);
    FreeShapeList(rig.rt, list);
  }
  EXPECT_EQ(ScreenPixel(rig, 0, 0), 0);
}

TEST(ShapeListTest, DeletingTheMiddleImageMovesTheLastUp) {
  Rig rig;
  LoadShapeLibraryBytes(
      rig.rt, BuildShapeLibrary({MakeSolidImage(1, 1, 1), MakeSolidImage(1, 1, 2), MakeSolidImage(1, 1, 3)}), 1);
  // The image that was number 3 answers to number 2 afterwards, so image numbers held from before
  // a delete may be out of date.
  DeleteShape(rig.rt, 1, 2);
  ASSERT_EQ(ShapeListCount(rig.rt, 1), 2);
  PutShape(rig.rt, 1, 1, 0, 0);
  PutShape(rig.rt, 1, 2, 1, 0);
  PutShape(rig.rt, 1, 3, 2, 0);
  EXPECT_EQ(ScreenPixel(rig, 0, 0), 1);
  EXPECT_EQ(ScreenPixel(rig, 1, 0), 3);
  EXPECT_EQ(ScreenPixel(rig, 2, 0), 0);
  // All three numbers lie outside a list of two, and the count must not drop.
  for (int n : {0, 3, -5}) DeleteShape(rig.rt, 1, n);
  EXPECT_EQ(ShapeListCount(rig.rt, 1), 2);
  FreeShapeList(rig.rt, 1);
  EXPECT_EQ(ShapeListCount(rig.rt, 1), 0);
  // Freeing a list that is already empty is allowed and leaves it empty.
  FreeShapeList(rig.rt, 1);
  EXPECT_EQ(ShapeListCount(rig.rt, 1), 0);
}

TEST(ShapeListTest, ClearingEmptiesEveryList) {
  Rig rig;
  const Bytes lib = BuildShapeLibrary({MakeSolidImage(2, 2, 3)});
  for (int list = 1; list <= 3; ++list) {
    LoadShapeLibraryBytes(rig.rt, lib, list);
    ClearShapeList(rig.rt, list);
    EXPECT_EQ(ShapeListCount(rig.rt, list), 0);
  }
}

TEST(ShapeListTest, ShapesClipAtTheScreenEdges) {
  Rig rig;
  LoadShapeLibraryBytes(rig.rt, BuildShapeLibrary({MakeSolidImage(16, 16, 3)}), 3);
  PutShape(rig.rt, 3, 1, -8, -8);
  PutShape(rig.rt, 3, 1, 312, 192);
  PutShape(rig.rt, 3, 1, 320, 0);
  // At (-8, -8) and at (312, 192) an 8 by 8 part of the shape is on the screen, 64 pixels each. At
  // x = 320 the shape is wholly outside.
  EXPECT_EQ(CountColour(rig, 3), 2 * 64);
}

TEST(BuildShapeLibraryTest, WritesEachImageAsAWholeRecord) {
  Image short_image = MakeSolidImage(8, 2, 1);
  // The full record has 10 bytes and 6 are left: the header and the first row. The builder has to
  // fill the record up to the size its header states, or the loader would look for the second
  // image in the wrong place.
  short_image.resize(short_image.size() - 4);  // rows cut short, no trailer
  Rig rig;
  LoadShapeLibraryBytes(rig.rt, BuildShapeLibrary({short_image, MakeSolidImage(1, 1, 2)}), 1);
  ASSERT_EQ(ShapeListCount(rig.rt, 1), 2);
  PutShape(rig.rt, 1, 2, 0, 0);
  EXPECT_EQ(ScreenPixel(rig, 0, 0), 2);
}

}  // namespace
}  // namespace slate::gfx
