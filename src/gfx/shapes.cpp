// The three image lists and the compressed shape-library files they are loaded from.
#include "gfx/shapes.h"

#include <algorithm>

#include "gfx/packed.h"
#include "gfx/surface.h"
#include "shell/runtime.h"

namespace slate::gfx {
namespace {

constexpr std::size_t kHeaderBytes = 4;
constexpr std::size_t kTrailerBytes = 2;
// Images are decoded piece by piece, so that a header that lies about its size never
// reserves more than the file really holds.
constexpr std::size_t kDecodeChunk = 4096;

ShapeList* ListFor(Runtime& rt, int list) {
  if (list < 1 || list > 3) return nullptr;
  return &rt.gfx.shape_lists[static_cast<std::size_t>(list)];
}

const ShapeList* ListFor(const Runtime& rt, int list) {
  if (list < 1 || list > 3) return nullptr;
  return &rt.gfx.shape_lists[static_cast<std::size_t>(list)];
}

void PutWord(std::vector<std::uint8_t>& out, std::size_t at, unsigned value) {
  out[at] = static_cast<std::uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// Reads the images of the open library into the list; stops at the first image that the
// data does not hold whole.
void ReadLibrary(Runtime& rt, ShapeList& target) {
  target.images.clear();
  std::uint8_t count_bytes[2] = {};
  if (UnpackBytes(rt, count_bytes) < 2) return;
  const auto count = static_cast<std::int16_t>(count_bytes[0] | (count_bytes[1] << 8));
  for (int i = 0; i < count; ++i) {
    std::array<std::uint8_t, kHeaderBytes> header{};
    if (UnpackBytes(rt, header) < kHeaderBytes) return;
    const std::size_t size = ShapeImageSize(header);
    // A size that wrapped below its own header cannot hold the header it came with.
    if (size < kHeaderBytes) return;
    Image image(header.begin(), header.end());
    while (image.size() < size) {
      const std::size_t want = std::min(kDecodeChunk, size - image.size());
      const std::size_t have = image.size();
      image.resize(have + want);
      const std::size_t got = UnpackBytes(rt, std::span<std::uint8_t>(image).subspan(have, want));
      if (got < want) return;
    }
    target.images.push_back(std::move(image));
  }
}

}  // namespace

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
  ShapeList* l = ListFor(rt, list);
  if (!l) return;
  OpenPacked(rt, name.substr(0, std::min<std::size_t>(name.size(), 80)));
  ReadLibrary(rt, *l);
  ClosePacked(rt);
}

void LoadShapeLibraryBytes(Runtime& rt, std::span<const std::uint8_t> bytes, int list) {
  ShapeList* l = ListFor(rt, list);
  if (!l) return;
  OpenPackedBytes(rt, bytes);
  ReadLibrary(rt, *l);
  ClosePacked(rt);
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
  PutImage(rt, x, y, l->images[static_cast<std::size_t>(n - 1)], 0);
}

}  // namespace slate::gfx
