// The page's picture reader: a few KB of WebAssembly with which the page shows a course's
// opening picture before the player has arrived, read by the player's own decoder and turned
// into the canvas's pixels as the player's first frame shows them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include <emscripten/emscripten.h>

#include "gfx/packed.h"
#include "platform/web/frame.h"

namespace {

// Far more than a full-screen picture's file holds: its 16,382 bytes, however they are packed.
constexpr std::size_t kMaxPictureBytes = 65536;
// The screen's background at start-up, before any PAL line: black.
constexpr int kStartBackground = 0;

// This program's whole state, between the page's calls: the file's bytes as the page put them,
// and the picture as the canvas shows it.
struct Reader {
  std::array<std::uint8_t, kMaxPictureBytes> input{};
  std::array<std::uint8_t, slate::platform::kDisplayBytes> vram{};
  slate::platform::web::Frame frame;
};

Reader& TheReader() {
  static Reader reader;
  return reader;
}

}  // namespace

extern "C" {

// Where the page writes the picture file's bytes, at most slate_picture_capacity() of them.
EMSCRIPTEN_KEEPALIVE std::uint8_t* slate_picture_input() { return TheReader().input.data(); }

// How many bytes of a picture file the input holds.
EMSCRIPTEN_KEEPALIVE std::size_t slate_picture_capacity() { return kMaxPictureBytes; }

// The file name of the opening picture, which the player shows first of every course whose
// lessons are named (NUL-terminated).
EMSCRIPTEN_KEEPALIVE const char* slate_picture_opening_name() {
  static const std::string name = slate::gfx::ScreenFile(slate::gfx::FixedScreen::kOpening);
  return name.c_str();
}

// How many bytes the picture slate_picture_decode gives is.
EMSCRIPTEN_KEEPALIVE std::size_t slate_picture_rgba_bytes() { return slate::platform::web::kRgbaBytes; }

// The first `bytes` of the input as the screen shows the picture at start-up, where the screen
// was cleared just before: 320x200 RGBA pixels, row by row (a short file leaves the rest black).
EMSCRIPTEN_KEEPALIVE const std::uint8_t* slate_picture_decode(std::size_t bytes) {
  Reader& r = TheReader();
  r.vram.fill(0);
  slate::gfx::PackedInput packed;
  packed.buffer.assign(r.input.begin(), r.input.begin() + static_cast<std::ptrdiff_t>(bytes < kMaxPictureBytes ? bytes : kMaxPictureBytes));
  slate::gfx::UnpackInto(packed, std::span(r.vram).first(slate::gfx::kScreenImageBytes));
  r.frame.Draw(r.vram, kStartBackground, slate::platform::ChangedLines{0, slate::platform::kScreenHeight - 1, true});
  return r.frame.Rgba().data();
}

}  // extern "C"
