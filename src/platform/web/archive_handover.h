// A course file's reading handed from the page's course file reader to its player: what
// ReadArchive gives, as bytes that the page copies from the reader's memory into the player's,
// and back. Both programs come from one build; the player still takes nothing on trust.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/files/archive.h"

namespace slate::platform::web {

// The reading as bytes: the refusal's line, or the course folder, whether it holds a course,
// the names left out and every file with its bytes.
std::vector<std::uint8_t> EncodeArchiveRead(const ArchiveRead& read);

// The reading that EncodeArchiveRead wrote; nothing when the bytes are not such a reading
// (cut short, a count or a size past their end, or bytes left over).
std::optional<ArchiveRead> DecodeArchiveRead(std::span<const std::uint8_t> bytes);

}  // namespace slate::platform::web
