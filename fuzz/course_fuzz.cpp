// Fuzz target: a well-formed but hostile course built from the input bytes. A shared file and
// a lesson file made of real command lines and the window names the engines compose, a path
// that runs the four engines, and a script of clicks on hot spots and toolbar buttons and of
// the engines' keys. The run must end when the script is used up: an engine that loops
// without reading the pointer shows up as a timeout.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"
#include "defs/course_files.h"
#include "gfx/packed.h"
#include "gfx/shapes.h"
#include "platform/files/course_dir.h"
#include "platform/files/exit.h"
#include "platform/files/script.h"
#include "platform/files/trace.h"
#include "platform/machine/headless.h"
#include "shell/devices.h"
#include "shell/lesson_path.h"
#include "shell/screens.h"

namespace {

// Suffixes the engines put after their prefix.
constexpr std::string_view kSuffixes[] = {
    // data exercise
    "MAINDATA", "DATA", "FDAT1", "FDAT2", "FDAT3", "FDAT9", "YDAT11", "YDAT12", "YDAT13", "YDAT21",
    "YG1", "YG2", "YG3", "YRS1", "YRS11", "YRS2", "YRS22", "YM", "YM1", "NES1", "YD", "YD1", "FY",
    "FRS2", "FRS3", "FRS23", "FYY", "FNES1", "EXIT",
    // matching exercise
    "MATCH", "SOURCE", "DEST", "A1", "B2", "A2", "B1", "FDABELS", "FDABELD", "FDEST", "CA1", "CB2",
    "YA1", "YA11", "YB2", "YB22", "YMM",
    // numbered exercise and its feedback
    "TIT3", "0.3", "F3.HERE", "ND4", "KR", "F3.54", "F3.55", "F3.56", "F3.1", "F3.2", "F3.3",
    "F3.7", "F3.8", "F3.10", "F3.11", "F3.12", "F3.DABEL", "F3.46", "F3.5Y", "F3.5Y2", "F3.5",
    "F3.6", "F3.40", "F3.41", "F3.43", "F3.44", "F3.45", "F3.4", "Y3.1", "Y3.2", "Y3.3", "Y3.5",
    "Y3.7", "Y3.13", "Y3.15", "Y31", "Y33", "Y3.8", "Y3.9", "Y3.11", "Y3.12", "F3.20", "F3.21",
    "F3.33", "F3.23", "F3.22", "F3.25", "F3.26", "F3.29", "F3.30", "F3.31", "F3.50", "F3.51",
    "F3.52", "F3.53", "F3.58", "F3.59", "DUMMY", "D1", "SUM1"};

// Names used without a prefix.
constexpr std::string_view kPlainNames[] = {
    "CLAER", "FRS",   "NES1",  "NES2",  "NES3", "CA1",   "CB2",   "CA2",   "CI9",  "Y3.20",
    "Y3.21", "Y3.22", "Y3.23", "Y3.24", "F2.12", "ND4",  "KR",    "ZR1",   "PETEK", "EXIT",
    "FM",    "FM1",   "FM2",   "FM3",   "FM9",  "MUM1",  "CLOSE", "MENU",  "A",    "B",
    "XXHELP", "XXA"};

// Make draws one of these and Name puts it before the suffixes. With the empty one a composed name
// is the bare suffix.
constexpr std::string_view kPrefixes[] = {"L1", "Q", "", "M1", "ABCDEFGH", "X"};
// WAIT, the empty kind and ZZ match no branch of EngineWindows, so a path can name them but no
// windows are made for them.
constexpr std::string_view kKinds[] = {"INTRO", "DATA", "MATCH", "0.3", "SUMMERY", "WAIT", "", "ZZ"};
constexpr char kKeys[] = "123456789ABCDEFGHINXxZHMY";
constexpr char kMarks[] = "CNSQD123";
// CourseRoot writes the first three. NONE.SCR and the empty name have no file behind them, so a
// #PIC line can also ask for a picture that is not there.
constexpr std::string_view kPictures[] = {"P.SCR", "QKMAIN.SCR", "BAD.SCR", "NONE.SCR", ""};
constexpr std::string_view kLibraries[] = {"MAIN", "S1.LIB", "S2.LIB", "S3.LIB", "BAD.LIB", "NONE.LIB"};

// Either the upper left corner of a frame, in slots_, or a point to click, in spots_. The far
// corner is not kept.
struct Box {
  int x1 = 0, y1 = 0;
};

// A small course directory with real pictures and libraries, made once per process.
const std::filesystem::path& CourseRoot() {
  // A local static is initialised on the first call only, so later inputs reuse the directory
  // without writing it again.
  static const std::filesystem::path root = [] {
    // One directory for every fuzzing process: the files are the same each time, and each is
    // written beside its place and renamed into it, so that a reader never sees half a file.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "slate-course-fuzz";
    // The overloads that take an error_code report a file system error there instead of throwing,
    // so such an error does not end the process from this function.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    auto write = [&dir](const char* name, const std::vector<std::uint8_t>& bytes) {
      // The process id in the name keeps two processes that start together from writing into the
      // same part file.
      const std::filesystem::path part = dir / (std::string(name) + "." + std::to_string(getpid()));
      {
        // The inner block closes the stream before the rename, so the file is flushed by the time
        // it gets its final name.
        std::ofstream out(part, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      }
      std::error_code rename_error;
      std::filesystem::rename(part, dir / name, rename_error);
    };
    using slate::gfx::MakeSolidImage;
    write("QKSHAPE.LIB", slate::gfx::BuildShapeLibrary({MakeSolidImage(8, 8, 1), MakeSolidImage(20, 10, 2),
                                                        MakeSolidImage(3, 3, 3), MakeSolidImage(40, 30, 1)}));
    write("S1.LIB", slate::gfx::BuildShapeLibrary({MakeSolidImage(6, 6, 3)}));
    write("S2.LIB", slate::gfx::BuildShapeLibrary({MakeSolidImage(12, 5, 2), MakeSolidImage(1, 1, 1)}));
    // A library without a single image, beside the ordinary ones.
    write("S3.LIB", slate::gfx::BuildShapeLibrary({}));
    // Raw bytes instead of the output of BuildShapeLibrary, so that the loader also meets a file
    // the builder did not make.
    write("BAD.LIB", {0xD3, 0xFF});
    // Each byte is 7 more than the last, cut to eight bits (byte 36 is 252, byte 37 is 259 - 256 =
    // 3), so no two neighbours are equal. QKMAIN.SCR below is the opposite case, one value
    // throughout.
    std::vector<std::uint8_t> screen(slate::gfx::kScreenImageBytes);
    for (std::size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<std::uint8_t>(i * 7);
    write("P.SCR", slate::gfx::PackBytes(screen));
    write("QKMAIN.SCR", slate::gfx::PackBytes(std::vector<std::uint8_t>(slate::gfx::kScreenImageBytes, 0x55)));
    write("BAD.SCR", {0xD3, 0x00, 0xD3});
    std::vector<std::uint8_t> font(1792);
    // The product alone repeats every 256 bytes. The shifted index, at most 223, tells those
    // blocks apart: byte 0 is 0, while byte 256 is 0 ^ 32 = 32.
    for (std::size_t i = 0; i < font.size(); ++i) font[i] = static_cast<std::uint8_t>((i * 37) ^ (i >> 3));
    write("5x5.fon", font);
    return dir;
  }();
  return root;
}

// Turns the provider's bytes into the text of both files and remembers where the hot spots landed.
// Make has to run once, before anything else: Script aims at the points Make collected, and Shared
// and Lesson are empty until then. When the bytes run out, each ranged draw returns its lower
// bound, which keeps the rest of the course short.
class CourseMaker {
 public:
  explicit CourseMaker(FuzzedDataProvider& in) : in_(in) {}

  // The order matters. The prefix comes first because names are composed from it, and Frames comes
  // before any window because a window's hot spots are placed from the corners it stores. The path
  // comes before the engine windows because it decides which are made.
  void Make() {
    prefix_ = Pick(kPrefixes);
    // Indexed by slot number, 1 to 15; entry 0 is never filled. A slot that Frames skips keeps the
    // corner 0,0.
    slots_.assign(16, Box{});
    shared_ = Frames();
    const int shared_windows = in_.ConsumeIntegralInRange(0, 8);
    for (int i = 0; i < shared_windows; ++i) shared_ += Window();
    if (in_.ConsumeBool()) shared_ += Skeleton("MUM1", 1, "12XM", "DDDD");
    lesson_ = Assignments();
    lesson_ += "#PAT=" + Path() + "\n";
    // Most courses carry the windows each engine of their path waits on, so that the picks
    // reach the engines' inner states; the other windows come from the names they compose.
    const std::vector<std::string> kinds = path_kinds_;  // PAT lines in the windows add more
    // The loop runs over the copy because a #PAT line made inside it appends to path_kinds_, which
    // may move that vector's storage and leave the loop's iterators dangling.
    for (const std::string& kind : kinds) {
      // About one engine in five goes without its windows, and so does every engine once the input
      // is spent, since the draw is then 0.
      if (in_.ConsumeIntegralInRange(0, 4) == 0) continue;
      lesson_ += EngineWindows(kind);
    }
    const int lesson_windows = in_.ConsumeIntegralInRange(1, 28);
    for (int i = 0; i < lesson_windows; ++i) lesson_ += Window();
  }

  // Clicks on the hot spots made, on the toolbar and elsewhere, and the engines' keys.
  std::string Script(FuzzedDataProvider& in, bool keys_only) {
    // Script indexes its tables itself, because Pick draws from the course's provider and not from
    // the one given here.
    static constexpr std::string_view kKeyNames[] = {"Z", "X", "x", "H", "ENTER", "M", "1", "2", "3",
                                                     "N", "UP", "DOWN", "LEFT", "RIGHT", "ESC"};
    // These points lie above the ordinary frames, whose top edge is never higher than 32.
    static constexpr int kToolbar[3][2] = {{33, 18}, {72, 18}, {111, 18}};
    std::string text;
    const int events = in.ConsumeIntegralInRange(4, 90);
    // The second test ends the script with its bytes. Without it, spent input would go on adding
    // the first key, as each draw would be 0. No bytes at all give an empty script.
    for (int i = 0; i < events && in.remaining_bytes() > 0; ++i) {
      // Of ten values, 0 to 2 are keys, 3 and 4 the toolbar, 5 to 7 a click on a hot spot, 8 a
      // right click there and 9 a click anywhere. Without hot spots, 5 to 8 also click anywhere.
      // With keys_only the value is drawn but not used.
      const int what = in.ConsumeIntegralInRange(0, 9);
      if (keys_only || what <= 2) {
        text += "key " + std::string(kKeyNames[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kKeyNames) - 1)]) + "\n";
      } else if (what <= 4) {
        const auto& b = kToolbar[in.ConsumeIntegralInRange(0, 2)];
        text += "click " + std::to_string(b[0]) + " " + std::to_string(b[1]) + "\n";
      } else if (what <= 8 && !spots_.empty()) {
        // A frame may start off the screen, so the point is brought back to its edge: a corner at
        // x -400 with a hot spot 6 to the right gives -394, which becomes 0.
        const auto& s = spots_[in.ConsumeIntegralInRange<std::size_t>(0, spots_.size() - 1)];
        text += std::string(what == 8 ? "rclick " : "click ") + std::to_string(Clamp(s.x1, 319)) + " " +
                std::to_string(Clamp(s.y1, 199)) + "\n";
      } else {
        text += "click " + std::to_string(in.ConsumeIntegralInRange(0, 319)) + " " +
                std::to_string(in.ConsumeIntegralInRange(0, 199)) + "\n";
      }
    }
    return text;
  }

  // Both return references to members, so they are good only as long as the maker lives.
  const std::string& Shared() const { return shared_; }
  const std::string& Lesson() const { return lesson_; }

 private:
  // The range includes both ends, hence N - 1. An entry listed twice in a table is drawn twice as
  // often, which is how the tables set their weights.
  template <typename T, std::size_t N>
  T Pick(const T (&table)[N]) {
    return table[in_.ConsumeIntegralInRange<std::size_t>(0, N - 1)];
  }
  static int Clamp(int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); }
  std::string Num(int lo, int hi) { return std::to_string(in_.ConsumeIntegralInRange(lo, hi)); }
  // A number field that is now and then empty, hostile or not a number at all.
  std::string Field(int lo, int hi) {
    // Thirteen values of sixteen give a number in range. On spent input the draw is 0 and the
    // field is empty.
    switch (in_.ConsumeIntegralInRange(0, 15)) {
      case 0: return "";
      case 1: return std::to_string(in_.ConsumeIntegral<std::int16_t>());
      case 2: return "x";
      default: return Num(lo, hi);
    }
  }

  std::string Name() {
    // Six in ten are prefix and suffix, such as L1 and MAINDATA giving L1MAINDATA, three in ten
    // are plain names and the last is free bytes.
    const int choice = in_.ConsumeIntegralInRange(0, 9);
    if (choice <= 5) return std::string(prefix_) + std::string(Pick(kSuffixes));
    if (choice <= 8) return std::string(Pick(kPlainNames));
    // These bytes can hold commas or line ends, so a single name may shift the fields of its line
    // or split it in two.
    return in_.ConsumeRandomLengthString(12);
  }

  // Joins one to three terms, for example [10>=3]ORL1DATA@2. AND is written with spaces around it
  // and OR without, so OR runs straight into its neighbours.
  std::string Condition() {
    std::string text;
    const int terms = in_.ConsumeIntegralInRange(1, 3);
    for (int i = 0; i < terms; ++i) {
      if (i > 0) text += in_.ConsumeBool() ? " AND " : "OR";
      switch (in_.ConsumeIntegralInRange(0, 3)) {
        case 0: {
          static constexpr std::string_view kOps[] = {"=", ">", "<", "<>", ">=", "<=", "=="};
          text += "[" + Field(0, 52) + std::string(Pick(kOps)) + Field(-2, 9) + "]";
          break;
        }
        case 1: text += Name() + "@" + Field(0, 14); break;
        default: text += Name();
      }
    }
    return text;
  }

  // Exactly one character, put before the # of most lines inside a window. Three of the eight
  // entries are the opening bracket.
  std::string Lead() {
    static constexpr std::string_view kLeads[] = {"(", "(", "(", " ", ")", "2", "\xC8", "\t"};
    return std::string(Pick(kLeads));
  }

  // sizeof counts the closing zero byte, so the last key is at sizeof - 2: 26 - 2 = 24 for the 25
  // keys here. With - 1 a zero byte could get into the text.
  std::string Key() { return std::string(1, kKeys[in_.ConsumeIntegralInRange<std::size_t>(0, sizeof kKeys - 2)]); }
  std::string Mark() { return std::string(1, kMarks[in_.ConsumeIntegralInRange<std::size_t>(0, sizeof kMarks - 2)]); }

  // Writes the #FRA lines and, as a side effect, fills slots_. About one slot in five gets no
  // line.
  std::string Frames() {
    std::string text;
    for (int s = 1; s <= 15; ++s) {
      if (in_.ConsumeIntegralInRange(0, 4) == 0) continue;
      Box& b = slots_[static_cast<std::size_t>(s)];
      int x1, y1, x2, y2;
      if (in_.ConsumeIntegralInRange(0, 12) == 0) {  // corners anywhere, inverted or off screen
        x1 = in_.ConsumeIntegralInRange(-400, 700);
        y1 = in_.ConsumeIntegralInRange(-400, 700);
        x2 = in_.ConsumeIntegralInRange(-400, 700);
        y2 = in_.ConsumeIntegralInRange(-400, 700);
      } else {
        // These corners are never inverted but may still pass the right or bottom edge: 300 + 200
        // puts x2 at 500.
        x1 = in_.ConsumeIntegralInRange(0, 300);
        y1 = in_.ConsumeIntegralInRange(32, 190);
        x2 = x1 + in_.ConsumeIntegralInRange(4, 200);
        y2 = y1 + in_.ConsumeIntegralInRange(4, 120);
      }
      // Window and Skeleton add this corner to positions inside the window to get screen points,
      // so it must match the line written below.
      b = {x1, y1};
      text += "#FRA=" + std::to_string(s) + "," + std::to_string(x1) + "," + std::to_string(y1) + "," +
              std::to_string(x2) + "," + std::to_string(y2) + "," + Num(0, 15) + "," + Num(0, 15) + "\n";
    }
    return text;
  }

  std::string Assignments() {
    std::string text;
    const int n = in_.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < n; ++i) {
      static constexpr std::string_view kVars[] = {"1", "1", "2", "10", "50", "0", "51", "257"};
      text += "#ASS=" + std::string(Pick(kVars)) + "," + Field(-1, 9) + "\n";
    }
    return text;
  }

  // Gives pairs of kind and argument, such as DATA,L1,INTRO,MENU, and appends each entry to
  // path_kinds_. Line calls it too, so a #PAT line in a shared window, made before Make takes its
  // copy, also earns engine windows; one in a lesson window comes too late for that.
  std::string Path() {
    std::string path;
    const int entries = in_.ConsumeIntegralInRange(1, 4);
    for (int i = 0; i < entries; ++i) {
      const std::string_view kind = Pick(kKinds);
      std::string argument = std::string(prefix_);
      if (kind == "INTRO" || kind == "SUMMERY") argument = in_.ConsumeBool() ? "MENU" : Name();
      // One entry in eight gets any prefix as its argument, even where a window name belongs or
      // where the course uses another prefix.
      if (in_.ConsumeIntegralInRange(0, 7) == 0) argument = std::string(Pick(kPrefixes));
      if (!path.empty()) path += ",";
      path += std::string(kind) + "," + argument;
      // SUMMERY is recorded as INTRO, so both get the same windows. The argument goes along
      // because it names the first of them.
      path_kinds_.push_back(kind == "INTRO" || kind == "SUMMERY" ? "INTRO:" + argument : std::string(kind));
    }
    return path;
  }

  // The windows an engine waits on, with hot spots that carry the keys it acts on.
  std::string EngineWindows(const std::string& kind) {
    // The windows carry the course's own prefix even when Path gave the entry a different one.
    const std::string p(prefix_);
    std::string text;
    if (kind == "DATA") {
      text += Skeleton(p + "MAINDATA", 1, "12ZXH3", "DDDDDD");
      text += Skeleton(p + "DATA", 2, "", "");
      text += Skeleton(p + "FDAT1", 3, "2XxZ", "DDDD");
      text += Skeleton(p + "FDAT2", 3, "1XZ", "DDD");
      text += Skeleton(p + "FY", 5, "H1", "DD");
    } else if (kind == "MATCH") {
      text += Skeleton(p + "MATCH", 2, "", "");
      text += Skeleton(p + "SOURCE", 3, "123A", "DDDD");
      text += Skeleton(p + "DEST", 5, "ABC1", "DDDD");
      text += Skeleton("CA1", 6, "", "");
      text += Skeleton("CB2", 6, "", "");
      // The plain CA1 is already there; this adds a second window under the prefixed name about
      // half the time.
      if (in_.ConsumeBool()) text += Skeleton(p + "CA1", 6, "", "");
    } else if (kind == "0.3") {
      text += Skeleton(p + "TIT3", 2, "", "");
      text += Skeleton(p + "0.3", 1, "123N45Q", "CNCSN1Q");
      text += Skeleton(p + "ND4", 4, "1", "D");
      text += Skeleton(p + "KR", 8, "2", "D");
      text += Skeleton(p + "F3.HERE", 6, "", "");
      if (in_.ConsumeBool()) text += Skeleton(p + "F3.4", 5, "H", "D");
    } else if (kind.rfind("INTRO:", 0) == 0) {
      // Drops the six characters of "INTRO:", so INTRO:MENU leaves MENU. The argument can be
      // empty, and the window is then called MENU.
      const std::string first = kind.substr(6);
      text += Skeleton(first.empty() ? "MENU" : first, 1, "123XM", "DDDDD");
      text += Skeleton(Name(), 2, "1X", "DD");
      text += Skeleton(Name(), 3, "XM", "DD");
    }
    return text;
  }

  // A window of that name with one hot spot per key (and mark letter), then a few lines.
  std::string Skeleton(const std::string& name, int slot, std::string_view keys, std::string_view marks) {
    static constexpr std::string_view kSkeletonKinds[] = {"0", "0", "0", "0", "1", "11", "20"};
    std::string text = "#WIN=0," + name + "," + std::to_string(slot) + "," + std::string(Pick(kSkeletonKinds)) + "\n";
    // There is no range check here as there is in Window: callers must pass a slot from 0 to 15,
    // and those in this class pass 1 to 8.
    const Box origin = slots_[static_cast<std::size_t>(slot)];
    // marks is read at the same index as keys, so it must be at least as long.
    for (std::size_t k = 0; k < keys.size(); ++k) {
      // Six hot spots to a row, 12 apart across and 10 down, each 9 by 7, so they do not overlap.
      // The seventh, k = 6, starts the second row at 2,12.
      const int x1 = 2 + 12 * static_cast<int>(k % 6), y1 = 2 + 10 * static_cast<int>(k / 6);
      // Adding 4 and 3 lands near the middle of the 9 by 7 box, in screen coordinates.
      spots_.push_back({origin.x1 + x1 + 4, origin.y1 + y1 + 3});
      // With keys 12ZXH3 and marks all D, k = 1 gives #ICO=2,14,2,23,9,0,D,2.
      text += "#ICO=" + std::to_string(k + 1) + "," + std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x1 + 9) + "," +
              std::to_string(y1 + 7) + ",0," + std::string(1, marks[k]) + "," + std::string(1, keys[k]) + "\n";
    }
    // Lets Line go on numbering where the skeleton stopped: after six keys the next hot spot in
    // order is 7.
    hot_count_ = static_cast<int>(keys.size());
    const int lines = in_.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < lines && in_.remaining_bytes() > 0; ++i) text += Line(origin);
    return text + "#END\n";
  }

  std::string Window() {
    static constexpr std::string_view kWindowKinds[] = {"0", "0", "0", "0", "1", "11", "20", "20", ""};
    // One window in ten may name a slot outside the table, down to -1 or up to 16.
    const int slot = in_.ConsumeIntegralInRange(0, 9) == 0 ? in_.ConsumeIntegralInRange(-1, 16)
                                                           : in_.ConsumeIntegralInRange(1, 8);
    std::string text = "#WIN=0," + Name() + "," + std::to_string(slot) + "," + std::string(Pick(kWindowKinds)) + "\n";
    // Slots outside 1 to 15 have no stored corner and would index past slots_ or into its unused
    // entry, so they count from 0,0.
    const Box origin = slot >= 1 && slot <= 15 ? slots_[static_cast<std::size_t>(slot)] : Box{};
    hot_count_ = 0;
    const int lines = in_.ConsumeIntegralInRange(0, 10);
    for (int i = 0; i < lines && in_.remaining_bytes() > 0; ++i) text += Line(origin);
    // One window in six has no end line, so whatever follows, often another #WIN, arrives while it
    // is still open.
    if (in_.ConsumeIntegralInRange(0, 5) != 0) text += "#END\n";
    return text;
  }

  std::string Line(const Box& origin) {
    // Hot spots take three of the 25 values and #CHA with a name two, so they come up more often.
    // Besides returning text, a line can add to spots_, hot_count_ and path_kinds_.
    switch (in_.ConsumeIntegralInRange(0, 24)) {
      case 0:
      case 1:
      case 2: {
        const int x1 = in_.ConsumeIntegralInRange(0, 120), y1 = in_.ConsumeIntegralInRange(0, 80);
        const int x2 = x1 + in_.ConsumeIntegralInRange(0, 40), y2 = y1 + in_.ConsumeIntegralInRange(0, 30);
        // The middle of the box moved by the frame's corner: x from 10 to 30 in a frame at 100
        // gives 120.
        spots_.push_back({origin.x1 + (x1 + x2) / 2, origin.y1 + (y1 + y2) / 2});
        static constexpr std::string_view kLooks[] = {"0", "1", "2", "3", "4", "5", "100", "255"};
        // Numbered in order, or left to the loader ("x" reads as no number); now and then a
        // number beyond the table, which ends the load.
        ++hot_count_;
        const int how = in_.ConsumeIntegralInRange(0, 160);
        // Of 161 values, one gives a Field, 16 give x, 16 a random number from 1 to 13, and the
        // other 128 the running count. The count stops at 13, so a fourteenth hot spot repeats
        // that number.
        const std::string number = how == 0 ? Field(0, 15) : how <= 16 ? "x" : how <= 32 ? Num(1, 13) : std::to_string(std::min(hot_count_, 13));
        return "#ICO=" + number + "," + std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) +
               "," + std::to_string(y2) + "," + std::string(Pick(kLooks)) + "," + Mark() + "," + Key() + "\n";
      }
      case 3: return "#GIC=" + Field(0, 15) + "," + Field(0, 15) + ",1," + Field(-1, 5) + "," + Field(-1, 5) + "," +
                     Field(-1, 5) + "," + Field(-1, 5) + "\n";
      case 4: return Lead() + "#CON=" + Num(1, 9) + "," + Mark() + "," + Name() + "," + Condition() + "\n";
      case 5: return Lead() + "#IFI=0," + Key() + "," + Name() + "," + Condition() + "\n";
      case 6: return Lead() + "#IFI=" + Num(1, 13) + "," + (in_.ConsumeBool() ? "D" : Key()) + "," +
                     (in_.ConsumeIntegralInRange(0, 4) == 0 ? " " : Name()) + "," + Condition() + "\n";
      case 7:
      case 8: return Lead() + "#CHA=" + Key() + "," + Name() + "\n";
      case 9: return Lead() + (in_.ConsumeBool() ? "#CHA=" + Key() + ",@NEXT" : "#CHA=0,@LESSON2") + "\n";
      case 10: return Lead() + "#SHO=" + Name() + "\n";
      case 11: return Lead() + "#SEE=" + Name() + "\n";
      case 12: return Lead() + "#LAS\n";
      case 13: return Lead() + "#ASS=" + Field(0, 51) + "," + Field(-3, 9) + "\n";
      case 14: return Lead() + "#BAR=" + Field(0, 15) + "," + Field(0, 15) + ",1," + in_.ConsumeRandomLengthString(24) + "\n";
      case 15: return Lead() + "#TEX=" + Field(0, 15) + "," + Field(0, 3) + "," + Field(0, 4) + "\n";
      case 16: return Lead() + "#PIC=0,0," + std::string(Pick(kPictures)) + ",0\n";
      case 17: return Lead() + "#SPR=" + Field(-10, 330) + "," + Field(-10, 210) + ",0,0," + std::string(Pick(kLibraries)) +
                      "," + Field(0, 5) + "," + Field(0, 1) + "\n";
      case 18: return Lead() + "#PAL=" + Field(-1, 16) + "," + Field(0, 63) + "\n";
      case 19: return Lead() + "#PAI=" + Field(-20, 340) + "," + Field(-20, 220) + "," + Field(-20, 340) + "," +
                      Field(-20, 220) + "," + Field(0, 15) + "\n";
      case 20: return Lead() + "#CLE=" + Field(0, 16) + "\n";
      case 21: return "#PAT=" + Path() + "\n";
      // Free bytes with no lead in front, so the line may begin with anything, a command or
      // nothing at all.
      case 22: return in_.ConsumeRandomLengthString(40) + "\n";
      default: return Lead() + in_.ConsumeRandomLengthString(30) + "\n";
    }
  }

  FuzzedDataProvider& in_;
  // Views a literal in kPrefixes, which lives as long as the program, so it cannot dangle.
  std::string_view prefix_;
  std::vector<Box> slots_;
  std::vector<Box> spots_;  // screen points inside the hot spots made so far
  int hot_count_ = 0;  // ICO lines of the window being made
  std::vector<std::string> path_kinds_;  // the path's engines, "INTRO:" with the first window
  std::string shared_;
  std::string lesson_;
};

// A view without a copy: the string must outlive the span and stay unchanged while it is in use.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

// Splits the input into two switches, the script's bytes and the course, then loads both files
// into a fresh runtime and plays the path and the closing window. The platform, trace and runtime
// are new for each input; only the course directory is shared between runs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  // On empty input this draw and the next are both 0, so authoring and keys_only are both true.
  const bool authoring = in.ConsumeIntegralInRange(0, 7) == 0;
  const bool keys_only = in.ConsumeIntegralInRange(0, 15) == 0;
  // The script's bytes are set apart first, so that a long course never leaves it empty.
  const std::vector<std::uint8_t> script_bytes = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange(0, 160));
  CourseMaker course(in);
  // Must come before Script, which would otherwise find no hot spots and click only on the toolbar
  // and at random points.
  course.Make();
  // The provider only points into script_bytes, so that vector has to stay alive until the script
  // text is made.
  FuzzedDataProvider script_in(script_bytes.data(), script_bytes.size());
  std::string error;
  const std::string script_text = course.Script(script_in, keys_only);
#ifdef COURSE_FUZZ_PRINT  // to read what a saved input makes: build with -DCOURSE_FUZZ_PRINT
  std::fprintf(stderr, "=== SHARED\n%s=== LESSON\n%s=== SCRIPT\n%s", course.Shared().c_str(), course.Lesson().c_str(), script_text.c_str());
#endif
  auto script = slate::platform::ParseScript(script_text, &error);

  slate::platform::Trace trace;
#ifdef COURSE_FUZZ_PRINT
  trace.KeepInMemory();
#endif
  // Text that ParseScript does not accept leaves an empty script, and the course is still run.
  slate::platform::HeadlessPlatform plat(script ? std::move(*script) : slate::platform::Script{}, trace,
                                         slate::platform::HeadlessPlatform::Options{keys_only});
  slate::platform::CourseDir dir(CourseRoot());
  slate::Runtime rt(plat, dir, trace);
  try {
    slate::shell::StartDevices(rt);
    rt.shell.AuthoringMode = authoring;
    // The shared file is loaded first, then the lesson. Both spans view strings owned by course,
    // which outlives the run.
    slate::defs::LoadSharedFile(rt, Bytes(course.Shared()));
    slate::defs::LoadLessonFile(rt, "LESSON.DEF", Bytes(course.Lesson()));
    slate::shell::RunLessonPath(rt);
    // Reached only when the path returns normally; a ProgramExit from any call above skips it and
    // counts as an ordinary end of the run.
    slate::shell::RunClosingWindow(rt);
  } catch (const slate::platform::ProgramExit& e) {
#ifdef COURSE_FUZZ_PRINT
    std::fprintf(stderr, "exit %d %s\n", e.status, e.message.c_str());
#else
    (void)e;
#endif
  }
#ifdef COURSE_FUZZ_PRINT
  for (const std::string& line : trace.Lines()) std::fprintf(stderr, "%s\n", line.c_str());
#endif
  // A ProgramExit ends here too. Only a crash, a sanitizer report, an exception of another type or
  // a timeout marks the input as failing.
  return 0;
}
