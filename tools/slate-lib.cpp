// slate-lib: builds image libraries (".LIB") from PNG pictures, lists them as the player loads
// them, and shows or extracts their images.
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/library_file.h"
#include "common/picture_io.h"
#include "common/status.h"
#include "common/tool_io.h"
#include "defs/lines.h"
#include "gfx/shapes.h"
#include "platform/output_file.h"
#include "platform/platform.h"
#include "platform/png.h"

namespace {

namespace fs = std::filesystem;
using slate::platform::kScreenHeight;
using slate::platform::kScreenWidth;
using slate::tools::kStatusBadCommandLine;
using slate::tools::kStatusClean;
using slate::tools::kStatusProblems;
using slate::tools::SayError;

constexpr const char* kTool = "slate-lib";
// The image count is a signed 16-bit number in the file.
constexpr std::size_t kMaxImages = std::numeric_limits<std::int16_t>::max();

constexpr const char* kHelp =
    "usage: slate-lib build OUT.LIB IMAGE.png ... [--background N] [--nearest]\n"
    "       slate-lib list IN.LIB\n"
    "       slate-lib show IN.LIB N OUT.png [--background N]\n"
    "       slate-lib extract IN.LIB DIR [--background N]\n"
    "\n"
    "A library is a run-length stream (as in .SCR files) whose bytes are a signed 16-bit image\n"
    "count, then the images one after the other: width - 1 and height - 1 as 16-bit words, rows\n"
    "of (width - 1) / 4 + 1 bytes (four pixels a byte), two trailing bytes. The player reads the\n"
    "size of each image in 16 bits and stops at the first image the file does not hold whole.\n"
    "\n"
    "build: image 1 is the first PNG given; each is at most 320x200 and uses only the four\n"
    "screen colours (0 the background: black, or the CGA colour 0..15 of --background; 1\n"
    "#55FFFF, 2 #FF55FF, 3 #FFFFFF); --nearest takes other colours to the nearest of them and\n"
    "says how many pixels changed. At most 32767 images.\n"
    "list: the declared count and every image the player loads, with its size; a negative\n"
    "count, a file that ends inside an image, an image whose size wraps in 16 bits and data\n"
    "after the last image are said, the first three as problems.\n"
    "show: image N as a PNG of its own size (\"-\" for standard output).\n"
    "extract: every image as DIR/NUMBER.png (01.png, 02.png ... numbered with as many digits as\n"
    "the count needs, so that they sort in order); \"slate-lib build OUT.LIB DIR/*.png\" gives\n"
    "back the same library byte for byte when it was made by slate-lib (it says so when not).\n"
    "DIR is created when it does not exist.\n"
    "\n"
    "exit status: 0 done (list: the library is whole), 1 the input is wrong or has problems, or\n"
    "an output cannot be written, 64 bad command line (or an output that is a directory,\n"
    "device, FIFO or symbolic link).\n";

int BadCommandLine(const std::string& what) {
  SayError(kTool, what + " (see slate-lib --help)");
  return kStatusBadCommandLine;
}

std::string Size(const slate::gfx::Image& image) {
  const auto size = slate::tools::SizeOf(image);
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// A library that the player loads whole, or nothing after the line that says what is wrong.
std::optional<slate::tools::LibraryContents> WholeLibrary(const std::string& path,
                                                          std::span<const std::uint8_t> file) {
  slate::tools::LibraryContents lib = slate::tools::ReadLibraryFile(file);
  if (!lib.problem.empty()) {
    SayError(kTool, path + ": " + lib.problem);
    return std::nullopt;
  }
  for (std::size_t i = 0; i < lib.images.size(); ++i) {
    const std::string fault = slate::tools::RecordFault(lib.images[i]);
    if (fault.empty()) continue;
    SayError(kTool, path + ": image " + std::to_string(i + 1) + ": " + fault);
    return std::nullopt;
  }
  return lib;
}

// The picture of one loaded image, or nothing after the line that says why it cannot be one.
std::optional<slate::platform::RgbPicture> ImagePicture(const std::string& path, std::size_t number,
                                                        const slate::gfx::Image& image, int background) {
  const auto size = slate::tools::SizeOf(image);
  if (size.width > kScreenWidth || size.height > kScreenHeight) {
    SayError(kTool, path + ": image " + std::to_string(number) + " is " + Size(image) +
                        ", larger than the screen; it cannot be made a picture");
    return std::nullopt;
  }
  return slate::tools::PictureOfRecord(image, background);
}

std::optional<std::vector<std::uint8_t>> PngOf(const std::string& path, std::size_t number,
                                               const slate::platform::RgbPicture& picture) {
  auto png = slate::platform::EncodePngRgb(picture.width, picture.height, picture.rgb);
  if (!png.ok()) {
    SayError(kTool, path + ": image " + std::to_string(number) + ": " + png.error);
    return std::nullopt;
  }
  return std::move(png.bytes);
}

// One PNG picture as a library record, and how many of its pixels took the nearest colour.
struct PngRecord {
  slate::gfx::Image record;
  long changed = 0;
};

// The record of one PNG picture, or nothing after the line that says what is wrong with it.
std::optional<PngRecord> ImageOfPng(const std::string& path, int background, bool nearest) {
  const auto file = slate::tools::ReadInput(kTool, path);
  if (!file) return std::nullopt;
  const auto png = slate::platform::DecodePngRgb(*file);
  if (!png.ok()) {
    SayError(kTool, path + ": " + png.error);
    return std::nullopt;
  }
  if (png.width > kScreenWidth || png.height > kScreenHeight) {
    SayError(kTool, path + ": is " + std::to_string(png.width) + "x" + std::to_string(png.height) +
                        "; an image is at most " + std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight));
    return std::nullopt;
  }
  const auto values = slate::tools::ToScreenValues(png, background);
  if (values.inexact > 0 && !nearest) {
    SayError(kTool, path + ": " + slate::tools::DescribeInexact(values) + "; --nearest takes the nearest");
    return std::nullopt;
  }
  return PngRecord{slate::tools::RecordOfValues(png.width, png.height, values.values), values.inexact};
}

int Build(const std::string& out_path, const std::vector<std::string>& inputs, int background, bool nearest) {
  if (inputs.size() > kMaxImages)
    return BadCommandLine(std::to_string(inputs.size()) + " images; a library holds at most " +
                          std::to_string(kMaxImages) + " (its count is a signed 16-bit number)");
  if (!slate::tools::OutputAllowed(kTool, out_path)) return kStatusBadCommandLine;
  std::vector<slate::gfx::Image> images;
  long changed = 0;
  for (const std::string& path : inputs) {
    auto image = ImageOfPng(path, background, nearest);
    if (!image) return kStatusProblems;
    images.push_back(std::move(image->record));
    changed += image->changed;
  }
  const auto bytes = slate::gfx::BuildShapeLibrary(images);
  const int status = slate::tools::WriteOutput(kTool, out_path, bytes);
  if (status != kStatusClean) return status;
  if (changed > 0) std::fprintf(stderr, "%s: %ld pixels took the nearest screen colour\n", kTool, changed);
  std::fprintf(stderr, "%s: %s: %zu images, %zu bytes\n", kTool, out_path.c_str(), images.size(), bytes.size());
  return kStatusClean;
}

int List(const std::string& path) {
  const auto file = slate::tools::ReadInput(kTool, path);
  if (!file) return kStatusProblems;
  const slate::tools::LibraryContents lib = slate::tools::ReadLibraryFile(*file);
  std::printf("%s: %d images declared, %zu loaded by the player\n", path.c_str(), lib.declared, lib.images.size());
  bool problems = !lib.problem.empty();
  for (std::size_t i = 0; i < lib.images.size(); ++i) {
    const std::string fault = slate::tools::RecordFault(lib.images[i]);
    std::printf("%4zu  %-9s %6zu bytes%s%s\n", i + 1, Size(lib.images[i]).c_str(), lib.images[i].size(),
                fault.empty() ? "" : ": ", fault.c_str());
    problems = problems || !fault.empty();
  }
  if (!lib.problem.empty()) std::printf("problem: %s\n", lib.problem.c_str());
  if (lib.bytes_after > 0) std::printf("note: %zu bytes after the last image are not read\n", lib.bytes_after);
  return problems ? kStatusProblems : kStatusClean;
}

int Show(const std::string& path, const std::string& number, const std::string& out_path, int background) {
  std::int32_t n = 0;
  if (!slate::defs::ParseNumber(number, n) || n < 1) return BadCommandLine("the image number must be 1 or more");
  const auto dash = slate::platform::DashTarget::kStandardOutput;
  if (!slate::tools::OutputAllowed(kTool, out_path, dash)) return kStatusBadCommandLine;
  const auto file = slate::tools::ReadInput(kTool, path);
  if (!file) return kStatusProblems;
  const auto lib = WholeLibrary(path, *file);
  if (!lib) return kStatusProblems;
  if (static_cast<std::size_t>(n) > lib->images.size()) {
    SayError(kTool, path + ": has no image " + number + " (it has " + std::to_string(lib->images.size()) + ")");
    return kStatusProblems;
  }
  const std::size_t k = static_cast<std::size_t>(n);
  const auto picture = ImagePicture(path, k, lib->images[k - 1], background);
  if (!picture) return kStatusProblems;
  const auto png = PngOf(path, k, *picture);
  if (!png) return kStatusProblems;
  return slate::tools::WriteOutput(kTool, out_path, *png, dash);
}

std::string NumberedName(std::size_t number, std::size_t count) {
  std::string digits = std::to_string(number);
  const std::size_t width = std::to_string(count).size();
  return std::string(width - std::min(width, digits.size()), '0') + digits + ".png";
}

// Every picture is written to its temporary file first; only when all are finished are they
// put in place, so that a failure leaves none of them.
int Extract(const std::string& path, const std::string& dir, int background) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(dir, ec)) && !fs::is_directory(fs::symlink_status(dir, ec))) {
    SayError(kTool, dir + ": is not a directory");
    return kStatusBadCommandLine;
  }
  const auto file = slate::tools::ReadInput(kTool, path);
  if (!file) return kStatusProblems;
  const auto lib = WholeLibrary(path, *file);
  if (!lib) return kStatusProblems;
  std::vector<std::vector<std::uint8_t>> pngs;
  std::vector<slate::gfx::Image> rebuilt;
  for (std::size_t i = 0; i < lib->images.size(); ++i) {
    const auto picture = ImagePicture(path, i + 1, lib->images[i], background);
    if (!picture) return kStatusProblems;
    auto png = PngOf(path, i + 1, *picture);
    if (!png) return kStatusProblems;
    pngs.push_back(std::move(*png));
    const auto values = slate::tools::ToScreenValues(*picture, background);
    rebuilt.push_back(slate::tools::RecordOfValues(picture->width, picture->height, values.values));
  }
  if (!fs::is_directory(dir, ec) && !fs::create_directory(dir, ec)) {
    SayError(kTool, dir + ": cannot create the directory: " + ec.message());
    return kStatusProblems;
  }
  std::vector<std::unique_ptr<slate::platform::OutputFile>> outs;
  for (std::size_t i = 0; i < pngs.size(); ++i) {
    outs.push_back(std::make_unique<slate::platform::OutputFile>(fs::path(dir) / NumberedName(i + 1, pngs.size())));
    outs.back()->Write(pngs[i]);
    const auto r = outs.back()->Finish();
    if (!r.ok()) {
      SayError(kTool, r.reason);
      return slate::tools::StatusOf(r);
    }
  }
  for (auto& out : outs) {
    const auto r = out->Commit();
    if (!r.ok()) {
      SayError(kTool, r.reason);
      return slate::tools::StatusOf(r);
    }
  }
  if (slate::gfx::BuildShapeLibrary(rebuilt) != *file)
    std::fprintf(stderr, "%s: note: building from these pictures gives other bytes than %s (slate-lib packs and pads "
                 "images in its own way)\n", kTool, path.c_str());
  std::fprintf(stderr, "%s: %zu images written to %s\n", kTool, pngs.size(), dir.c_str());
  return kStatusClean;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  if (!a.empty() && (a[0] == "--help" || a[0] == "-h")) {
    std::fputs(kHelp, stdout);
    return kStatusClean;
  }
  const auto background = slate::tools::TakeBackground(a);
  if (!background) return BadCommandLine("--background takes a CGA colour 0..15");
  const bool nearest = slate::tools::TakeFlag(a, "--nearest");
  for (const std::string& arg : a) {
    if (arg.size() > 1 && arg[0] == '-') return BadCommandLine("unknown option " + arg);
  }
  if (a.empty()) return BadCommandLine("no command given");
  const std::string& command = a[0];
  if (nearest && command != "build") return BadCommandLine("--nearest belongs to build");
  if (command == "build" && a.size() >= 2)
    return Build(a[1], std::vector<std::string>(a.begin() + 2, a.end()), *background, nearest);
  if (command == "list" && a.size() == 2) return List(a[1]);
  if (command == "show" && a.size() == 4) return Show(a[1], a[2], a[3], *background);
  if (command == "extract" && a.size() == 3) return Extract(a[1], a[2], *background);
  if (command == "build" || command == "list" || command == "show" || command == "extract")
    return BadCommandLine("wrong number of arguments for " + command);
  return BadCommandLine("unknown command " + command);
}
