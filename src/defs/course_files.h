// The definitions files of a run and the parts of the window table they fill: the shared file
// from the table's first window, an include file after it, then the lesson file. All from bytes:
// the caller reads the files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/defs_state.h"
#include "core/runtime_fwd.h"
#include "defs/lines.h"
#include "platform/files/course_folder.h"

namespace slate::defs {

// The shared definitions file, read once before the first lesson; holding it makes a folder a course.
inline constexpr std::string_view kSharedFile = platform::kSharedDefinitions;

// The capacity of the line store each file of a run is loaded into.
std::size_t StoreCapacity(Block block);

// Loads the shared file into a fresh shared block; the lessons' windows then begin after it
// (FirstLessonWindow, IncludeEnd).
void LoadSharedFile(Runtime& rt, std::span<const std::uint8_t> bytes);
// Replaces the include file: its block is reserved afresh, its windows follow the shared ones and
// the lesson's windows follow them (IncludeEnd).
void LoadIncludeFile(Runtime& rt, std::string_view name, std::span<const std::uint8_t> bytes);
// Loads a lesson file into a fresh lesson block, its windows after the include file's.
void LoadLessonFile(Runtime& rt, std::string_view name, std::span<const std::uint8_t> bytes);
// Releases the lesson's block; its windows point into it, so they go with it.
void DropLesson(Runtime& rt);

}  // namespace slate::defs
