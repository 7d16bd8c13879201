// Shape libraries read with the player's reader; images drawn and captured on its surface.
#include "common/library_file.h"

#include <algorithm>
#include <array>

#include "common/tool_player.h"
#include "gfx/packed.h"
#include "gfx/shapes.h"
#include "gfx/surface.h"
#include "lang/words.h"
#include "platform/files/png.h"

namespace slate::tools {

using lang::Tr;

namespace {

constexpr std::size_t kCountBytes = 2;
constexpr std::size_t kHeaderBytes = 4;
constexpr std::size_t kSkipChunk = 4096;

// Decodes and drops n bytes; how many there were.
std::size_t Skip(gfx::PackedInput& in, std::size_t n) {
  std::array<std::uint8_t, kSkipChunk> scratch{};
  std::size_t done = 0;
  while (done < n) {
    const std::size_t want = std::min(scratch.size(), n - done);
    const std::size_t got = gfx::UnpackInto(in, std::span<std::uint8_t>(scratch.data(), want));
    done += got;
    if (got < want) break;
  }
  return done;
}

std::size_t Rest(gfx::PackedInput& in) {
  std::size_t total = 0;
  for (;;) {
    const std::size_t got = Skip(in, kSkipChunk);
    total += got;
    if (got < kSkipChunk) return total;
  }
}

// Why the loader stopped at image `number` (1-based), read from where it stopped.
std::string StopReason(gfx::PackedInput& in, std::size_t number) {
  std::array<std::uint8_t, kHeaderBytes> header{};
  if (gfx::UnpackInto(in, header) < kHeaderBytes) return Tr("the file ends inside the header of image %d", number);
  const std::uint16_t size = gfx::ShapeImageSize(header);
  if (size < kHeaderBytes) return Tr("the size of image %d wraps below its own header in 16 bits", number);
  return Tr("the file ends inside image %d (its record is %d bytes)", number, size);
}

}  // namespace

// The images are the pure reader's; the file is decoded a second time, past what the reader
// took, to say where and why it stopped and what follows the last image.
LibraryContents ReadLibraryFile(std::span<const std::uint8_t> file) {
  LibraryContents out;
  gfx::ShapeLibrary library = gfx::ReadShapeLibrary(file);
  out.declared = library.declared;
  out.images = std::move(library.images);
  // Only a file too short for its count is incomplete before its first image.
  if (!library.complete && out.declared == 0) {
    out.problem = Tr("the file ends before its image count");
    return out;
  }
  if (out.declared < 0) {
    out.problem = Tr("it declares %d images, a negative count, so the player loads none", out.declared);
    return out;
  }
  gfx::PackedInput in;
  in.buffer.assign(file.begin(), file.end());
  in.open = true;
  Skip(in, kCountBytes);
  for (const gfx::Image& image : out.images) Skip(in, image.size());
  if (!library.complete) {
    out.problem = StopReason(in, out.images.size() + 1);
    return out;
  }
  out.bytes_after = Rest(in);
  if (in.cut_run) out.problem = Tr("the file ends inside a run after its last image");
  return out;
}

ImageSize SizeOf(const gfx::Image& record) {
  if (record.size() < kHeaderBytes) return {};
  return ImageSize{(record[0] | (record[1] << 8)) + 1L, (record[2] | (record[3] << 8)) + 1L};
}

std::string RecordFault(const gfx::Image& record) {
  if (record.size() < kHeaderBytes) return Tr("it is shorter than its header");
  const std::uint32_t wanted = gfx::ShapeRecordBytes(std::span<const std::uint8_t, 4>(record.data(), 4));
  if (record.size() >= wanted) return {};
  const ImageSize size = SizeOf(record);
  return Tr("its header asks for %dx%d pixels (%d bytes), but its size wraps to %d bytes in 16 bits; the player loads "
            "those and draws nothing of it",
            size.width, size.height, wanted, record.size());
}

gfx::Image RecordOfValues(int width, int height, std::span<const std::uint8_t> values) {
  ToolPlayer player;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) gfx::PutPixel(player.rt, x, y, values[static_cast<std::size_t>(y * width + x)]);
  }
  return gfx::GetImage(player.rt, 0, 0, width - 1, height - 1);
}

platform::RgbPicture PictureOfRecord(const gfx::Image& record, int background) {
  platform::RgbPicture out;
  const ImageSize size = SizeOf(record);
  ToolPlayer player;
  gfx::PutImage(player.rt, 0, 0, record, gfx::PutMode::kCopy);
  out.width = static_cast<int>(size.width);
  out.height = static_cast<int>(size.height);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x)
      out.rgb.push_back(platform::PixelRgb(gfx::GetPixel(player.rt, x, y), background));
  }
  return out;
}

}  // namespace slate::tools
