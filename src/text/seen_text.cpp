// The record of what the learner sees, read as words: the texts turned into reading order, and
// each hot spot found its label among the texts drawn in and beside its box.
#include "text/seen_text.h"

#include <algorithm>
#include <limits>

#include "core/gfx_state.h"
#include "core/runtime.h"
#include "defs/window_table.h"
#include "lang/words.h"
#include "text/codepage.h"

namespace slate::text {

namespace {

constexpr char32_t kBlank = U' ';
// Blanks in a row that part a line into pieces, as columns of a word list or answers side by side
// are parted (a word and its letter, "ALEF   א", are not).
constexpr std::size_t kPieceGap = 4;
// How far beside a hot spot's box a piece of text may begin and still be its label: a few cells.
constexpr int kBesideReach = 4 * gfx::kGlyphColumns;
// A glyph's cell: its first row lies one pixel above the text's y, and it is drawn 5 pixels high.
constexpr int kGlyphTop = -1;
constexpr int kGlyphBottom = 5;

CodePoints Trimmed(const CodePoints& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && text[begin] == kBlank) ++begin;
  while (end > begin && text[end - 1] == kBlank) --end;
  return text.substr(begin, end - begin);
}

// A piece of a drawn text: its bytes and the screen columns its cells take.
struct Piece {
  std::string bytes;
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

// The pieces of a drawn text, parted by kPieceGap blanks or more.
std::vector<Piece> PiecesOf(const seen::DrawnText& t) {
  std::vector<Piece> out;
  const std::string& b = t.bytes;
  std::size_t i = 0;
  while (i < b.size()) {
    while (i < b.size() && b[i] == ' ') ++i;
    if (i >= b.size()) break;
    std::size_t end = i, blanks = 0;
    for (std::size_t k = i; k < b.size(); ++k) {
      blanks = b[k] == ' ' ? blanks + 1 : 0;
      if (blanks >= kPieceGap) break;
      if (b[k] != ' ') end = k + 1;
    }
    const int left = t.x + static_cast<int>(i) * gfx::kGlyphColumns;
    const int right = t.x + static_cast<int>(end) * gfx::kGlyphColumns - 1;
    out.push_back(Piece{b.substr(i, end - i), left, right, t.y + kGlyphTop, t.y + kGlyphBottom});
    i = end;
  }
  return out;
}

bool Inside(const Piece& p, const defs::CornerBox& b) {
  return p.left >= b.X1 && p.right <= b.X2 + 1 && p.top >= b.Y1 - 1 && p.bottom <= b.Y2 + 1;
}

// A piece stands on the box's row when the middle of its letters lies between the box's top and
// bottom: a line that only touches the box's edge belongs to the row above or below.
bool OnItsRow(const Piece& p, const defs::CornerBox& b) {
  const int middle = (p.top + p.bottom) / 2;
  return middle >= b.Y1 && middle <= b.Y2;
}

// How many pixels lie between the piece and the box, side by side.
int Gap(const Piece& p, const defs::CornerBox& b) {
  if (p.right < b.X1) return b.X1 - p.right - 1;
  if (p.left > b.X2) return p.left - b.X2 - 1;
  return 0;
}

// The texts wholly inside the box, joined; empty when none is.
std::string InsideText(std::span<const seen::DrawnText> texts, const defs::CornerBox& box) {
  std::string out;
  for (const seen::DrawnText& t : texts) {
    for (const Piece& p : PiecesOf(t)) {
      if (!Inside(p, box)) continue;
      const ReadText r = ReadDrawn(p.bytes);
      if (r.utf8.empty()) continue;
      if (!out.empty()) out += ' ';
      out += r.utf8;
    }
  }
  return out;
}

// The piece nearest the box on its row, within reach; the one drawn first on a tie.
const Piece* NearestBeside(const std::vector<Piece>& pieces, const defs::CornerBox& box) {
  const Piece* best = nullptr;
  int best_gap = std::numeric_limits<int>::max();
  for (const Piece& p : pieces) {
    if (!OnItsRow(p, box)) continue;
    const int gap = Gap(p, box);
    if (gap <= kBesideReach && gap < best_gap) {
      best = &p;
      best_gap = gap;
    }
  }
  return best;
}

}  // namespace

ReadText ReadDrawn(std::string_view drawn) {
  const Reading r = ReadDrawnText(FromCodePage(drawn), Direction::kAuto);
  return ReadText{EncodeUtf8(Trimmed(r.text)), r.direction};
}

ReadText PlayerWords(std::string utf8) {
  const Direction d = ResolvedDirection(DecodeUtf8(utf8).text, Direction::kAuto);
  return ReadText{std::move(utf8), d};
}

// TRANSLATORS: the name of an answer (a hot spot) that shows no words of its own.
std::string AnswerWords(int number) { return lang::Tr("answer %d", number); }

// The text stream writes a mark as one field: each word is a word without blanks in every
// language.
std::string MarkWord(seen::Mark mark) {
  switch (mark) {
    // TRANSLATORS: the mark of an answer judged right; one word without blanks.
    case seen::Mark::kRight: return lang::Tr("right");
    // TRANSLATORS: the mark of an answer judged wrong; one word without blanks.
    case seen::Mark::kWrong: return lang::Tr("wrong");
    // TRANSLATORS: the mark of an item of a matching exercise paired rightly; one word without blanks.
    case seen::Mark::kMatched: return lang::Tr("matched");
    case seen::Mark::kNone: break;
  }
  return "";
}

ReadText LabelOf(const Runtime& rt, std::int16_t window, std::uint8_t hot_spot) {
  const defs::WindowDef* w = defs::WindowAt(rt, window);
  const defs::HotSpot* h = defs::HotSpotOf(rt, window, hot_spot);
  if (w == nullptr || h == nullptr) return PlayerWords(AnswerWords(hot_spot));
  const defs::CornerBox box = defs::ScreenBoxOf(rt, *w, *h);
  const std::span<const seen::DrawnText> texts = seen::TextsOf(rt, window);
  const std::string inside = InsideText(texts, box);
  if (!inside.empty()) return ReadText{inside, ResolvedDirection(DecodeUtf8(inside).text, Direction::kAuto)};
  std::vector<Piece> pieces;
  for (const seen::DrawnText& t : texts) {
    for (Piece& p : PiecesOf(t)) pieces.push_back(std::move(p));
  }
  if (const Piece* beside = NearestBeside(pieces, box)) {
    ReadText r = ReadDrawn(beside->bytes);
    if (!r.utf8.empty()) return r;
  }
  return PlayerWords(AnswerWords(hot_spot));
}

std::vector<Choice> ChoicesOf(const Runtime& rt, std::int16_t window) {
  std::vector<Choice> out;
  const defs::WindowDef* w = defs::WindowAt(rt, window);
  if (w == nullptr) return out;
  for (int k = 1; k <= defs::HotSpotCount(*w); ++k) {
    const auto n = static_cast<std::uint8_t>(k);
    const defs::CornerBox box = defs::ScreenBoxOf(rt, *w, w->Hot[static_cast<std::size_t>(k)]);
    out.push_back(Choice{n, static_cast<std::int16_t>((box.X1 + box.X2) / 2), static_cast<std::int16_t>((box.Y1 + box.Y2) / 2),
                         seen::MarkOf(rt, window, n), LabelOf(rt, window, n)});
  }
  return out;
}

}  // namespace slate::text
