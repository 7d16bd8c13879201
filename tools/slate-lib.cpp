// slate-lib: builds image libraries (".LIB") from PNG pictures, lists them as the player loads
// them, and shows or extracts their images.
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "common/library_file.h"
#include "common/picture_io.h"
#include "common/tool_io.h"
#include "defs/lines.h"
#include "gfx/shapes.h"
#include "lang/system_error.h"
#include "platform/files/exit.h"
#include "platform/files/output_file.h"
#include "platform/files/png.h"
#include "platform/machine/platform.h"
#include "program.h"

namespace slate::tools {

using lang::Tr;

namespace {

namespace fs = std::filesystem;
using slate::platform::kScreenHeight;
using slate::platform::kScreenWidth;

constexpr const char* kTool = "slate-lib";
// The image count is a signed 16-bit number in the file.
constexpr std::size_t kMaxImages = std::numeric_limits<std::int16_t>::max();

constexpr std::string_view kHelp = lang::TrMark(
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
    "an output (standard output too) cannot be written, 64 bad command line (or an output that\n"
    "is a directory or a symbolic link, or the same file as an input), 203 out of memory.\n");

// The form is "320x200", the width first; the messages and the rows of List both use it.
std::string Size(const slate::gfx::Image& image) {
  const auto size = SizeOf(image);
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// A library that the player loads whole, or nothing after the line that says what is wrong.
std::optional<LibraryContents> WholeLibrary(const std::string& path,
                                                          std::span<const std::uint8_t> file) {
  // Two kinds of trouble refuse a library: one of the file as a whole, then a fault in any single
  // image. Only the first found is said. Bytes left over after the last image are not among them,
  // so such a library is still taken.
  LibraryContents lib = ReadLibraryFile(file);
  if (!lib.problem.empty()) {
    SayError(kTool, Tr("%s: %s", path, lib.problem));
    return std::nullopt;
  }
  for (std::size_t i = 0; i < lib.images.size(); ++i) {
    const std::string fault = RecordFault(lib.images[i]);
    if (fault.empty()) continue;
    // Images are numbered from 1 in messages and on the command line, while the vector counts from
    // 0.
    SayError(kTool, Tr("%s: image %d: %s", path, i + 1, fault));
    return std::nullopt;
  }
  return lib;
}

// The picture of one loaded image, or nothing after the line that says why it cannot be one.
std::optional<slate::platform::RgbPicture> ImagePicture(const std::string& path, std::size_t number,
                                                        const slate::gfx::Image& image, int background) {
  const auto size = SizeOf(image);
  // A record's size comes from the file and can exceed the screen in either direction, so an image
  // of 321 by 10 is refused although it has few pixels.
  if (size.width > kScreenWidth || size.height > kScreenHeight) {
    SayError(kTool, Tr("%s: image %d is %s, larger than the screen; it cannot be made a picture", path, number,
                       Size(image)));
    return std::nullopt;
  }
  return PictureOfRecord(image, background);
}

std::optional<std::vector<std::uint8_t>> PngOf(const std::string& path, std::size_t number,
                                               const slate::platform::RgbPicture& picture) {
  auto png = slate::platform::EncodePngRgb(picture.width, picture.height, picture.rgb);
  if (!png.ok()) {
    SayError(kTool, Tr("%s: image %d: %s", path, number, png.error));
    return std::nullopt;
  }
  // The bytes are a member of a local object, which a return does not move by itself; without
  // std::move the whole picture would be copied.
  return std::move(png.bytes);
}

// One PNG picture as a library record, and how many of its pixels took the nearest colour.
struct PngRecord {
  slate::gfx::Image record;
  long changed = 0;
};

// The record of one PNG picture, or nothing after the line that says what is wrong with it.
std::optional<PngRecord> ImageOfPng(const std::string& path, int background, bool nearest) {
  // ReadScreenValues is given the tool's name and the path, so nothing further is printed here on
  // failure. kUpToScreen admits pictures smaller than the screen.
  const auto values = ReadScreenValues(kTool, path, background, PictureSize::kUpToScreen, nearest);
  if (!values) return std::nullopt;
  return PngRecord{RecordOfValues(values->width, values->height, values->values), values->inexact};
}

// The library is put together in memory and written in one go at the end, so a bad picture
// anywhere in the list ends the command before OUT.LIB is written.
ExitStatus Build(const std::string& out_path, const std::vector<std::string>& inputs, int background, bool nearest) {
  if (inputs.size() > kMaxImages)
    return BadCommandLine(kTool, Tr("%d images; a library holds at most %d (its count is a signed 16-bit number)",
                                    inputs.size(), kMaxImages));
  // Done before any picture is read, so that an output which names one of the inputs is refused
  // while that input is still whole.
  if (!OutputsAllowed(kTool, inputs, {out_path})) return ExitStatus::kBadCommandLine;
  std::vector<slate::gfx::Image> images;
  long changed = 0;
  // The order of the arguments becomes the order in the library: the first picture is image 1, the
  // number that show takes.
  for (const std::string& path : inputs) {
    auto image = ImageOfPng(path, background, nearest);
    if (!image) return ExitStatus::kFailed;
    images.push_back(std::move(image->record));
    // Added up over all the pictures, so that the user gets one line about changed pixels for the
    // whole library.
    changed += image->changed;
  }
  const auto bytes = slate::gfx::BuildShapeLibrary(images);
  const ExitStatus status = WriteOutput(kTool, out_path, bytes);
  // The lines below speak of a finished library, so they are left out when it could not be
  // written.
  if (status != ExitStatus::kNormal) return status;
  SayNearestTaken(kTool, changed);
  std::fprintf(stderr, "%s: %s\n", kTool, Tr("%s: %d images, %d bytes", out_path, images.size(), bytes.size()).c_str());
  return ExitStatus::kNormal;
}

// Unlike Show and Extract this does not go through WholeLibrary: a damaged library is listed as
// far as it could be loaded, and what is wrong with it only changes the exit status.
ExitStatus List(const std::string& path) {
  const auto file = ReadInput(kTool, path);
  if (!file) return ExitStatus::kFailed;
  const LibraryContents lib = ReadLibraryFile(*file);
  std::printf("%s\n", Tr("%s: %d images declared, %d loaded by the player", path, lib.declared, lib.images.size()).c_str());
  bool problems = !lib.problem.empty();
  for (std::size_t i = 0; i < lib.images.size(); ++i) {
    const std::string fault = RecordFault(lib.images[i]);
    // The columns are laid out here and passed to the translated text as one finished piece, so a
    // translation cannot upset their alignment.
    char columns[64];
    std::snprintf(columns, sizeof columns, "%4zu  %-9s %6zu", i + 1, Size(lib.images[i]).c_str(), lib.images[i].size());
    const std::string row = Tr("%s bytes", columns);
    std::printf("%s%s%s\n", row.c_str(), fault.empty() ? "" : ": ", fault.c_str());
    // Once set it stays set: a fault in one image makes the status a failure even when the images
    // after it are in order, and the listing goes on to the end.
    problems = problems || !fault.empty();
  }
  if (!lib.problem.empty()) std::printf("%s\n", Tr("problem: %s", lib.problem).c_str());
  // Only a note: the player does not read these bytes, so they leave the status as it is.
  if (lib.bytes_after > 0) {
    std::printf("%s\n", Tr("note: %d bytes after the last image are not read", lib.bytes_after).c_str());
  }
  return problems ? ExitStatus::kFailed : ExitStatus::kNormal;
}

ExitStatus Show(const std::string& path, const std::string& number, const std::string& out_path, int background) {
  std::int32_t n = 0;
  // Zero, a negative number and text that is no number are mistakes in the command line. Whether
  // the number is too high is known only after the library has been read, and that ends with
  // kFailed instead.
  if (!slate::defs::ParseNumber(number, n) || n < 1) return BadCommandLine(kTool, Tr("the image number must be 1 or more"));
  // The same value goes to the check and to the write, so that both take "-" as standard output
  // and not as a file of that name.
  const auto dash = slate::platform::DashTarget::kStandardOutput;
  if (!OutputsAllowed(kTool, {path}, {out_path}, dash)) return ExitStatus::kBadCommandLine;
  const auto file = ReadInput(kTool, path);
  if (!file) return ExitStatus::kFailed;
  // The whole library must be in order even though one image is wanted: a fault in image 7 also
  // stops show from giving image 1.
  const auto lib = WholeLibrary(path, *file);
  if (!lib) return ExitStatus::kFailed;
  if (static_cast<std::size_t>(n) > lib->images.size()) {
    SayError(kTool, Tr("%s: has no image %s (it has %d)", path, number, lib->images.size()));
    return ExitStatus::kFailed;
  }
  const std::size_t k = static_cast<std::size_t>(n);
  // The number is at least 1 and at most the count by now, so k - 1 is a valid index.
  const auto picture = ImagePicture(path, k, lib->images[k - 1], background);
  if (!picture) return ExitStatus::kFailed;
  const auto png = PngOf(path, k, *picture);
  if (!png) return ExitStatus::kFailed;
  // On success nothing else is printed by this command, which keeps standard output a plain PNG
  // when the target is "-".
  return WriteOutput(kTool, out_path, *png, dash);
}

// Pads to as many digits as the count has: image 7 is "7.png" of 9, "07.png" of 12 and "007.png"
// of 120. A number longer than the count gets no padding; without std::min the unsigned
// subtraction would wrap to a huge length.
std::string NumberedName(std::size_t number, std::size_t count) {
  std::string digits = std::to_string(number);
  const std::size_t width = std::to_string(count).size();
  return std::string(width - std::min(width, digits.size()), '0') + digits + ".png";
}

// Every picture is written to its temporary file first; only when all are finished are they
// put in place, so that a failure leaves none of them.
ExitStatus Extract(const std::string& path, const std::string& dir, int background) {
  std::error_code ec;
  // symlink_status looks at the name itself and does not follow it, so a symbolic link is refused
  // even when it leads to a directory. A name that does not exist passes and is created further
  // down.
  if (fs::exists(fs::symlink_status(dir, ec)) && !fs::is_directory(fs::symlink_status(dir, ec))) {
    SayError(kTool, Tr("%s: is not a directory", dir));
    return ExitStatus::kBadCommandLine;
  }
  const auto file = ReadInput(kTool, path);
  if (!file) return ExitStatus::kFailed;
  const auto lib = WholeLibrary(path, *file);
  if (!lib) return ExitStatus::kFailed;
  // All the pictures are made in memory before the directory is touched, so an image that cannot
  // be converted ends the command with nothing created.
  std::vector<std::vector<std::uint8_t>> pngs;
  std::vector<slate::gfx::Image> rebuilt;
  for (std::size_t i = 0; i < lib->images.size(); ++i) {
    const auto picture = ImagePicture(path, i + 1, lib->images[i], background);
    if (!picture) return ExitStatus::kFailed;
    auto png = PngOf(path, i + 1, *picture);
    if (!png) return ExitStatus::kFailed;
    pngs.push_back(std::move(*png));
    // Takes the finished picture back to a record, the way build would with the same background,
    // to learn below whether the pictures give the same library again.
    const auto values = ToScreenValues(*picture, background);
    rebuilt.push_back(RecordOfValues(picture->width, picture->height, values.values));
  }
  std::vector<Output> outputs;
  std::vector<std::string> targets;
  for (std::size_t i = 0; i < pngs.size(); ++i) {
    // Moving out the contents leaves the number of elements in pngs unchanged, so each name is
    // padded to the same width.
    outputs.push_back(Output{fs::path(dir) / NumberedName(i + 1, pngs.size()), std::move(pngs[i])});
    targets.push_back(outputs.back().target.string());
  }
  // A directory made here holds no input, so a refusal never leaves one behind.
  if (!fs::is_directory(dir, ec) && !fs::create_directory(dir, ec)) {
    SayError(kTool, Tr("%s: cannot create the directory: %s", dir, lang::SystemErrorText(ec.value())));
    return ExitStatus::kFailed;
  }
  // The targets are checked only now because their names depend on the number of images. An
  // existing directory may hold the library itself under one of these names, and that is refused
  // before anything is written.
  if (!OutputsAllowed(kTool, {path}, targets)) return ExitStatus::kBadCommandLine;
  const ExitStatus written = WriteOutputs(kTool, outputs);
  if (written != ExitStatus::kNormal) return written;
  // Compared with the file's own bytes, not with the images, so a library that was packed
  // differently is noticed too. The pictures are already in place and good, so a difference brings
  // a note and not a failure.
  if (slate::gfx::BuildShapeLibrary(rebuilt) != *file) {
    SayError(kTool, Tr("note: building from these pictures gives other bytes than %s (slate-lib packs and pads images "
                       "in its own way)",
                       path));
  }
  SayError(kTool, Tr("%d images written to %s", outputs.size(), dir));
  return ExitStatus::kNormal;
}

// Carries out the one command of the command line.
ExitStatus Run(const std::vector<std::string>& args) {
  const PictureArgs p = ReadPictureArgs(args);
  const std::vector<std::string>& a = p.args;
  // Must stay ahead of the next line, which reads a[0] and so needs at least one word in a.
  if (!p.error.empty()) return BadCommandLine(kTool, p.error);
  const std::string& command = a[0];
  // Refused instead of ignored, since only build has colours to convert; show and extract start
  // from images that already hold screen values.
  if (p.nearest && command != "build") return BadCommandLine(kTool, Tr("--nearest belongs to build"));
  if (command == "build" && a.size() >= 2)
    return Build(a[1], std::vector<std::string>(a.begin() + 2, a.end()), p.background, p.nearest);
  if (command == "list" && a.size() == 2) return List(a[1]);
  if (command == "show" && a.size() == 4) return Show(a[1], a[2], a[3], p.background);
  if (command == "extract" && a.size() == 3) return Extract(a[1], a[2], p.background);
  // A known command arrives here only when its number of arguments fitted none of the lines above.
  if (command == "build" || command == "list" || command == "show" || command == "extract")
    return BadCommandLine(kTool, Tr("wrong number of arguments for %s", command));
  return BadCommandLine(kTool, Tr("unknown command %s", command));
}

}  // namespace
}  // namespace slate::tools

int main(int argc, char** argv) {
  return slate::tools::RunTool(argc, argv, slate::tools::kTool, {slate::tools::kHelp, slate::tools::kOutputNote}, slate::tools::Run);
}
