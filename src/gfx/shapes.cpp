// The three image lists and the compressed shape-library files they are loaded from.
#include "gfx/shapes.h"

#include <algorithm>

#include "core/runtime.h"
#include "gfx/packed.h"
#include "gfx/surface.h"

namespace slate::gfx {
namespace {

constexpr std::size_t kHeaderBytes = 4;
constexpr std::size_t kTrailerBytes = 2;
// Images are decoded piece by piece, so that a header that lies about its size never
// reserves more than the file really holds.
constexpr std::size_t kDecodeChunk = 4096;

ShapeList* ListFor(Runtime& rt, int list) {
  if (list < 1 || list > kShapeListCount) return nullptr;
  return &rt.gfx.shape_lists[static_cast<std::size_t>(list)];
}

const ShapeList* ListFor(const Runtime& rt, int list) {
  if (list < 1 || list > kShapeListCount) return nullptr;
  return &rt.gfx.shape_lists[static_cast<std::size_t>(list)];
}

void PutWord(std::vector<std::uint8_t>& out, std::size_t at, unsigned value) {
  out[at] = static_cast<std::uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

// Decodes piece by piece and stops at the first image that the data does not hold whole.
ShapeLibrary ReadShapeLibrary(std::span<const std::uint8_t> bytes) {
  ShapeLibrary out;
  PackedInput in;
  in.buffer.assign(bytes.begin(), bytes.end());
  in.open = true;
  std::array<std::uint8_t, 2> count_bytes{};
  if (UnpackInto(in, count_bytes) < count_bytes.size()) {
    out.complete = false;
    return out;
  }
  out.declared = static_cast<std::int16_t>(count_bytes[0] | (count_bytes[1] << 8));
  for (int i = 0; i < out.declared; ++i) {
    std::array<std::uint8_t, kHeaderBytes> header{};
    // A size that wrapped below its own header cannot hold the header it came with.
    const std::size_t size = UnpackInto(in, header) < kHeaderBytes ? 0 : ShapeImageSize(header);
    if (size < kHeaderBytes) {
      out.complete = false;
      return out;
    }
    Image image(header.begin(), header.end());
    while (image.size() < size) {
      const std::size_t want = std::min(kDecodeChunk, size - image.size());
      const std::size_t have = image.size();
      image.resize(have + want);
      if (UnpackInto(in, std::span<std::uint8_t>(image).subspan(have, want)) < want) {
        out.complete = false;
        return out;
      }
    }
    out.images.push_back(std::move(image));
  }
  return out;
}

std::uint32_t ShapeRecordBytes(std::span<const std::uint8_t, 4> header) {
  const std::uint32_t w = static_cast<std::uint32_t>(header[0] | (header[1] << 8));
  const std::uint32_t h = static_cast<std::uint32_t>(header[2] | (header[3] << 8));
  return (h + 1) * (w / 4 + 1) + kHeaderBytes + kTrailerBytes;
}

std::uint16_t ShapeImageSize(std::span<const std::uint8_t, 4> header) {
  return static_cast<std::uint16_t>(ShapeRecordBytes(header));
}

// Each image is written as a whole record of the size its header gives.
std::vector<std::uint8_t> BuildShapeLibrary(const std::vector<Image>& images) {
  std::vector<std::uint8_t> raw(2);
  PutWord(raw, 0, static_cast<unsigned>(images.size()));
  for (const Image& image : images) {
    Image record = image;
    record.resize(std::max(record.size(), kHeaderBytes), 0);
    record.resize(ShapeImageSize(std::span<const std::uint8_t, 4>(record.data(), 4)), 0);
    raw.insert(raw.end(), record.begin(), record.end());
  }
  return PackBytes(raw);
}

Image MakeSolidImage(int width, int height, int colour) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  const std::size_t row_bytes = static_cast<std::size_t>((width - 1) / 4 + 1);
  Image image(kHeaderBytes + row_bytes * static_cast<std::size_t>(height) + kTrailerBytes,
              static_cast<std::uint8_t>(SurfaceColour(colour) * 0x55));
  PutWord(image, 0, static_cast<unsigned>(width - 1));
  PutWord(image, 2, static_cast<unsigned>(height - 1));
  image[image.size() - 2] = 0;
  image[image.size() - 1] = 0;
  return image;
}

std::int16_t ShapeListCount(const Runtime& rt, int list) {
  const ShapeList* l = ListFor(rt, list);
  return l ? static_cast<std::int16_t>(l->images.size()) : std::int16_t{0};
}

void ClearShapeList(Runtime& rt, int list) {
  if (ShapeList* l = ListFor(rt, list)) l->images.clear();
}

// The previous images are replaced; a file that cannot be opened leaves the list empty.
void LoadShapeLibrary(Runtime& rt, std::string_view name, int list) {
  const auto bytes = ReadPackedFile(rt, name);
  LoadShapeLibraryBytes(rt, bytes ? std::span<const std::uint8_t>(*bytes) : std::span<const std::uint8_t>(), list);
}

void LoadShapeLibraryBytes(Runtime& rt, std::span<const std::uint8_t> bytes, int list) {
  if (ShapeList* l = ListFor(rt, list)) l->images = ReadShapeLibrary(bytes).images;
}

void DeleteShape(Runtime& rt, int list, int n) {
  ShapeList* l = ListFor(rt, list);
  if (!l || n < 1 || static_cast<std::size_t>(n) > l->images.size()) return;
  l->images.erase(l->images.begin() + (n - 1));
}

void FreeShapeList(Runtime& rt, int list) {
  if (ShapeList* l = ListFor(rt, list)) {
    l->images.clear();
    l->images.shrink_to_fit();
  }
}

void PutShape(Runtime& rt, int list, int n, int x, int y) {
  const ShapeList* l = ListFor(rt, list);
  if (!l || n < 1 || static_cast<std::size_t>(n) > l->images.size()) return;
  PutImage(rt, x, y, l->images[static_cast<std::size_t>(n - 1)], PutMode::kCopy);
}

}  // namespace slate::gfx
