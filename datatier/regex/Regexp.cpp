/*
 * Compiles a pattern into a nondeterministic automaton and runs it over a text byte by byte,
 * holding the set of states the text could have led to. The constructor lets Parser build a tree
 * of Nodes, Compiler turn the tree into linked states, and markLive mark those from which the
 * Match state can be reached. Since closure drops dead states, a set that is not empty means the
 * text can still grow into a match. PartialMatch leaves its set in m_current, where
 * GetExpectedString picks it up, so the two belong together in that order.
 */
#include "datatier/regex/Regexp.h"

#include <algorithm>
#include <bitset>

#include "datatier/base/MavletException.h"

namespace RegularExpressions {

namespace {

using CharSet = std::bitset<256>;

// Bounds that keep a hostile pattern from eating the machine.
constexpr int kMaxRepeat = 1000;
// Needed beside kMaxRepeat because repeats multiply: "a{1000}{1000}" keeps each count within
// bounds but asks for a million copies of its child.
constexpr std::size_t kMaxStates = 100000;
constexpr std::size_t kMaxRunLength = 1000;
// Limits open groups and, separately, the repeat signs stacked on one atom. Both deepen the tree,
// which the parser, the compiler and the Node destructors walk recursively.
constexpr int kMaxNesting = 100;

[[noreturn]] void fail(const std::string& why) {
    throw Exceptions::MavletException("Invalid regular expression: " + why, "Regexp", "Regexp");
}

// One node of the parsed pattern. A Set uses only set, a Repeat has one kid with min and max,
// Concat and Alt keep their operands in pattern order in kids, and Empty consumes nothing.
struct Node {
    enum Type { Set, Empty, Concat, Alt, Repeat } type;
    CharSet set;
    std::vector<std::unique_ptr<Node>> kids;
    int min = 0, max = 0; // max -1: no upper bound

    explicit Node(Type t) : type(t) {}
};

using NodePtr = std::unique_ptr<Node>;

// A recursive descent parser in which "|" binds loosest, then sequence, then the repeat signs. The
// methods share the cursor m_pos, and each leaves it just past what it has read. The pattern is
// held by reference and must outlive the parser.
class Parser {
public:
    Parser(const std::string& pattern, bool ignoreCase) : m_text(pattern), m_ignoreCase(ignoreCase) {}

    NodePtr parse() {
        NodePtr root = parseAlt();
        // parseAlt stops before the end only at a ")" that no open group has claimed.
        if (m_pos != m_text.size())
            fail("unbalanced \")\"");
        return root;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    char peek() const { return m_text[m_pos]; }

    NodePtr parseAlt() {
        NodePtr first = parseConcat();
        if (atEnd() || peek() != '|')
            return first;
        auto alt = std::make_unique<Node>(Node::Alt);
        alt->kids.push_back(std::move(first));
        while (!atEnd() && peek() == '|') {
            ++m_pos;
            alt->kids.push_back(parseConcat());
        }
        return alt;
    }

    NodePtr parseConcat() {
        auto concat = std::make_unique<Node>(Node::Concat);
        // An empty branch, as in "a|" or "()", yields a Concat without kids, which the compiler
        // turns into a fragment that consumes nothing.
        while (!atEnd() && peek() != '|' && peek() != ')')
            concat->kids.push_back(parseRepeat());
        return concat;
    }

    NodePtr parseRepeat() {
        NodePtr atom = parseAtom();
        // Each further sign wraps what has been read so far, so "a+?" is an optional "a+", not a
        // reluctant repeat.
        for (int stacked = 0;; ++stacked) {
            if (stacked > kMaxNesting)
                fail("too many repeats in a row");
            int min = 0, max = 0;
            if (atEnd())
                return atom;
            const char c = peek();
            if (c == '*')
                min = 0, max = -1, ++m_pos;
            else if (c == '+')
                min = 1, max = -1, ++m_pos;
            else if (c == '?')
                min = 0, max = 1, ++m_pos;
            else if (c != '{' || !parseBraces(min, max))
                return atom;
            auto repeat = std::make_unique<Node>(Node::Repeat);
            repeat->min = min;
            repeat->max = max;
            repeat->kids.push_back(std::move(atom));
            atom = std::move(repeat);
        }
    }

    // "{m}", "{m,}" or "{m,n}" at the current position; anything else leaves
    // the "{" to be read as a literal.
    bool parseBraces(int& min, int& max) {
        // Reads ahead with its own index and moves m_pos only on success. After a refusal the "{"
        // is still unread, and parseAtom takes it as an ordinary character, as in "a{x}" or
        // "a{,5}".
        std::size_t at = m_pos + 1;
        auto number = [&](int& value) {
            const std::size_t begin = at;
            value = 0;
            while (at < m_text.size() && m_text[at] >= '0' && m_text[at] <= '9') {
                value = value * 10 + (m_text[at] - '0');
                // Tested after each digit, so a long number is refused before value can overflow.
                if (value > kMaxRepeat)
                    fail("repeat count above " + std::to_string(kMaxRepeat));
                ++at;
            }
            return at > begin;
        };
        if (!number(min))
            return false;
        // "{3}" gives 3 and 3, "{3,5}" gives 3 and 5, and "{3,}" gives 3 and -1.
        max = min;
        if (at < m_text.size() && m_text[at] == ',') {
            ++at;
            if (!number(max))
                max = -1;
        }
        if (at >= m_text.size() || m_text[at] != '}')
            return false;
        if (max != -1 && max < min)
            fail("repeat range " + std::to_string(min) + "," + std::to_string(max));
        m_pos = at + 1;
        return true;
    }

    NodePtr parseAtom() {
        // Callers must make sure that a character is left; parseConcat does so and also keeps "|"
        // and ")" away from here.
        const char c = peek();
        if (c == '*' || c == '+' || c == '?')
            fail("nothing to repeat before \"" + std::string(1, c) + "\"");
        ++m_pos;
        if (c == '(') {
            if (++m_depth > kMaxNesting)
                fail("groups nested too deeply");
            NodePtr inner = parseAlt();
            --m_depth;
            if (atEnd() || peek() != ')')
                fail("missing \")\"");
            ++m_pos;
            return inner;
        }
        // Anchors become nodes that consume nothing, since a mask is matched against the whole
        // text anyway.
        if (c == '^' || c == '$')
            return std::make_unique<Node>(Node::Empty);
        CharSet set;
        if (c == '[')
            set = parseClass();
        else if (c == '.')
            set.set();
        else if (c == '\\')
            set = parseEscape();
        else
            set.set(static_cast<unsigned char>(c));
        return setNode(set);
    }

    CharSet parseEscape() {
        if (atEnd())
            fail("\"\\\" at the end");
        // The backslash has already been consumed. Only d and s name classes; "\n" therefore means
        // the letter n, not a line break.
        const char c = m_text[m_pos++];
        CharSet set;
        if (c == 'd') {
            for (char d = '0'; d <= '9'; ++d)
                set.set(static_cast<unsigned char>(d));
        } else if (c == 's') {
            for (char b : std::string(" \t\r\n\f\v"))
                set.set(static_cast<unsigned char>(b));
        } else {
            set.set(static_cast<unsigned char>(c));
        }
        return set;
    }

    CharSet parseClass() {
        CharSet set;
        bool negate = false;
        if (!atEnd() && peek() == '^')
            negate = true, ++m_pos;
        bool first = true;
        for (;;) {
            if (atEnd())
                fail("missing \"]\"");
            char c = m_text[m_pos++];
            // A "]" in first place, also after "^", is a member and does not close the class:
            // "[]a]" holds "]" and "a".
            if (c == ']' && !first)
                break;
            first = false;
            if (c == '\\') {
                const CharSet escaped = parseEscape();
                // A set of several characters comes from \d or \s; it joins the class whole and
                // cannot begin a range.
                if (escaped.count() != 1) {
                    set |= escaped;
                    continue;
                }
                c = static_cast<char>(indexOf(escaped));
            }
            // A "-" makes a range only when something other than "]" follows it, so "[a-]" holds
            // "a" and "-".
            if (m_pos + 1 < m_text.size() && peek() == '-' && m_text[m_pos + 1] != ']') {
                ++m_pos;
                char last = m_text[m_pos++];
                if (last == '\\') {
                    const CharSet escaped = parseEscape();
                    if (escaped.count() != 1)
                        fail("class range ending in a class");
                    last = static_cast<char>(indexOf(escaped));
                }
                // Compared as unsigned bytes, so that values above 127 sort after the ASCII
                // characters where char is signed.
                const unsigned char from = static_cast<unsigned char>(c),
                                    to = static_cast<unsigned char>(last);
                if (from > to)
                    fail("class range out of order");
                for (unsigned u = from; u <= to; ++u)
                    set.set(u);
            } else {
                set.set(static_cast<unsigned char>(c));
            }
        }
        return negate ? ~set : set;
    }

    // Meant for a set with exactly one member, which both callers check first.
    static std::size_t indexOf(const CharSet& set) {
        for (std::size_t i = 0; i < set.size(); ++i)
            if (set.test(i))
                return i;
        return 0;
    }

    NodePtr setNode(CharSet set) {
        // In ASCII a lower-case letter lies 32 above its capital, so a set with either case of a
        // letter receives both.
        if (m_ignoreCase)
            for (unsigned u = 'A'; u <= 'Z'; ++u)
                if (set.test(u) || set.test(u + 32))
                    set.set(u), set.set(u + 32);
        auto node = std::make_unique<Node>(Node::Set);
        node->set = set;
        return node;
    }

    const std::string& m_text;
    bool m_ignoreCase;
    std::size_t m_pos = 0;
    int m_depth = 0;
};

} // namespace

// The compiled pattern: a Thompson automaton. A Char state consumes one
// character of its set; a Split state moves on without consuming (to out,
// and to out1 when that is set); the one Match state ends a match.
struct Regexp::Program {
    struct State {
        enum Kind { Char, Split, Match } kind;
        CharSet set;
        int out = -1, out1 = -1;
    };
    std::vector<State> states;
    int start = 0;
    std::vector<bool> live; // a match can still be reached from the state
    // Set for the empty pattern; the matching methods then answer without running the automaton.
    bool anyText = false;
    bool ignoreCase = false;

    // The states reachable without consuming, in depth-first order, keeping
    // only those from which a match is reachable.
    std::vector<int> closure(const std::vector<int>& from) const {
        std::vector<int> result;
        std::vector<bool> seen(states.size(), false);
        // The stack is filled in reverse, and out1 is pushed before out below, so states come off
        // in the order of the pattern's alternatives. GetExpectedString relies on this order.
        std::vector<int> stack(from.rbegin(), from.rend());
        while (!stack.empty()) {
            const int s = stack.back();
            stack.pop_back();
            // Skips unset exits (-1) and states already visited. The latter also ends the loops of
            // splits that a pattern such as "(a*)*" creates.
            if (s < 0 || seen[s])
                continue;
            seen[s] = true;
            const State& state = states[s];
            if (state.kind == State::Split) {
                stack.push_back(state.out1);
                stack.push_back(state.out);
            } else if (live[s]) {
                result.push_back(s);
            }
        }
        return result;
    }

    std::vector<int> step(const std::vector<int>& current, unsigned char c) const {
        std::vector<int> next;
        for (int s : current)
            if (states[s].kind == State::Char && states[s].set.test(c))
                next.push_back(states[s].out);
        return closure(next);
    }

    std::vector<int> run(const std::string& text) const {
        std::vector<int> current = closure({start});
        for (char c : text) {
            // An empty set can never fill again, so the rest of the text need not be read.
            if (current.empty())
                break;
            current = step(current, static_cast<unsigned char>(c));
        }
        return current;
    }

    // The one character a set allows, counting both cases of a letter as one
    // when case is ignored; -1 when it allows none or several.
    int forcedChar(const CharSet& set) const {
        int found = -1;
        for (unsigned u = 0; u < 256; ++u) {
            if (!set.test(u))
                continue;
            unsigned folded = u;
            // Folding to the capital makes "[Aa]" count as one character when case is ignored, and
            // the capital is what is returned.
            if (ignoreCase && u >= 'a' && u <= 'z')
                folded = u - 32;
            if (found != -1 && static_cast<unsigned>(found) != folded)
                return -1;
            found = static_cast<int>(folded);
        }
        return found;
    }
};

namespace {

using Program = Regexp::Program;
using State = Program::State;

// Builds the automaton from the tree; a fragment has a start state and the
// unset exits (state, which out) that the next fragment is patched into.
class Compiler {
public:
    // States are addressed by index, here and in the fragments, because add may reallocate the
    // vector and leave references to its elements dangling.
    explicit Compiler(Program& program) : m_program(program) {}

    struct Fragment {
        int start;
        std::vector<std::pair<int, int>> exits;
    };

    Fragment compile(const Node& node) {
        switch (node.type) {
        case Node::Set: {
            const int s = add(State::Char);
            m_program.states[s].set = node.set;
            return {s, {{s, 0}}};
        }
        case Node::Empty:
            return epsilon();
        case Node::Concat: {
            if (node.kids.empty())
                return epsilon();
            Fragment whole = compile(*node.kids[0]);
            for (std::size_t i = 1; i < node.kids.size(); ++i) {
                Fragment next = compile(*node.kids[i]);
                patch(whole.exits, next.start);
                whole.exits = std::move(next.exits);
            }
            return whole;
        }
        case Node::Alt: {
            // Built from the last branch backwards, so that the first branch becomes out of the
            // outermost split: "a|b|c" is a split to a or to a second split between b and c.
            Fragment result = compile(*node.kids.back());
            // The test decrements i before the body runs, so three kids give 1 and then 0, and the
            // unsigned index does not wrap inside the loop.
            for (std::size_t i = node.kids.size() - 1; i-- > 0;) {
                Fragment branch = compile(*node.kids[i]);
                const int split = add(State::Split);
                m_program.states[split].out = branch.start;
                m_program.states[split].out1 = result.start;
                branch.exits.insert(branch.exits.end(), result.exits.begin(), result.exits.end());
                result = {split, std::move(branch.exits)};
            }
            return result;
        }
        case Node::Repeat:
            return repeat(*node.kids[0], node.min, node.max);
        }
        return epsilon();
    }

private:
    Fragment epsilon() {
        const int s = add(State::Split);
        return {s, {{s, 0}}};
    }

    // min copies, then either a loop (no upper bound) or max - min nested optional copies.
    Fragment repeat(const Node& child, int min, int max) {
        // Starting from an empty fragment gives "a{0}" a valid result and the first copy something
        // to be appended to.
        Fragment whole = epsilon();
        // The child is compiled afresh for each copy, since the exits of a fragment can lead to
        // only one place.
        for (int i = 0; i < min; ++i)
            append(whole, compile(child));
        if (max == -1) {
            // The split enters the body through out and leaves through out1, and the body's exits
            // return to the split. For "a{2,}" this loop follows two plain copies.
            const int split = add(State::Split);
            Fragment body = compile(child);
            m_program.states[split].out = body.start;
            patch(body.exits, split);
            append(whole, Fragment{split, {{split, 1}}});
            return whole;
        }
        // Exits that bypass the remaining optional copies. "a{1,3}" becomes one a followed by
        // "(a(a)?)?": each split goes either into its copy or, through out1, straight to the end
        // of the whole repeat.
        std::vector<std::pair<int, int>> skips;
        for (int i = min; i < max; ++i) {
            const int split = add(State::Split);
            Fragment body = compile(child);
            m_program.states[split].out = body.start;
            skips.push_back({split, 1});
            append(whole, Fragment{split, std::move(body.exits)});
        }
        whole.exits.insert(whole.exits.end(), skips.begin(), skips.end());
        return whole;
    }

    void append(Fragment& whole, Fragment next) {
        patch(whole.exits, next.start);
        whole.exits = std::move(next.exits);
    }

    void patch(const std::vector<std::pair<int, int>>& exits, int target) {
        for (const auto& [state, which] : exits)
            (which == 0 ? m_program.states[state].out : m_program.states[state].out1) = target;
    }

    int add(State::Kind kind) {
        if (m_program.states.size() >= kMaxStates)
            fail("pattern too large");
        m_program.states.push_back(State{kind, CharSet(), -1, -1});
        return static_cast<int>(m_program.states.size()) - 1;
    }

    Program& m_program;
};

// Marks the states from which the match state can be reached.
void markLive(Program& program) {
    const std::size_t n = program.states.size();
    // The transitions reversed, so that the search can walk backwards from the match state.
    std::vector<std::vector<int>> into(n);
    for (std::size_t s = 0; s < n; ++s) {
        const State& state = program.states[s];
        // A Char state with an empty set can never be left, so its transition is omitted.
        // Otherwise PartialMatch would accept a text that nothing can complete.
        for (int out : {state.out, state.out1})
            if (out >= 0 && !(state.kind == State::Char && state.set.none()))
                into[out].push_back(static_cast<int>(s));
    }
    program.live.assign(n, false);
    std::vector<int> stack;
    for (std::size_t s = 0; s < n; ++s)
        if (program.states[s].kind == State::Match)
            stack.push_back(static_cast<int>(s));
    while (!stack.empty()) {
        const int s = stack.back();
        stack.pop_back();
        // The mark doubles as the visited flag, which ends the walk on patterns with loops.
        if (program.live[s])
            continue;
        program.live[s] = true;
        for (int from : into[s])
            stack.push_back(from);
    }
}

} // namespace

Regexp::Regexp(const std::string& pattern, bool ignoreCase) {
    auto program = std::make_shared<Program>();
    program->ignoreCase = ignoreCase;
    program->anyText = pattern.empty();
    NodePtr root = Parser(pattern, ignoreCase).parse();
    Compiler compiler(*program);
    Compiler::Fragment whole = compiler.compile(*root);
    // Exits still open at the end of the whole pattern are led to this state, which is the last
    // one added.
    program->states.push_back(State{State::Match, CharSet(), -1, -1});
    for (const auto& [state, which] : whole.exits)
        (which == 0 ? program->states[state].out : program->states[state].out1) =
            static_cast<int>(program->states.size()) - 1;
    program->start = whole.start;
    // Has to wait until start, Match and every exit are in place, and must precede any run,
    // because closure reads live.
    markLive(*program);
    m_program = std::move(program);
}

Regexp::~Regexp() = default;

bool Regexp::PartialMatch(const std::string& text) {
    if (m_program->anyText) {
        // Without states GetExpectedString returns no strings at all, as it also does after a
        // refused text.
        m_current.clear();
        return true;
    }
    m_current = m_program->run(text);
    return !m_current.empty();
}

// For "AL|AK" after "A" the current states expect L and K, giving "L" and "K". For "\d-\d" after
// "1" the result is "-", because the digit that follows is a choice.
std::vector<std::string> Regexp::GetExpectedString() const {
    const Program& program = *m_program;
    std::vector<std::string> ways;
    for (int s : m_current) {
        std::string run;
        int state = s;
        while (program.states[state].kind == State::Char && run.size() < kMaxRunLength) {
            const int c = program.forcedChar(program.states[state].set);
            if (c < 0)
                break;
            run += static_cast<char>(c);
            const std::vector<int> next = program.closure({program.states[state].out});
            // Several states mean that the pattern branches here or may end here, so nothing
            // further is forced.
            if (next.size() != 1)
                break;
            state = next[0];
        }
        if (std::find(ways.begin(), ways.end(), run) == ways.end())
            ways.push_back(run);
    }
    return ways;
}

bool Regexp::FullMatch(const std::string& text) const {
    if (m_program->anyText)
        return true;
    // The set can also hold states that expect more text; a full match needs the Match state
    // itself among them. m_current is left untouched.
    for (int s : m_program->run(text))
        if (m_program->states[s].kind == State::Match)
            return true;
    return false;
}

} // namespace RegularExpressions
