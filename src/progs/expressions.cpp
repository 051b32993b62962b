/*
 * Evaluates integer expressions that may hold variables and function calls, on behalf of one
 * program context. eval_expr scans the text once from left to right and orders it into a postfix
 * list with the help of an operator stack, then runs that list on a stack of ints. Variables and
 * calls are resolved during the scan, so both sides of && and || have already run when apply
 * combines them. An unmatched ')' ends the evaluation at once with -99.
 */
#include <cstdint>
#include <vector>

#include "base/log.h"
#include "base/text.h"
#include "progs/context.h"
#include "progs/language.h"
#include "progs/triggers.h"
#include "progs/variables.h"
#include "world/upcalls.h"

namespace {

// Operator codes; 0 is a plain value, `null_op` the null operator.
enum Op : int {
    value_op = 0,
    open_paren,
    null_op,
    neg,
    pos,
    not_op,
    compl_op,
    mul,
    div_op,
    mod_op,
    shl,
    shr,
    bor,
    band,
    bxor,
    add,
    sub,
    lt,
    gt,
    le,
    ge,
    eq,
    ne,
    land,
    lor
};

// A higher number binds tighter. Unlike in C, the bitwise operators share a level with + and -:
// 6&3+1 is (6&3)+1 = 3 here, where C gives 6&4 = 4. Shifts bind tighter than sums, so 1+2<<3 is
// 1+16 = 17.
int precedence(int op) {
    switch (op) {
        case neg:
        case pos:
        case not_op:
        case compl_op: return 7;
        case mul:
        case div_op:
        case mod_op: return 6;
        case shl:
        case shr: return 5;
        case bor:
        case band:
        case bxor:
        case add:
        case sub: return 4;
        case lt:
        case gt:
        case le:
        case ge:
        case eq:
        case ne: return 3;
        case land: return 2;
        case lor: return 1;
        // '(' and the null operator land here, below the lowest binary level, so push_op never
        // pops them and they fence off what lies beneath.
        default: return 0;
    }
}

bool unary(int op) { return op == neg || op == pos || op == not_op || op == compl_op; }

// Serves both the postfix list and the operator stack. `value` is read only for plain values and
// for the null operator, which carries 0.
struct Entry {
    int op = value_op;
    int value = 0;
};

// Keeps the low 32 bits, so results wrap instead of overflowing: 2147483647 + 1 becomes
// -2147483648.
std::int32_t wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

int apply(int op, int a, int b) {
    switch (op) {
        case add: return wrap(std::int64_t{a} + b);
        case sub: return wrap(std::int64_t{a} - b);
        case mul: return wrap(std::int64_t{a} * b);
        // Dividing in 64 bits matters for -2147483648 / -1, whose quotient 2147483648 does not fit
        // an int; it wraps back to -2147483648. A zero divisor gives 0.
        case div_op: return b == 0 ? 0 : wrap(std::int64_t{a} / b);
        case mod_op: return b == 0 ? 0 : static_cast<int>(std::int64_t{a} % b);
        case lt: return a < b;
        case gt: return a > b;
        case le: return a <= b;
        case ge: return a >= b;
        case eq: return a == b;
        case ne: return a != b;
        case land: return a && b;
        case lor: return a || b;
        case band: return a & b;
        case bor: return a | b;
        case bxor: return a ^ b;
        case shl: {
            // Shifting an unsigned copy keeps negative operands well defined, and the mask keeps
            // the count in 0..31, so 1<<33 is 1<<1 = 2.
            const std::uint32_t shifted = static_cast<std::uint32_t>(a) << (b & 31);
            return wrap(std::int64_t{shifted});
        }
        case shr: return a >> (b & 31);
        // Reached when a '(' was never closed and was drained into the postfix list. For "(5" the
        // missing left operand counts as 0 after a log entry, and the result is 0+5 = 5.
        case open_paren: return wrap(std::int64_t{a} + b);
        default: return 0;
    }
}

// Reads the operator at `i` and sets `len` to the characters it takes. The pairs are tested first,
// or "<=" would be read as '<'. A lone '=' or '!' gives null_op with length 1.
int binary_at(std::string_view t, std::size_t i, std::size_t& len) {
    const char c = t[i];
    const char d = i + 1 < t.size() ? t[i + 1] : 0;
    len = 2;
    if (c == '<' && d == '<') return shl;
    if (c == '<' && d == '=') return le;
    if (c == '>' && d == '>') return shr;
    if (c == '>' && d == '=') return ge;
    if (c == '|' && d == '|') return lor;
    if (c == '&' && d == '&') return land;
    if (c == '=' && d == '=') return eq;
    if (c == '!' && d == '=') return ne;
    len = 1;
    switch (c) {
        case '<': return lt;
        case '>': return gt;
        case '|': return bor;
        case '&': return band;
        case '+': return add;
        case '-': return sub;
        case '*': return mul;
        case '/': return div_op;
        case '%': return mod_op;
        case '^': return bxor;
        default: return null_op;
    }
}

// An empty variable counts as 0 without a report; text that is not a number also counts as 0, but
// is logged.
int variable_value(std::string_view name, MprogContext& ctx) {
    const std::string value = get_mob_mpvar(*ctx.mob, name);
    if (value.empty()) return 0;
    if (is_number(value)) return atoi_sat(value);
    prog_bug(*ctx.mob, format("Variable %s isn't a number.", name));
    return 0;
}

}  // namespace

int eval_expr(const MarkedText& marked, MprogContext& ctx) {
    const std::string_view t = marked.text;
    std::vector<Entry> output, ops;
    bool expect_operand = true;
    std::size_t i = 0;
    auto push_op = [&](int op) {
        const int p = precedence(op);
        // Popping on equal precedence makes binary operators group to the left: 10-3-2 is (10-3)-2
        // = 5.
        while (!ops.empty() && precedence(ops.back().op) >= p && !(unary(op) && unary(ops.back().op))) {
            output.push_back(ops.back());
            ops.pop_back();
        }
        ops.push_back({op, 0});
    };
    while (i < t.size()) {
        const char c = t[i];
        if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
            ++i;
            continue;
        }
        if (c == '(') {
            ops.push_back({open_paren, 0});
            expect_operand = true;
            ++i;
            continue;
        }
        if (c == ')') {
            while (!ops.empty() && ops.back().op != open_paren) {
                output.push_back(ops.back());
                ops.pop_back();
            }
            if (ops.empty()) {
                prog_bug(*ctx.mob, "Unmatched ')'\n");
                return -99;
            }
            // Drops the matching '(' so that it never reaches the postfix list.
            ops.pop_back();
            expect_operand = false;
            ++i;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            std::int64_t v = 0;
            while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) {
                // The clamp on each digit keeps v * 10 well inside 64 bits, however long the
                // number is.
                v = std::min<std::int64_t>(v * 10 + (t[i] - '0'), INT32_MAX);
                ++i;
            }
            output.push_back({value_op, static_cast<int>(v)});
            expect_operand = false;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c))) {
            const std::size_t start = i;
            while (i < t.size() &&
                   (std::isalnum(static_cast<unsigned char>(t[i])) || t[i] == '_' || t[i] == '.'))
                ++i;
            std::string name(t.substr(start, i - start));
            // Looks past blanks for a '(' without moving `i`, since a plain variable must leave
            // the scan right after its name.
            std::size_t j = i;
            while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
            int value = 0;
            // A name that a code inserted is a variable, never a call.
            if (j < t.size() && t[j] == '(' && !marked.any_marked(start, j + 1 - start)) {
                const std::size_t close = match_bracket(marked, j);
                if (close == std::string_view::npos) {
                    bug("Too many parentheses or badly constructed statement.");
                    // Gives up on the rest of the text; the call itself counts as 0.
                    i = t.size();
                } else {
                    const MarkedText call = marked.substr(start, close + 1 - start);
                    value = numfunc(call, ctx);
                    // -99 is numfunc's failure value here; it is logged and replaced by 0, and the
                    // scan goes on.
                    if (value == -99) {
                        prog_bug(*ctx.mob, format("Illegal number from %s.", call.text));
                        value = 0;
                    }
                    i = close + 1;
                }
            } else {
                value = variable_value(name, ctx);
            }
            output.push_back({value_op, value});
            expect_operand = false;
            continue;
        }
        // Where an operand is due, these signs are prefixes: the '-' in 5*-3 negates, the one in
        // 5-3 subtracts. They are pushed without popping, as their operand is still to come.
        if (expect_operand && (c == '!' || c == '+' || c == '-' || c == '~')) {
            ops.push_back({c == '!' ? not_op : c == '+' ? pos : c == '-' ? neg : compl_op, 0});
            ++i;
            continue;
        }
        std::size_t len = 1;
        const int op = binary_at(t, i, len);
        i += len;
        if (op == null_op) {
            // An unknown character flushes the pending operators and leaves a null entry at the
            // bottom of the stack. That entry is drained last and pushes 0, so "3 $ 4" yields 0.
            while (!ops.empty()) {
                output.push_back(ops.back());
                ops.pop_back();
            }
            ops.push_back({null_op, 0});
            expect_operand = true;
            continue;
        }
        push_op(op);
        expect_operand = true;
    }
    while (!ops.empty()) {
        output.push_back(ops.back());
        ops.pop_back();
    }
    std::vector<int> stack;
    auto pop = [&]() {
        if (stack.empty()) {
            bug("Popping an empty number stack.\n");
            return 0;
        }
        const int v = stack.back();
        stack.pop_back();
        return v;
    };
    for (const Entry& e : output) {
        if (e.op == value_op || e.op == null_op) {
            stack.push_back(e.value);
        } else if (unary(e.op)) {
            const int v = pop();
            stack.push_back(e.op == neg        ? wrap(-std::int64_t{v})
                            : e.op == not_op   ? !v
                            : e.op == compl_op ? ~v
                                               : v);
        } else {
            // The right operand was pushed last and so comes off first: for 7-2, b is 2 and a is
            // 7.
            const int b = pop();
            const int a = pop();
            stack.push_back(apply(e.op, a, b));
        }
    }
    // Only the top value counts, so "3 4" gives 4. Empty text leaves nothing to pop, which is
    // logged and gives 0.
    return pop();
}
