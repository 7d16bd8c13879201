// The plural expression of gettext's catalogs: the C operators on unsigned long values and n,
// read by precedence climbing into a flat list of nodes, evaluated as gettext evaluates it.
#include "lang/plural_rule.h"

#include <charconv>
#include <cstdint>

namespace slate::lang {

namespace {

// Deeper nesting than any language needs is refused, so that a hostile header cannot exhaust
// the stack of the reader or of the evaluation.
constexpr int kMaxDepth = 64;
// A chain such as n+n+...+n nests without parentheses: the nodes are bounded too.
constexpr std::size_t kMaxNodes = 256;

enum class Op : std::uint8_t {
  kNumber, kN, kNot, kMul, kDiv, kMod, kAdd, kSub, kLess, kGreater, kLessEq, kGreaterEq,
  kEq, kNotEq, kAnd, kOr, kIf
};

}  // namespace

struct PluralRule::Node {
  Op op = Op::kNumber;
  unsigned long value = 0;
  int a = -1, b = -1, c = -1;  // operand nodes
};

namespace {

using Node = PluralRule::Node;

// A binary operator's spelling, what it is and how tightly it binds (higher binds tighter).
struct Binary {
  std::string_view text;
  Op op;
  int precedence;
};
// Two-character operators first, so that "<=" is not read as "<".
constexpr Binary kBinaries[] = {
    {"||", Op::kOr, 1},      {"&&", Op::kAnd, 2},     {"==", Op::kEq, 3},   {"!=", Op::kNotEq, 3},
    {"<=", Op::kLessEq, 4},  {">=", Op::kGreaterEq, 4}, {"<", Op::kLess, 4}, {">", Op::kGreater, 4},
    {"+", Op::kAdd, 5},      {"-", Op::kSub, 5},      {"*", Op::kMul, 6},   {"/", Op::kDiv, 6},
    {"%", Op::kMod, 6},
};

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // The whole text as one expression; false when it is not one.
  bool ReadAll(std::vector<Node>* nodes) {
    nodes_ = nodes;
    const int root = Conditional(0);
    SkipBlanks();
    return root >= 0 && pos_ == text_.size() && root == static_cast<int>(nodes_->size()) - 1;
  }

 private:
  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n')) ++pos_;
  }
  bool Take(std::string_view s) {
    SkipBlanks();
    if (text_.substr(pos_, s.size()) != s) return false;
    pos_ += s.size();
    return true;
  }
  int Add(Node node) {
    if (nodes_->size() >= kMaxNodes) return -1;
    nodes_->push_back(node);
    return static_cast<int>(nodes_->size()) - 1;
  }

  // condition ? a : b, which groups to the right.
  int Conditional(int depth) {
    if (depth > kMaxDepth) return -1;
    const int condition = BinaryAbove(0, depth + 1);
    if (condition < 0 || !Take("?")) return condition;
    const int yes = Conditional(depth + 1);
    if (yes < 0 || !Take(":")) return -1;
    const int no = Conditional(depth + 1);
    if (no < 0) return -1;
    return Add({Op::kIf, 0, condition, yes, no});
  }

  // A chain of binary operators binding tighter than `floor`, grouped to the left.
  int BinaryAbove(int floor, int depth) {
    if (depth > kMaxDepth) return -1;
    int left = Unary(depth + 1);
    for (;;) {
      if (left < 0) return -1;
      const Binary* found = nullptr;
      SkipBlanks();
      for (const Binary& b : kBinaries) {
        if (b.precedence > floor && text_.substr(pos_, b.text.size()) == b.text) {
          found = &b;
          break;
        }
      }
      if (!found) return left;
      pos_ += found->text.size();
      const int right = BinaryAbove(found->precedence, depth + 1);
      if (right < 0) return -1;
      left = Add({found->op, 0, left, right, -1});
    }
  }

  int Unary(int depth) {
    if (depth > kMaxDepth) return -1;
    if (Take("!")) {
      const int operand = Unary(depth + 1);
      return operand < 0 ? -1 : Add({Op::kNot, 0, operand, -1, -1});
    }
    if (Take("(")) {
      const int inner = Conditional(depth + 1);
      return inner >= 0 && Take(")") ? inner : -1;
    }
    if (Take("n")) return Add({Op::kN, 0, -1, -1, -1});
    SkipBlanks();
    unsigned long value = 0;
    const char* first = text_.data() + pos_;
    const auto [end, ec] = std::from_chars(first, text_.data() + text_.size(), value);
    if (ec != std::errc() || end == first) return -1;
    pos_ += static_cast<std::size_t>(end - first);
    return Add({Op::kNumber, value, -1, -1, -1});
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::vector<Node>* nodes_ = nullptr;
};

unsigned long Evaluate(const std::vector<Node>& nodes, int index, unsigned long n) {
  const Node& node = nodes[static_cast<std::size_t>(index)];
  auto at = [&](int i) { return Evaluate(nodes, i, n); };
  switch (node.op) {
    case Op::kNumber: return node.value;
    case Op::kN: return n;
    case Op::kNot: return !at(node.a);
    case Op::kIf: return at(node.a) ? at(node.b) : at(node.c);
    case Op::kAnd: return at(node.a) && at(node.b);
    case Op::kOr: return at(node.a) || at(node.b);
    default: break;
  }
  const unsigned long a = at(node.a);
  const unsigned long b = at(node.b);
  switch (node.op) {
    case Op::kMul: return a * b;
    case Op::kDiv: return b == 0 ? 0 : a / b;
    case Op::kMod: return b == 0 ? 0 : a % b;
    case Op::kAdd: return a + b;
    case Op::kSub: return a - b;
    case Op::kLess: return a < b;
    case Op::kGreater: return a > b;
    case Op::kLessEq: return a <= b;
    case Op::kGreaterEq: return a >= b;
    case Op::kEq: return a == b;
    case Op::kNotEq: return a != b;
    default: return 0;
  }
}

// The value after "name=" up to the next ";" (or the end), with its blanks; nothing when absent.
std::optional<std::string_view> Field(std::string_view text, std::string_view name) {
  std::size_t at = 0;
  while ((at = text.find(name, at)) != std::string_view::npos) {
    const bool starts = at == 0 || text[at - 1] == ' ' || text[at - 1] == ';' || text[at - 1] == '\t';
    std::size_t eq = at + name.size();
    while (eq < text.size() && text[eq] == ' ') ++eq;
    if (starts && eq < text.size() && text[eq] == '=') {
      const std::string_view rest = text.substr(eq + 1);
      return rest.substr(0, rest.find(';'));
    }
    at += name.size();
  }
  return std::nullopt;
}

}  // namespace

PluralRule::PluralRule() {
  auto nodes = std::make_shared<std::vector<Node>>();
  nodes->push_back({Op::kN, 0, -1, -1, -1});
  nodes->push_back({Op::kNumber, 1, -1, -1, -1});
  nodes->push_back({Op::kNotEq, 0, 0, 1, -1});
  nodes_ = std::move(nodes);
}

std::optional<PluralRule> PluralRule::Parse(std::string_view plural_forms) {
  const auto count = Field(plural_forms, "nplurals");
  const auto expression = Field(plural_forms, "plural");
  if (!count || !expression) return std::nullopt;
  std::string_view digits = *count;
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  unsigned long forms = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), forms);
  if (ec != std::errc() || end != digits.data() + digits.size() || forms < 1 || forms > kMaxForms) return std::nullopt;
  auto nodes = std::make_shared<std::vector<Node>>();
  if (!Reader(*expression).ReadAll(nodes.get())) return std::nullopt;
  PluralRule rule;
  rule.forms_ = forms;
  rule.nodes_ = std::move(nodes);
  return rule;
}

unsigned long PluralRule::FormFor(unsigned long n) const {
  const unsigned long form = Evaluate(*nodes_, static_cast<int>(nodes_->size()) - 1, n);
  return form < forms_ ? form : 0;
}

}  // namespace slate::lang
