// Course files: a zip archive of a course folder read from its bytes into memory, with every
// refusal a stranger's archive calls for. Nothing is ever unpacked to a disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace slate::platform {

// More files than any course of the era had; an archive beyond it is no course.
inline constexpr std::size_t kMaxArchiveFiles = 4096;
// The most an archive may unpack to, and the most an archive file may be.
inline constexpr std::uint64_t kMaxUnpackedBytes = std::uint64_t{64} << 20;
// An archive that unpacks to more than this many times its packed size is taken for a zip bomb,
// once it unpacks to more than kRatioFloorBytes (below that, nothing it holds can hurt).
inline constexpr std::uint64_t kMaxPackRatio = 100;
inline constexpr std::uint64_t kRatioFloorBytes = std::uint64_t{1} << 20;
// The extensions of a course file, in lower case: a zip made by any tool, or slate-pack's.
inline constexpr std::string_view kZipExtension = ".zip";
inline constexpr std::string_view kCourseFileExtension = ".slate";

// One file of the course, named by its path below the course's folder in the archive.
struct ArchiveFile {
  std::string name;  // '/' between folders, bytes as the archive holds them
  std::vector<std::uint8_t> bytes;
};

// What an archive holds for the player.
struct Archive {
  // The folder of the archive that is the course: the one that holds the shared definitions
  // file (the shallowest such), else the one top folder every name is in, else the top ("").
  std::string folder;
  std::vector<ArchiveFile> files;    // the files inside `folder`, in byte order of name
  std::vector<std::string> skipped;  // names left out: hidden, links or unusable, as the archive has them
  bool has_course = false;           // `folder` holds the shared definitions file
};

// The archive, or the one line (without the file's name) that says why it is refused.
struct ArchiveRead {
  std::optional<Archive> archive;
  std::string problem;
};

// Reads a zip archive from memory: lists it, refuses a damaged, encrypted, climbing, oversized
// or bomb-like one, and unpacks the files of its course folder, each checked against its CRC.
// (archive.cpp, over minizip; the page's player has it of the page's own reader, which is built
// from that file.)
ArchiveRead ReadArchive(std::span<const std::uint8_t> bytes);

// `name` with its ASCII letters in lower case, as course files' and course folders' names are
// compared: bytes above 127 (Hebrew names) compare exactly, whatever the locale.
std::string FoldedName(std::string_view name);

// Whether a file's name ends in a course file's extension (letter case aside).
bool HasCourseFileExtension(std::string_view name);

// Whether a name (one part of a path) is one its system hides, which no lesson names: a leading
// dot (.DS_Store, .git, a Mac's ._ forks) or a file systems keep in every folder (Thumbs.db,
// desktop.ini), as the page leaves them out of a folder too.
bool IsHiddenName(std::string_view part);

// Whether an archive's name (a path, '/' between folders) names the shared definitions file, in
// any letter case: the file whose folder is the course.
bool IsSharedDefinitionsName(std::string_view name);

}  // namespace slate::platform
