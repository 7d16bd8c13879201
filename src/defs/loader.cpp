// Placeholder bodies until this file is written.
#include "defs/loader.h"

#include "shell/runtime.h"

namespace slate::defs {
void LoadDefinitions([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::span<const std::uint8_t> bytes, [[maybe_unused]] std::int16_t start, [[maybe_unused]] char marker, [[maybe_unused]] std::string_view file_name) { }
void StoreLine([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::string_view line) { }
std::string FindSeeTarget([[maybe_unused]] const Runtime& rt, [[maybe_unused]] std::int16_t index) { return {}; }
IncludeLookup FindIncludeName([[maybe_unused]] const Runtime& rt, [[maybe_unused]] std::string_view file_name) { return {}; }
void ReserveStore([[maybe_unused]] Runtime& rt, [[maybe_unused]] Block block, [[maybe_unused]] std::size_t capacity) { }
void ReleaseStore([[maybe_unused]] Runtime& rt, [[maybe_unused]] Block block) { }

}  // namespace slate::defs
