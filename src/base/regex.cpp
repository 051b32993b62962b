/*
 * Compiles a pattern into a tree of nodes and matches it by backtracking. In regexp_compile,
 * translate first settles which characters are operators, then Parser builds branches of
 * sequences, with groups nesting further branches; a Failure thrown by either becomes the pending
 * error text and a null result. regexp_exec tries start offsets from the left, while a chain of
 * Continuations tells the matcher what follows the sequence it is in. The Regexp keeps the offsets
 * of its last match, which regexp_group and regsub read afterwards.
 */
#include "base/regex.h"

#include <array>
#include <bitset>
#include <cctype>
#include <vector>

namespace {

// Shared by all patterns. A later error replaces an earlier one, and a successful call does not
// clear it.
std::string error_text;

// literal, any and set use up one character; bol, eol and the two word kinds test a position and
// use up none.
enum class Kind { literal, any, set, bol, eol, word_start, word_end, group };

// Declared ahead because a node holds sequences of nodes; a vector may be named over a type that
// is still incomplete.
struct Node;
using Sequence = std::vector<Node>;

// One type serves all kinds: ch belongs to a literal, members and negated to a set, group and
// branches to a group.
struct Node {
    Kind kind = Kind::literal;
    char ch = 0;
    std::bitset<256> members;
    bool negated = false;
    int group = 0;  // 1..9 for a group
    std::vector<Sequence> branches;
    bool starred = false;
};

// A pattern unit: a character, and whether it is an operator.
struct Unit {
    char c = 0;
    bool op = false;
};

// Bounds the nested match calls, and with them the stack, because what follows a group or a star
// is matched inside the call that handled it.
constexpr int depth_limit = 5'000;

struct Failure {
    const char* why;
};

class Parser {
  public:
    Parser(std::vector<Unit> units) : units_(std::move(units)) {}

    std::vector<Sequence> parse() {
        auto branches = alternatives(0);
        if (pos_ < units_.size()) {
            // alternatives stops only at the end or at a closing operator, so a unit left here is
            // a parenthesis that nothing opened.
            const Unit& u = units_[pos_];
            if (u.op && u.c == ')') throw Failure{"unmatched ()"};
            throw Failure{"junk on end"};
        }
        return branches;
    }
    [[nodiscard]] int groups() const { return groups_; }

  private:
    [[nodiscard]] bool at_op(char c) const {
        return pos_ < units_.size() && units_[pos_].op && units_[pos_].c == c;
    }

    std::vector<Sequence> alternatives(int depth) {
        std::vector<Sequence> branches;
        branches.push_back(branch(depth));
        while (at_op('|')) {
            ++pos_;
            branches.push_back(branch(depth));
        }
        return branches;
    }

    // May return an empty sequence, as for the second branch of "a|", which matches without using
    // a character.
    Sequence branch(int depth) {
        Sequence seq;
        while (pos_ < units_.size() && !at_op('|') && !at_op(')')) {
            if (at_op('*')) {
                if (seq.empty()) throw Failure{"* follows nothing"};
                throw Failure{"nested *"};
            }
            Node node = atom(depth);
            if (at_op('*')) {
                ++pos_;
                // Each repetition must use up at least one character, or a starred group could
                // repeat forever at one position. This refuses "(a*)*" and "^*".
                if (can_be_empty(node)) throw Failure{"* operand could be empty"};
                node.starred = true;
                if (at_op('*')) throw Failure{"nested *"};
            }
            seq.push_back(std::move(node));
        }
        return seq;
    }

    static bool can_be_empty(const Node& node) {
        switch (node.kind) {
            case Kind::bol:
            case Kind::eol:
            case Kind::word_start:
            case Kind::word_end: return true;
            case Kind::group:
                // One branch that can be empty is enough, and a branch with no nodes counts as
                // one.
                for (const Sequence& seq : node.branches) {
                    bool empty = true;
                    for (const Node& n : seq)
                        if (!n.starred && !can_be_empty(n)) empty = false;
                    if (empty) return true;
                }
                return false;
            default: return false;
        }
    }

    Node atom(int depth) {
        // Needs no bounds check: branch calls this only while units remain.
        const Unit u = units_[pos_++];
        Node node;
        if (!u.op) {
            node.ch = u.c;
            return node;
        }
        switch (u.c) {
            case '^': node.kind = Kind::bol; return node;
            case '$': node.kind = Kind::eol; return node;
            case '.': node.kind = Kind::any; return node;
            case '<': node.kind = Kind::word_start; return node;
            case '>': node.kind = Kind::word_end; return node;
            case ']': throw Failure{"internal disaster"};
            case '[': return set();
            case '(': {
                if (groups_ >= 9) throw Failure{"too many ()"};
                node.kind = Kind::group;
                // Numbered before the inside is parsed, so groups count by their opening
                // parenthesis: in "((a)b)" the outer is 1 and the inner 2.
                node.group = ++groups_;
                node.branches = alternatives(depth + 1);
                if (!at_op(')')) throw Failure{"unmatched ()"};
                ++pos_;
                return node;
            }
            default: throw Failure{"internal urp"};
        }
    }

    // Looks at characters and ignores their operator flags, so a dot or star stands for itself
    // here, and an escaped ] still closes the set.
    Node set() {
        Node node;
        node.kind = Kind::set;
        if (pos_ < units_.size() && units_[pos_].c == '^') {
            node.negated = true;
            ++pos_;
        }
        // Directly after the opening, ] and - are plain members: "[]a]" holds ] and a.
        if (pos_ < units_.size() && (units_[pos_].c == ']' || units_[pos_].c == '-')) {
            node.members.set(static_cast<unsigned char>(units_[pos_].c));
            ++pos_;
        }
        while (pos_ < units_.size() && units_[pos_].c != ']') {
            const auto from = static_cast<unsigned char>(units_[pos_].c);
            // A hyphen makes a range only when something other than ] follows it: "[a-c]" sets
            // three members, while "[a-]" holds a and the hyphen.
            if (pos_ + 2 < units_.size() && units_[pos_ + 1].c == '-' && units_[pos_ + 2].c != ']') {
                const auto to = static_cast<unsigned char>(units_[pos_ + 2].c);
                if (to < from) throw Failure{"invalid [] range"};
                // The counter is wider than a byte, so a range that ends at 255 still terminates.
                for (unsigned c = from; c <= to; ++c) node.members.set(c);
                pos_ += 3;
            } else {
                node.members.set(from);
                ++pos_;
            }
        }
        if (pos_ >= units_.size()) throw Failure{"unmatched []"};
        ++pos_;
        return node;
    }

    std::vector<Unit> units_;
    std::size_t pos_ = 0;
    int groups_ = 0;
};

std::vector<Unit> translate(std::string_view pattern, int flag) {
    std::vector<Unit> units;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\') {
            // A lone backslash at the end of the pattern is dropped.
            if (++i >= pattern.size()) break;
            const char next = pattern[i];
            switch (next) {
                case '(':
                case ')': units.push_back({next, flag != 0}); break;
                case '<':
                case '>': units.push_back({next, true}); break;
                case 'b': units.push_back({'\b', false}); break;
                case 't': units.push_back({'\t', false}); break;
                case 'r': units.push_back({'\r', false}); break;
                case '{':
                case '}': throw Failure{"sorry, unimplemented operator"};
                // Any other escaped character is a plain literal, so "\*" is a star and "\n" is
                // the letter n.
                default: units.push_back({next, false}); break;
            }
            continue;
        }
        switch (c) {
            case '$':
            case '*':
            case '.':
            case '[':
            case ']':
            case '^':
            case '|': units.push_back({c, true}); break;
            case '(':
            case ')': units.push_back({c, flag == 0}); break;
            default: units.push_back({c, false}); break;
        }
    }
    return units;
}

bool is_word_char(char c) {
    // isalnum is undefined for negative values, which a plain char above 127 may have.
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_';
}

// What comes after the node being matched: the rest of a sequence, then
// whatever follows the group that holds it.
struct Continuation {
    // Null in a step that has star_again, so go_on must test for that one first.
    const Sequence* seq;
    std::size_t index;
    // Null at the end of the pattern. The links point into stack frames of calls still running, so
    // no step may be kept after its match returns.
    const Continuation* next;
    int closes;              // the group this step leaves, 0 for none
    const Node* star_again;  // a starred group tried once more before going on
};

}  // namespace

// Matching leaves the nodes alone but writes the subject, offsets and counters, so one pattern
// cannot run two matches at once. An offset of -1 marks a group that took no part.
struct Regexp {
    std::vector<Sequence> branches;
    std::array<int, 10> start{};
    std::array<int, 10> end{};
    std::string subject;
    bool anchored = false;
    // The work of the pattern's whole life: an editor's replacement shares it.
    long steps = 0;
    int depth = 0;
    bool too_complex = false;

    bool single_matches(const Node& node, std::size_t pos) const {
        // At the end of the subject even a dot or a negated set fails, as each needs a character.
        if (pos >= subject.size()) return false;
        const char c = subject[pos];
        switch (node.kind) {
            case Kind::literal: return c == node.ch;
            case Kind::any: return true;
            case Kind::set: return node.members.test(static_cast<unsigned char>(c)) != node.negated;
            default: return false;
        }
    }

    bool tick() {
        // Steps are not reset between matches, so once the limit is passed the pattern stays too
        // complex for good. Callers look at too_complex to tell this from an ordinary mismatch.
        if (++steps > regexp_step_limit) too_complex = true;
        return !too_complex;
    }

    bool go_on(const Continuation* k, std::size_t pos) {
        if (!k) {
            end[0] = static_cast<int>(pos);
            return true;
        }
        if (k->star_again) {
            // Greedy: another repetition is tried first, and the part after the group only when
            // that fails.
            if (group_once(*k->star_again, pos, k->next, true)) return true;
            return go_on(k->next, pos);
        }
        if (k->closes) {
            const int n = k->closes;
            if (!match(*k->seq, k->index, pos, k->next)) return false;
            // Set on the way back, once everything after the group has matched, so a failed path
            // leaves nothing to undo. The last repetition returns first and the test keeps its
            // value: "(ab)*" on "abab" records group 1 as 2 to 4.
            if (end[n] < 0) end[n] = static_cast<int>(pos);
            return true;
        }
        return match(*k->seq, k->index, pos, k->next);
    }

    bool group_once(const Node& node, std::size_t pos, const Continuation* k, bool repeat) {
        static const Sequence nothing;
        // The first branch that lets the rest of the pattern succeed wins, not the longest: "a|ab"
        // on "ab" matches just "a".
        for (const Sequence& branch : node.branches) {
            Continuation again{nullptr, 0, k, 0, &node};
            // The empty sequence makes match go straight on to the next step, still counting the
            // step and its depth. Both records live in this frame, which outlasts the match call
            // below.
            Continuation closing{&nothing, 0, repeat ? &again : k, node.group, nullptr};
            if (match(branch, 0, pos, &closing)) {
                if (start[node.group] < 0) start[node.group] = static_cast<int>(pos);
                return true;
            }
            if (too_complex) return false;
        }
        return false;
    }

    bool match(const Sequence& seq, std::size_t index, std::size_t pos, const Continuation* k) {
        if (!tick()) return false;
        if (++depth > depth_limit) {
            too_complex = true;
            --depth;
            return false;
        }
        const bool ok = match_here(seq, index, pos, k);
        --depth;
        return ok;
    }

    bool match_here(const Sequence& seq, std::size_t index, std::size_t pos, const Continuation* k) {
        // Plain nodes advance in this loop without nesting; only stars and groups call match
        // again.
        while (index < seq.size()) {
            const Node& node = seq[index];
            if (node.starred && node.kind != Kind::group) {
                std::size_t count = 0;
                while (single_matches(node, pos + count)) {
                    ++count;
                    if (!tick()) return false;
                }
                const Node* following = index + 1 < seq.size() ? &seq[index + 1] : nullptr;
                // Takes the longest run first and gives back one character at a time, down to
                // none. For "a*ab" on "aaab" the count is 3; taking 3 leaves "b", which cannot
                // start "ab", and taking 2 succeeds.
                for (std::size_t taken = count + 1; taken-- > 0;) {
                    const std::size_t at = pos + taken;
                    // A glance at the next literal saves a nested call that must fail. A starred
                    // literal is left out because it may match nothing.
                    if (following && following->kind == Kind::literal && !following->starred &&
                        (at >= subject.size() || subject[at] != following->ch))
                        continue;
                    if (match(seq, index + 1, at, k)) return true;
                    if (too_complex) return false;
                }
                return false;
            }
            switch (node.kind) {
                case Kind::bol:
                    if (pos != 0) return false;
                    break;
                case Kind::eol:
                    if (pos != subject.size()) return false;
                    break;
                case Kind::word_start:
                    // Holds where a word begins, and also at offset 0 whatever character stands
                    // there; word_end treats the end of the subject likewise.
                    if (!(pos < subject.size() && is_word_char(subject[pos]) &&
                          (pos == 0 || !is_word_char(subject[pos - 1]))) &&
                        pos != 0)
                        return false;
                    break;
                case Kind::word_end:
                    if (!(pos > 0 && is_word_char(subject[pos - 1]) &&
                          (pos == subject.size() || !is_word_char(subject[pos]))) &&
                        pos != subject.size())
                        return false;
                    break;
                case Kind::group: {
                    Continuation rest{&seq, index + 1, k, 0, nullptr};
                    if (node.starred) {
                        if (group_once(node, pos, &rest, true)) return true;
                        // Zero repetitions: the group is passed over and its offsets stay unset.
                        return !too_complex && match(seq, index + 1, pos, k);
                    }
                    // The rest of this sequence is already matched through the continuation, so
                    // the loop must not go on.
                    return group_once(node, pos, &rest, false);
                }
                default:
                    if (!single_matches(node, pos)) return false;
                    ++pos;
                    break;
            }
            ++index;
        }
        return go_on(k, pos);
    }
};

// Defined here because the header only declares Regexp, and delete needs the complete type.
void RegexpDeleter::operator()(Regexp* prog) const { delete prog; }

void regexp_error(std::string_view message) { error_text = message; }
std::string take_regexp_error() { return std::exchange(error_text, std::string()); }
bool regexp_error_pending() { return !error_text.empty(); }

RegexpPtr regexp_compile(std::string_view pattern, int flag) {
    RegexpPtr prog;
    try {
        Parser parser(translate(pattern, flag));
        auto branches = parser.parse();
        // Allocated only after parsing has succeeded, so a Failure leaves the result null.
        prog.reset(new Regexp);
        prog->branches = std::move(branches);
        // Needs a single branch: "^a|b" may still match b further on. A caret inside a group is
        // not noticed, which only costs extra attempts.
        prog->anchored = prog->branches.size() == 1 && !prog->branches[0].empty() &&
                         prog->branches[0][0].kind == Kind::bol && !prog->branches[0][0].starred;
    } catch (const Failure& failure) {
        regexp_error(failure.why);
    }
    return prog;
}

bool regexp_anchored(const Regexp& prog) { return prog.anchored; }

bool regexp_exec(Regexp& prog, std::string_view subject) {
    prog.subject.assign(subject);
    prog.start.fill(-1);
    prog.end.fill(-1);
    if (prog.too_complex) {
        regexp_error("pattern too complex");
        return false;
    }
    // Includes the offset just past the last character, where "$" or an empty match can succeed:
    // "$" on "abc" matches at 3.
    for (std::size_t pos = 0; pos <= subject.size(); ++pos) {
        for (const Sequence& branch : prog.branches) {
            prog.start.fill(-1);
            prog.end.fill(-1);
            prog.depth = 0;
            if (prog.match(branch, 0, pos, nullptr)) {
                prog.start[0] = static_cast<int>(pos);
                return true;
            }
            if (prog.too_complex) {
                regexp_error("pattern too complex");
                prog.start.fill(-1);
                prog.end.fill(-1);
                return false;
            }
        }
        if (prog.anchored) break;
    }
    prog.start.fill(-1);
    prog.end.fill(-1);
    return false;
}

std::optional<std::pair<std::size_t, std::size_t>> regexp_group(const Regexp& prog, int n) {
    if (n < 0 || n >= regexp_groups) return std::nullopt;
    const auto i = static_cast<std::size_t>(n);
    if (prog.start[i] < 0 || prog.end[i] < prog.start[i]) return std::nullopt;
    return std::pair{static_cast<std::size_t>(prog.start[i]), static_cast<std::size_t>(prog.end[i])};
}

std::optional<std::string> regsub(const Regexp& prog, std::string_view subject, std::string_view source,
                                  std::size_t room) {
    std::string out;
    // False when the subject is no longer the one matched: the group lies
    // beyond its end or holds a NUL.
    auto part = [&](int n) {
        auto span = regexp_group(prog, n);
        // A group that took no part adds nothing and is no error.
        if (!span) return true;
        if (span->second > subject.size()) return false;
        const std::string_view text = subject.substr(span->first, span->second - span->first);
        if (text.find('\0') != std::string_view::npos) return false;
        out += text;
        return true;
    };
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        bool whole = true;
        if (c == '&') {
            whole = part(0);
        } else if (c == '\\' && i + 1 < source.size() && source[i + 1] >= '0' && source[i + 1] <= '9') {
            whole = part(source[++i] - '0');
        } else if (c == '\\' && i + 1 < source.size() && (source[i + 1] == '\\' || source[i + 1] == '&')) {
            out += source[++i];
        } else {
            // A backslash before any other character, or at the very end, is copied as it is.
            out += c;
        }
        if (!whole) {
            regexp_error("damaged match string");
            return std::nullopt;
        }
        // The extra one is for the terminator, so a room of 4 holds three characters.
        if (out.size() + 1 > room) {
            regexp_error("line too long");
            return std::nullopt;
        }
    }
    // Repeats the test for an empty source, which never enters the loop and still needs room for
    // the terminator.
    if (out.size() + 1 > room) {
        regexp_error("line too long");
        return std::nullopt;
    }
    return out;
}
