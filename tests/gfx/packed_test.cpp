// The run-length reader, its compressor, full-screen pictures and the screen snapshot.
#include "gfx/packed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "gfx/surface.h"
#include "support/rig.h"

namespace slate::gfx {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::Rig;
using testing::ScreenPixel;

// Decodes `want` bytes from a stream, with the bytes not produced left at AAh.
Bytes Decode(const Bytes& stream, std::size_t want) {
  PackedInput state;
  state.buffer = stream;
  // AAh marks the bytes that the decoder didn't write; a zero there could pass for decoded data.
  Bytes out(want, 0xAA);
  UnpackInto(state, out);
  return out;
}

TEST(UnpackTest, DecodesRunsAndPlainBytes) {
  struct Case {
    const char* what;
    Bytes stream;
    Bytes decoded;
  };
  // D3h opens a run and is followed by a count and a value. The value is taken as it stands, so D3
  // 01 D3 yields one D3h and doesn't open a second run. A run cut short by the end of the stream
  // yields nothing, and the bytes before it still count.
  const std::vector<Case> cases = {
      {"run between plain bytes", {0x41, 0xD3, 0x05, 0x00, 0x42}, {0x41, 0, 0, 0, 0, 0, 0x42}},
      {"empty run", {0xD3, 0x00, 0x41, 0x42}, {0x42}},
      {"escape byte as data", {0xD3, 0x01, 0xD3, 0x10}, {0xD3, 0x10}},
      {"run cut after its count", {0x41, 0xD3, 0x05}, {0x41}},
      {"run cut after the escape", {0x41, 0xD3}, {0x41}},
      {"empty stream", {}, {}},
  };
  for (const Case& c : cases) {
    PackedInput state;
    state.buffer = c.stream;
    // Three bytes more than the stream can fill, so the returned count shows that decoding ended
    // with the input and not with a full destination.
    Bytes out(c.decoded.size() + 3, 0xAA);
    EXPECT_EQ(UnpackInto(state, out), c.decoded.size()) << c.what;
    out.resize(c.decoded.size());
    EXPECT_EQ(out, c.decoded) << c.what;
  }
}

// The run is five 7s. The first call takes three and the other two wait in the state, so the
// second call gives 7, 7 and then the plain 8.
TEST(UnpackTest, ARunStaysPendingAcrossCalls) {
  PackedInput state;
  state.buffer = {0xD3, 0x05, 0x07, 0x08};
  Bytes first(3), second(3);
  EXPECT_EQ(UnpackInto(state, first), 3u);
  EXPECT_EQ(UnpackInto(state, second), 3u);
  EXPECT_EQ(first, (Bytes{7, 7, 7}));
  EXPECT_EQ(second, (Bytes{7, 7, 8}));
}

// The decoder as it reads: a byte at a time, in pieces of the given sizes.
Bytes DecodeByteAtATime(const Bytes& stream, const std::vector<std::size_t>& pieces) {
  Bytes out;
  std::size_t at = 0;
  std::size_t run = 0;
  std::uint8_t value = 0;
  for (const std::size_t piece : pieces) {
    std::size_t made = 0;
    while (made < piece) {
      if (run > 0) {
        out.push_back(value);
        --run;
        ++made;
        continue;
      }
      if (at >= stream.size()) break;
      const std::uint8_t b = stream[at++];
      if (b != kRunEscape) {
        out.push_back(b);
        ++made;
        continue;
      }
      if (stream.size() - at < 2) {
        at = stream.size();
        break;
      }
      run = stream[at++];
      value = stream[at++];
    }
  }
  return out;
}

// Plain bytes are copied a stretch at a time up to the next escape: random streams of plain
// bytes, runs (empty ones among them) and a cut run at the end, decoded in random pieces, give
// the bytes of a decoder that takes one at a time.
TEST(UnpackTest, StretchesOfPlainBytesDecodeAsByteByByte) {
  std::mt19937 random(41);
  for (int round = 0; round < 300; ++round) {
    Bytes stream;
    const int parts = static_cast<int>(random() % 12);
    for (int i = 0; i < parts; ++i) {
      if (random() % 3 == 0) {
        stream.insert(stream.end(), {kRunEscape, static_cast<std::uint8_t>(random() % 9), static_cast<std::uint8_t>(random())});
      } else {
        for (int n = static_cast<int>(random() % 20); n > 0; --n) {
          const auto b = static_cast<std::uint8_t>(random());
          if (b != kRunEscape) stream.push_back(b);
        }
      }
    }
    if (random() % 4 == 0) stream.push_back(kRunEscape);
    if (random() % 4 == 0) stream.push_back(3);
    std::vector<std::size_t> pieces;
    for (int n = static_cast<int>(1 + random() % 5); n > 0; --n) pieces.push_back(random() % 40);
    PackedInput state;
    state.buffer = stream;
    Bytes out;
    for (const std::size_t piece : pieces) {
      Bytes part(piece, 0xAA);
      part.resize(UnpackInto(state, part));
      out.insert(out.end(), part.begin(), part.end());
    }
    ASSERT_EQ(out, DecodeByteAtATime(stream, pieces)) << "round " << round;
  }
}

TEST(UnpackTest, TheEndOfInputLeavesTheRestOfTheDestination) {
  EXPECT_EQ(Decode({1, 2}, 4), (Bytes{1, 2, 0xAA, 0xAA}));
}

TEST(UnpackTest, ReaderThroughRuntimeResetsThePendingRunOnOpen) {
  Rig rig;
  const Bytes stream = {0xD3, 0x09, 0x07};
  OpenPackedBytes(rig.rt, stream);
  Bytes two(2);
  // Two of the nine 7s are taken and seven are left pending. If opening the next stream kept them,
  // the read below would return two 7s and not the single 01h.
  UnpackBytes(rig.rt, two);
  OpenPackedBytes(rig.rt, Bytes{0x01});
  Bytes one(2, 0xAA);
  EXPECT_EQ(UnpackBytes(rig.rt, one), 1u);
  EXPECT_EQ(one, (Bytes{0x01, 0xAA}));
  ClosePacked(rig.rt);
  // After closing, a read yields no bytes and reports 0.
  EXPECT_EQ(UnpackBytes(rig.rt, one), 0u);
}

TEST(PackBytesTest, RoundTripsAndNeverWritesTheEscapeAsData) {
  // A count is one byte, so 255 is the longest single run and 256 equal bytes need more than one
  // packet.
  std::vector<Bytes> inputs = {{}, {0xD3}, {0xD3, 0xD3, 1, 2, 2, 2}, Bytes(255, 9), Bytes(256, 9),
                               Bytes(1000, 0xD3)};
  Bytes mixed;
  // Every thirteenth byte is D3h, because 7 and 13 share no factor. The others repeat up to five
  // times, which mixes short runs with escapes.
  for (int i = 0; i < 3000; ++i) mixed.push_back(static_cast<std::uint8_t>((i * 7) % 13 == 0 ? 0xD3 : i / 5));
  inputs.push_back(mixed);
  for (const Bytes& raw : inputs) {
    const Bytes packed = PackBytes(raw);
    EXPECT_EQ(Decode(packed, raw.size()), raw) << "size " << raw.size();
    // Walking the stream: every D3h must open a run.
    for (std::size_t i = 0; i < packed.size(); ++i) {
      if (packed[i] == kRunEscape) {
        // The count and the value must both lie inside the stream. The subtraction can't wrap,
        // since the loop body runs only for a stream that isn't empty.
        ASSERT_LE(i + 2, packed.size() - 1);
        EXPECT_NE(packed[i + 1], 0);
        // Together with the loop's own step this passes the count and the value, so a D3h in
        // either place isn't mistaken for a new escape.
        i += 2;
      }
    }
  }
  EXPECT_EQ(PackBytes(Bytes{0xD3}), (Bytes{0xD3, 0x01, 0xD3}));
  // 16382 zeros are 64 runs of 255 and one of 62. At three bytes each, 65 runs take 195 bytes.
  EXPECT_LT(PackBytes(Bytes(16382, 0)).size(), 200u);
}

// 64 runs of 255 zeros and one of 62 make exactly a screen's worth.
Bytes ZeroScreenStream() {
  Bytes s;
  for (int i = 0; i < 64; ++i) s.insert(s.end(), {0xD3, 0xFF, 0x00});
  // 3Eh is 62, and 64 * 255 + 62 = 16382.
  s.insert(s.end(), {0xD3, 0x3E, 0x00});
  return s;
}

// Writes display memory directly, including the bytes after a picture's end, so a test can tell
// untouched bytes from decoded ones.
void FillVram(Rig& rig, std::uint8_t value) {
  auto v = rig.plat.DisplayMemory();
  std::fill(v.begin(), v.end(), value);
}

TEST(ScreenImageTest, AScreenOfZeroRunsClearsTheScreen) {
  Rig rig;
  FillVram(rig, 0xFF);
  rig.course.Write("BLANK.SCR", ZeroScreenStream());
  ShowScreenImage(rig.rt, "BLANK.SCR");
  auto v = rig.plat.DisplayMemory();
  EXPECT_TRUE(std::all_of(v.begin(), v.begin() + 16382, [](std::uint8_t b) { return b == 0; }));
  // A picture fills 16382 bytes, two fewer than display memory holds, so the last two keep the
  // fill value.
  EXPECT_EQ(v[16382], 0xFF);
  EXPECT_EQ(v[16383], 0xFF);
  EXPECT_EQ(rig.TraceLines(), (std::vector<std::string>{"picture BLANK.SCR"}));
}

TEST(ScreenImageTest, DecodingStopsAtTheScreensLastByteEvenInsideARun) {
  Rig rig;
  FillVram(rig, 0xFF);
  Bytes s = ZeroScreenStream();
  // The count is the second to last byte of the stream, just before the value.
  s[s.size() - 2] = 0x50;                    // the last run now crosses the end by 18 bytes
  s.insert(s.end(), {0x11, 0x22, 0x33, 0x44});  // and more follows
  rig.course.Write("LONG.SCR", s);
  ShowScreenImage(rig.rt, "LONG.SCR");
  auto v = rig.plat.DisplayMemory();
  EXPECT_EQ(v[16381], 0x00);
  EXPECT_EQ(v[16382], 0xFF);
  EXPECT_EQ(v[16383], 0xFF);
}

TEST(ScreenImageTest, AShortPictureLeavesTheRestOfTheScreen) {
  Rig rig;
  FillVram(rig, 0x55);
  // 50h is 80 bytes of four pixels each, which makes the 320 pixels of row 0. The fill of 55h is
  // colour 1 in each pixel, so rows 1 and 2 must still read 1.
  rig.course.Write("TOP.SCR", Bytes{0xD3, 0x50, 0xFF});  // one row of colour 3
  ShowScreenImage(rig.rt, "TOP.SCR");
  EXPECT_EQ(ScreenPixel(rig, 319, 0), 3);
  EXPECT_EQ(ScreenPixel(rig, 0, 1), 1);
  EXPECT_EQ(ScreenPixel(rig, 0, 2), 1);
}

TEST(ScreenImageTest, AFileOf64KbOrMoreIsReadInFull) {
  Rig rig;
  Bytes s;
  // 22,000 empty runs (66,000 bytes) before the picture: a size cut to 16 bits would lose it.
  for (int i = 0; i < 22000; ++i) s.insert(s.end(), {0xD3, 0x00, 0x00});
  // 14h is 20 bytes, or 80 pixels, so colour 3 ends at x 79.
  s.insert(s.end(), {0xD3, 0x14, 0xFF});
  rig.course.Write("BIG.SCR", s);
  ShowScreenImage(rig.rt, "BIG.SCR");
  EXPECT_EQ(ScreenPixel(rig, 79, 0), 3);
  EXPECT_EQ(ScreenPixel(rig, 80, 0), 0);
}

TEST(ScreenImageTest, AMissingFileOrEmptyNameRingsTheBellAndKeepsTheScreen) {
  // PIC.SCR exists, so the last two names would find it if an extension were added or a directory
  // part dropped. Neither may happen.
  for (const char* name : {"", "NOPE.SCR", "PIC", "../PIC.SCR"}) {
    Rig rig;
    rig.course.Write("PIC.SCR", Bytes{0xD3, 0xFF, 0xFF});
    // 1Bh holds the four colours 0, 1, 2 and 3 in one byte, so clearing or filling with one colour
    // would show.
    FillVram(rig, 0x1B);
    ::testing::internal::CaptureStdout();
    ShowScreenImage(rig.rt, name);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\a") << name;
    EXPECT_EQ(rig.TraceLines(), (std::vector<std::string>{"bell"})) << name;
    auto v = rig.plat.DisplayMemory();
    EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](std::uint8_t b) { return b == 0x1B; })) << name;
  }
}

TEST(ScreenImageTest, NamesAreMatchedWithoutRegardToCase) {
  Rig rig;
  // C0h sets just the two bits of the leftmost pixel, giving colour 3 at (0, 0).
  rig.course.Write("Pic.scr", Bytes{0xD3, 0x01, 0xC0});
  ShowScreenImage(rig.rt, "PIC.SCR");
  EXPECT_EQ(ScreenPixel(rig, 0, 0), 3);
  EXPECT_EQ(rig.TraceLines("picture").size(), 1u);
}

TEST(SnapshotTest, RestoreScreenPutsBackExactlyTheCapturedPixelsOnce) {
  Rig rig;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) PutPixel(rig.rt, x, y, (x * 3 + y) % 4);
  auto v = rig.plat.DisplayMemory();
  const Bytes picture(v.begin(), v.end());
  SaveScreen(rig.rt);
  ClearDevice(rig.rt);
  RestoreScreen(rig.rt);
  // ASSERT ends the test at the first wrong pixel, where EXPECT could report up to 64,000.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(ScreenPixel(rig, x, y), (x * 3 + y) % 4) << x << "," << y;
  ClearDevice(rig.rt);
  RestoreScreen(rig.rt);  // the snapshot was released
  // The picture had colour 3 at (1, 0) and colour 2 at (3, 1), so a 0 in both places shows that
  // the second restore drew nothing.
  EXPECT_EQ(ScreenPixel(rig, 1, 0), 0);
  EXPECT_EQ(ScreenPixel(rig, 3, 1), 0);
}

// The snapshot is taken and put back as whole blocks of display memory: every byte of the
// screen's rows comes back, and the bytes after each block of rows, which are no pixel's, stay as
// they are, as they did when the screen came back a pixel at a time.
TEST(SnapshotTest, RestoreScreenPutsBackTheRowsBytesAndLeavesTheBytesAfterThem) {
  Rig rig;
  auto v = rig.plat.DisplayMemory();
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<std::uint8_t>(i * 7);
  SaveScreen(rig.rt);
  std::fill(v.begin(), v.end(), std::uint8_t{0x5A});
  RestoreScreen(rig.rt);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const bool row_byte = i % platform::kOddRowsOffset < 100 * platform::kDisplayRowBytes;
    ASSERT_EQ(v[i], row_byte ? static_cast<std::uint8_t>(i * 7) : std::uint8_t{0x5A}) << "byte " << i;
  }
}

TEST(SnapshotTest, ASecondSaveReplacesTheFirst) {
  Rig rig;
  FillBox(rig.rt, 0, 0, 319, 199, 1);
  SaveScreen(rig.rt);
  // A different colour before the second save tells the two snapshots apart: if the first were
  // kept, the restore would bring back colour 1.
  FillBox(rig.rt, 0, 0, 319, 199, 2);
  SaveScreen(rig.rt);
  ClearDevice(rig.rt);
  RestoreScreen(rig.rt);
  EXPECT_EQ(ScreenPixel(rig, 160, 100), 2);
}

}  // namespace
}  // namespace slate::gfx
