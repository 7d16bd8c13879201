// The run-length reader behind pictures and shape libraries, full-screen pictures and the
// whole-screen snapshot.
#include "gfx/packed.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/runtime.h"
#include "gfx/surface.h"

namespace slate::gfx {

const std::array<std::string_view, 8> ScreenNameTable = {
    "", "QKOPEN", "QKCREDIT", "QKCLOSE", "QKCLOSE1", "ZRMOUSE3", "ZRMOUSE4", "QKMAIN"};

namespace {

// File names longer than this are cut, as the reader always did.
constexpr std::size_t kMaxNameChars = 80;

// Runs shorter than this cost no more as plain bytes.
constexpr std::size_t kShortestRun = 4;
constexpr std::size_t kLongestRun = 255;

void ResetDecoder(PackedInput& state) {
  state.position = 0;
  state.run_count = 0;
  state.run_value = 0;
  state.cut_run = false;
}

void SoundBell(Runtime& rt) {
  std::fputc(7, stdout);
  std::fflush(stdout);
  rt.trace.Line("bell");
}

}  // namespace

// Plain bytes up to the next escape byte are copied at once, as many as fit.
std::size_t UnpackInto(PackedInput& state, std::span<std::uint8_t> dest) {
  const std::vector<std::uint8_t>& in = state.buffer;
  std::size_t out = 0;
  while (out < dest.size()) {
    if (state.run_count != 0) {
      const std::size_t k = std::min<std::size_t>(state.run_count, dest.size() - out);
      std::fill_n(dest.begin() + static_cast<std::ptrdiff_t>(out), k,
                  static_cast<std::uint8_t>(state.run_value & 0xFF));
      state.run_count = static_cast<std::uint16_t>(state.run_count - k);
      out += k;
      continue;
    }
    if (state.position >= in.size()) break;
    const std::uint8_t* from = in.data() + state.position;
    const std::size_t reach = std::min(in.size() - state.position, dest.size() - out);
    const std::size_t plain = static_cast<std::size_t>(std::find(from, from + reach, kRunEscape) - from);
    std::copy_n(from, plain, dest.begin() + static_cast<std::ptrdiff_t>(out));
    out += plain;
    state.position += plain;
    if (plain == reach) continue;
    ++state.position;  // the escape byte
    // A run cut off by the end of the file produces nothing.
    if (in.size() - state.position < 2) {
      state.position = in.size();
      state.cut_run = true;
      break;
    }
    state.run_count = in[state.position++];
    state.run_value = in[state.position++];
  }
  return out;
}

std::vector<std::uint8_t> PackBytes(std::span<const std::uint8_t> raw) {
  std::vector<std::uint8_t> out;
  out.reserve(raw.size() / 2 + 16);
  std::size_t i = 0;
  while (i < raw.size()) {
    const std::uint8_t b = raw[i];
    std::size_t j = i + 1;
    while (j < raw.size() && raw[j] == b && j - i < kLongestRun) ++j;
    const std::size_t length = j - i;
    // The escape byte has no plain form, so it is always written as a run.
    if (b == kRunEscape || length >= kShortestRun) {
      out.push_back(kRunEscape);
      out.push_back(static_cast<std::uint8_t>(length));
      out.push_back(b);
    } else {
      out.insert(out.end(), length, b);
    }
    i = j;
  }
  return out;
}

std::string ScreenFile(FixedScreen screen) {
  return std::string(ScreenNameTable[static_cast<std::size_t>(screen)]) + ".SCR";
}

std::optional<std::vector<std::uint8_t>> ReadPackedFile(const Runtime& rt, std::string_view name) {
  return rt.dir.Read(name.substr(0, std::min(name.size(), kMaxNameChars)));
}

// Reads the whole file, whatever its size; an unreadable file leaves the reader empty.
void OpenPacked(Runtime& rt, std::string_view name) {
  PackedInput& state = rt.gfx.packed;
  auto bytes = ReadPackedFile(rt, name);
  ResetDecoder(state);
  if (!bytes) {
    state.buffer.clear();
    state.buffer.shrink_to_fit();
    state.io_status = 2;  // file not found
    state.open = false;
    return;
  }
  state.buffer = std::move(*bytes);
  state.io_status = 0;
  state.open = true;
}

void OpenPackedBytes(Runtime& rt, std::span<const std::uint8_t> bytes) {
  PackedInput& state = rt.gfx.packed;
  state.buffer.assign(bytes.begin(), bytes.end());
  ResetDecoder(state);
  state.io_status = 0;
  state.open = true;
}

std::size_t UnpackBytes(Runtime& rt, std::span<std::uint8_t> dest) { return UnpackInto(rt.gfx.packed, dest); }

void ClosePacked(Runtime& rt) {
  PackedInput& state = rt.gfx.packed;
  state.buffer.clear();
  state.buffer.shrink_to_fit();
  ResetDecoder(state);
  state.open = false;
}

// The picture replaces display memory as decoded; a short file leaves the rest as it was.
void ShowScreenImage(Runtime& rt, std::string_view name) {
  name = name.substr(0, std::min(name.size(), kMaxNameChars));
  if (name.empty()) {
    SoundBell(rt);
    return;
  }
  OpenPacked(rt, name);
  if (rt.gfx.packed.io_status != 0) {
    SoundBell(rt);
    return;
  }
  UnpackBytes(rt, rt.plat.DisplayMemory().first(kScreenImageBytes));
  ClosePacked(rt);
  rt.trace.Line("picture", {name});
}

// The whole display memory at once: the screen's rows lie in it as they are drawn, so a block
// copy keeps every pixel.
void SaveScreen(Runtime& rt) {
  const auto vram = rt.plat.DisplayMemory();
  rt.gfx.snapshot.emplace();
  std::copy(vram.begin(), vram.end(), rt.gfx.snapshot->begin());
}

// Puts back the bytes of the screen's rows, the even rows' block and the odd rows' block; the
// bytes after each block are no pixel's and stay as they are.
void RestoreScreen(Runtime& rt) {
  if (!rt.gfx.snapshot) return;
  const auto vram = rt.plat.DisplayMemory();
  constexpr std::size_t kBlockBytes = platform::kDisplayRowBytes * ((platform::kScreenHeight + 1) / 2);
  for (const std::size_t start : {std::size_t{0}, platform::kOddRowsOffset}) {
    std::copy_n(rt.gfx.snapshot->begin() + static_cast<std::ptrdiff_t>(start), kBlockBytes,
                vram.begin() + static_cast<std::ptrdiff_t>(start));
  }
  rt.gfx.snapshot.reset();
}

}  // namespace slate::gfx
