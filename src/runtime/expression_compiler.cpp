/*
 * Compiles a text in one pass, without building a tree. The scanner hands out symbols, names and
 * literals; the compiler descends through operations and operands and appends to a single vector
 * of instructions. Jumps are written first and get their length once the code they span is
 * complete. Any refusal is thrown as an ErrorRecord, unwinds the whole descent, and becomes the
 * return value at the outermost function.
 */
#include <algorithm>

#include "runtime/expression_code.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace ze::expression {
namespace {

bool IsNameStart(char c) { return IsLetter(c) || c == '_'; }
bool IsNameByte(char c) { return IsNameStart(c) || IsDigit(c); }

// The text that is still to be read. Every Take passes over white space first, and takes nothing
// unless it finds what it is asked for.
class Scanner {
public:
    explicit Scanner(std::string_view text) : rest_(text) {}

    bool AtEnd() { return Rest().empty(); }

    // The symbol is in upper case; the text may be in either.
    bool Sees(std::string_view symbol) {
        // Near the end of the text the piece is shorter than the symbol, and the difference in
        // length makes it unequal. Only the text is raised to upper case, so a symbol given in
        // lower case would never match a letter.
        return std::ranges::equal(Rest().substr(0, symbol.size()), symbol, {}, ToUpper);
    }

    bool Take(std::string_view symbol) {
        if (!Sees(symbol)) return false;
        Cut(symbol.size());
        return true;
    }

    // In upper case; empty when there is none.
    std::string TakeName() {
        // The test runs first, and its Rest() drops the white space, so that RunEnd counts from
        // the first letter.
        return IsNameStart(At(Rest(), 0)) ? UPPER(Cut(RunEnd(0, IsNameByte))) : std::string();
    }

    std::optional<Value> TakeLiteral() {
        // Even when it finds nothing, this Take has passed over the white space; the two calls at
        // the end look at rest_ directly and depend on it.
        if (Take(".T.")) return Value{true};
        if (Take(".F.")) return Value{false};
        if (auto number = TakeNumber()) return number;
        return TakeText();
    }

private:
    static char At(std::string_view text, size_t index) {
        return index < text.size() ? text[index] : '\0';
    }

    std::string_view Rest() {
        Cut(std::min(rest_.find_first_not_of(" \t\r\n"), rest_.size()));
        return rest_;
    }

    std::string_view Cut(size_t length) {
        const std::string_view taken = rest_.substr(0, length);
        rest_.remove_prefix(length);
        return taken;
    }

    // Past the end At answers a zero byte. Neither predicate accepts one, and this is what stops
    // the loop.
    size_t RunEnd(size_t from, bool (*belongs)(char)) const {
        while (belongs(At(rest_, from))) ++from;
        return from;
    }

    // A point without a digit after it belongs to what follows, as in "N=1.AND.OK".
    std::optional<Value> TakeNumber() {
        const size_t point = RunEnd(0, IsDigit);
        // For "12.50" the point is at 2, the run of digits ends at 5, and 5 - 2 - 1 gives 2
        // decimals and a length of 5. For "1.AND." there are 0 decimals, so only the "1" is cut.
        const size_t decimals =
            At(rest_, point) == '.' ? RunEnd(point + 1, IsDigit) - point - 1 : 0;
        const size_t length = decimals > 0 ? point + 1 + decimals : point;
        if (length == 0) return std::nullopt;
        return Number{.value = VAL(Cut(length)),
                      .decimals = std::min(static_cast<int>(decimals), kMostDecimals)};
    }

    // There are no escapes: a text holds anything but its own closing mark.
    std::optional<Value> TakeText() {
        const char opening = At(rest_, 0);
        if (opening != '"' && opening != '\'' && opening != '[') return std::nullopt;
        const size_t closing = rest_.find(opening == '[' ? ']' : opening, 1);
        // An unclosed text is no literal. Operand then looks for a name, finds a quotation mark,
        // and refuses it as a syntax error.
        if (closing == std::string_view::npos) return std::nullopt;
        return std::string(Cut(closing + 1).substr(1, closing - 1));
    }

    std::string_view rest_;
};

// Recursive descent, writing instructions as it goes. It gives up by throwing an ErrorRecord.
class Compiler {
public:
    explicit Compiler(std::string_view text) : source_(text), scanner_(text) {}

    // Moves the code out, hence callable only on a temporary: a compiler serves for one text.
    std::vector<Instruction> Run() && {
        if (source_.size() > kLongestSource) Refuse(kTooComplex);
        if (scanner_.Take("{")) {
            // The bars are taken one by one, so white space may stand between them. "{||}"
            // compiles to no instructions at all, whereas an empty bare text is a syntax error.
            Expect("|");
            Expect("|");
            ListUpTo("}");
        } else {
            List();
        }
        if (!scanner_.AtEnd()) Refuse(kBadSyntax);
        return std::move(code_);
    }

private:
    // Each of these answers the number of items.
    size_t List() {
        size_t count = 0;
        do {
            Operation();
            ++count;
        } while (scanner_.Take(","));
        return count;
    }

    size_t ListUpTo(std::string_view closing) {
        const size_t count = scanner_.Sees(closing) ? 0 : List();
        Expect(closing);
        return count;
    }

    // Every cycle of calls passes through here. A chain such as a + b + c is a loop, not a nesting.
    void Operation(int loosest = kOr) {
        // The count falls again on return, so it measures depth and not length. An item of the
        // outermost list is at level 1; level 65 is refused.
        const ScopedValue nested{depth_, depth_ + 1};
        if (depth_ > kDeepestNesting) Refuse(kTooComplex);

        if (const Operator* prefix = TakeOperator(PrefixOperators(), kOr)) {
            // The operand extends over infix operators that bind at least as tightly as the prefix
            // asks. ".NOT. A = B" negates the comparison, while in ".NOT. A .AND. B" the .AND. is
            // left to the loop below.
            Operation(prefix->precedence);
            EmitCall(prefix->function, 1);
        } else {
            Operand();
        }
        while (const Operator* infix = TakeOperator(InfixOperators(), loosest)) RightSide(*infix);
    }

    const Operator* TakeOperator(std::span<const Operator> operators, int loosest) {
        const auto found = std::ranges::find_if(
            operators, [&](const Operator& each) { return scanner_.Sees(each.function.name); });
        // The symbol is identified first and its precedence tested afterwards. One that binds too
        // loosely stays in the text for an outer Operation to take.
        if (found == operators.end() || found->precedence < loosest) return nullptr;
        scanner_.Take(found->function.name);
        return &*found;
    }

    void RightSide(const Operator& infix) {
        const bool logical = infix.precedence == kAnd || infix.precedence == kOr;
        const size_t start = code_.size();
        // The left value is on the stack by now: true decides an .OR., false an .AND., and it then
        // stays as the result. "A .AND. B" becomes A, kShortcut, B, kCall, with a shortcut count
        // of 2 to pass over B and the call.
        if (logical) Emit({.kind = Instruction::kShortcut, .literal = infix.precedence == kOr});
        // One level tighter, so that equal operators group from the left: 10 - 4 - 3 is 3, and 2 ^
        // 3 ^ 2 is 64.
        Operation(infix.precedence + 1);
        EmitCall(infix.function, 2);
        if (logical) ReachHere(start);
    }

    void Operand() {
        if (auto literal = scanner_.TakeLiteral()) {
            Emit({.kind = Instruction::kLiteral, .literal = std::move(*literal)});
        } else if (scanner_.Take("(")) {
            OperationUpTo(")");
        } else if (std::string name = ExpectName(); scanner_.Take("->")) {
            AfterArrow(name);
        } else if (scanner_.Take("(")) {
            // Both names are special only before a parenthesis; elsewhere they are ordinary names.
            name == "IF" || name == "IIF" ? Choice() : FunctionCall(name);
        } else {
            Emit(
                {.kind = name == "NIL" ? Instruction::kLiteral : Instruction::kName, .name = name});
        }
    }

    void OperationUpTo(std::string_view closing) {
        Operation();
        Expect(closing);
    }

    // FIELD, M and MEMVAR are taken before any table alias, so a table opened under one of them
    // cannot be reached with an arrow.
    void AfterArrow(const std::string& alias) {
        if (alias == "FIELD") {
            Emit({.kind = Instruction::kField, .name = ExpectName()});
        } else if (alias == "M" || alias == "MEMVAR") {
            Emit({.kind = Instruction::kVariable, .name = ExpectName()});
        } else {
            const size_t start = Emit({.kind = Instruction::kInAlias, .name = alias});
            if (scanner_.Take("(")) {
                OperationUpTo(")");
            } else {
                Emit({.kind = Instruction::kField, .name = ExpectName()});
            }
            ReachHere(start);
        }
    }

    // Writes condition, kBranch, first value, kSkip, second value, so only the chosen value is
    // evaluated. With one instruction for each part, the branch counts 2, passing the first value
    // and the skip, and the skip counts 1.
    void Choice() {
        OperationUpTo(",");
        const size_t branch = Emit({.kind = Instruction::kBranch});
        OperationUpTo(",");
        const size_t skip = Emit({.kind = Instruction::kSkip});
        ReachHere(branch);
        OperationUpTo(")");
        ReachHere(skip);
    }

    void FunctionCall(const std::string& name) {
        const Function* function = FindFunction(name);
        if (!function) throw kNoFunction.In(name);
        const size_t count = ListUpTo(")");
        const std::string_view signature = function->signature;
        // Relies on optional letters standing last. With "CNn", one argument fails because the
        // letter at index 1 is "N"; two pass because the next is "n".
        if (count > signature.size() || (count < signature.size() && !IsLower(signature[count])))
            throw kBadArgument.In(name);
        EmitCall(*function, count);
    }

    // Answers an index, since a reference would not survive the growth of the vector.
    size_t Emit(Instruction instruction) {
        code_.push_back(std::move(instruction));
        return code_.size() - 1;
    }

    // Stores the address of the function, which must therefore lie in one of the constant tables
    // and not in a temporary.
    void EmitCall(const Function& function, size_t count) {
        Emit({.kind = Instruction::kCall, .function = &function, .count = count});
    }

    // Makes an earlier instruction span everything written since.
    void ReachHere(size_t earlier) { code_[earlier].count = code_.size() - earlier - 1; }

    void Expect(std::string_view symbol) {
        if (!scanner_.Take(symbol)) Refuse(kBadSyntax);
    }

    std::string ExpectName() {
        std::string name = scanner_.TakeName();
        if (name.empty()) Refuse(kBadSyntax);
        return name;
    }

    [[noreturn]] void Refuse(const Problem& problem) const {
        constexpr size_t kLongestQuotation = 200;
        throw problem.In(source_.substr(0, kLongestQuotation));
    }

    std::string_view source_;
    Scanner scanner_;
    std::vector<Instruction> code_;
    int depth_ = 0;
};

}  // namespace

// The instructions own their names and literals, so the text need not outlive this call.
std::variant<std::vector<Instruction>, ErrorRecord> Compile(std::string_view text) {
    try {
        return Compiler(text).Run();
    } catch (const ErrorRecord& error) {
        return error;
    }
}

}  // namespace ze::expression
