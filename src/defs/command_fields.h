// How the fields of a command line read: one pure parser for each command whose fields are more
// than a few numbers, called by the player and by the checker alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace slate::defs {

// The longest file name a line names; a longer one is cut to it.
inline constexpr std::size_t kFileNameLength = 30;
// The library name of a SPR line that stands for the main library, image list 3.
inline constexpr std::string_view kMainLibraryName = "MAIN";
// How much of a BAR line's rest makes the title.
inline constexpr std::size_t kTitleLength = 40;
// How much of a condition is evaluated: a hot spot's IFI or CON line, or a window-level IFI line.
inline constexpr std::size_t kHotConditionLength = 50;
inline constexpr std::size_t kWindowConditionLength = 255;

// Each parser reads `line` from `position`, the line's first "=" as ClassifyLine gives it.

// Why a BAR title is shorter than the rest of its line.
enum class TitleCut : std::uint8_t { kWhole, kAtComma, kAtLength };
struct BarFields {
  std::uint8_t fill = 0;
  std::uint8_t outline = 0;
  std::string_view title;  // what is drawn, a view of the line: the rest after field 3, cut to 40, then before a comma
  std::size_t title_begin = 0;  // where the title starts in the line (0-based; its end without one)
  TitleCut cut = TitleCut::kWhole;
};
// The fill and outline colours and the title of a BAR line.
BarFields ReadBarFields(std::string_view line, int position);

struct TexFields {
  std::uint8_t colour = 0;
  std::int16_t grid = 0;  // 0 or 1: the standard grid, 2: wider columns, 3: taller lines
};
// The colour and the grid of a TEX line (its size field is read and not used).
TexFields ReadTexFields(std::string_view line, int position);

struct PicFields {
  std::string file;  // cut to 30; empty clears the screen
};
// The picture a PIC line names (its numbers are read and not used).
PicFields ReadPicFields(std::string_view line, int position);

struct SprFields {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::string library;  // without blanks, cut to 30; "MAIN" is the main library
  std::int16_t image = 0;
  std::int16_t hide = 0;  // non-zero: loaded, not drawn
};
// The place, library, image and hide flag of a SPR line.
SprFields ReadSprFields(std::string_view line, int position);

struct AssFields {
  int variable = 1;  // the first field's low 8 bits, so 257 names variable 1
  std::int16_t value = 0;
};
// The variable and the value of an ASS line.
AssFields ReadAssFields(std::string_view line, int position);

// The window a SHO or SEE line names (field 1, cut to 10).
std::string ReadWindowName(std::string_view line, int position);

struct ChaFields {
  std::uint8_t key = 0;  // the first character of field 1, 0 when it is empty
  std::string target;    // field 2, cut to 10; "@LESSON" names a lesson instead
};
// The key and the target of a CHA line.
ChaFields ReadChaFields(std::string_view line, int position);
// The lesson a "0,@LESSON" in the line names (cut to 10; empty after a bare "0,@"), or nothing
// when the line holds no such mark.
std::optional<std::string> ReadChaLessonMark(std::string_view line);

// The fields of an IFI or CON line: a hot spot number (0 for a window-level IFI line) or a mark
// digit, the key or the mark letter it gives, its target window and its condition.
struct ConditionFields {
  std::string field1;
  int after_field1 = 0;  // where reading field 1 stopped
  std::string key;       // field 2
  std::string target;    // field 3, cut to 10
  std::string condition;  // the rest of the line after field 3, as written
};
// The four fields of an IFI or CON line.
ConditionFields ReadConditionFields(std::string_view line, int position);
// The key a condition line gives: the first character of field 2, or `empty_key` without one.
std::uint8_t KeyOf(const ConditionFields& fields, std::uint8_t empty_key);
// Field 1 of a window-level IFI line; any other field 1 makes the line a hot spot's or nobody's.
inline constexpr std::string_view kWindowLevelIfi = "0";
// The fields of an IFI line as the window interpreter reads them: from after its first "=", or
// from its end when it has none (field 1 is then empty, so the line never acts). A pick reads a
// hot spot's IFI line with ReadConditionFields from ClassifyLine's position instead, which is 0
// without an "=": from the start of the line.
ConditionFields ReadWindowIfiFields(std::string_view line);
// The hot spot that an IFI line's field 1 names as a pick matches it (a whole number, 1 or
// more), or 0 when it names none.
std::int32_t IfiHotSpot(std::string_view field1);

}  // namespace slate::defs
