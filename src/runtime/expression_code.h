// What the files of the expression evaluator share; nothing else includes this.
//
// A text compiles into instructions for a stack machine, operands first:
//
//     UPPER(NAME) + "x"     kName NAME, kCall UPPER, kLiteral "x", kCall +
//
// The machine only ever skips forward, so every evaluation ends. Each item of a list leaves its
// value on the stack.
#pragma once

#include <span>
#include <variant>

#include "runtime/errors.h"
#include "runtime/expression.h"

namespace ze::expression {

inline constexpr size_t kLongestSource = 65'535;
inline constexpr int kDeepestNesting = 64;

// The bytes of text that one evaluation may still take on.
struct Allowance {
    size_t toRead = 64 << 20;  // from fields and variables
    size_t toMake = 65'535;    // out of nothing, as SPACE does
};

struct Call;

// A function, or an operator under its symbol.
struct Function {
    std::string_view name;

    // A type letter for each argument, in lower case when it may be left out. "*" is any type.
    std::string_view signature;

    Value (*run)(Call& call);
};

// One run of a function. The arguments fit its signature, and are its own to use up.
struct Call {
    const Function& function;
    std::span<Value> arguments;
    RecordSource* table;
    Allowance& allowance;

    bool Has(size_t index) const { return index < arguments.size(); }
    Value& operator[](size_t index) const { return arguments[index]; }

    [[noreturn]] void RefuseArguments() const;
};

// Null when there is none. The name is in upper case.
const Function* FindFunction(std::string_view name);

// Higher binds tighter.
enum Precedence { kOr = 1, kAnd, kComparison, kSum, kProduct, kPower, kSign };

struct Operator {
    Precedence precedence;  // of a prefix operator: the loosest that its operand takes in
    Function function;
};

std::span<const Operator> InfixOperators();
std::span<const Operator> PrefixOperators();

struct Instruction {
    enum Kind {
        kLiteral,   // pushes `literal`
        kName,      // pushes the field `name`, or else the variable
        kField,     // the field only
        kVariable,  // the variable only
        kCall,      // replaces the top `count` values by the result of `function`
        kInAlias,   // runs the next `count` instructions on the table of the alias `name`
        kShortcut,  // skips `count` instructions when the top value equals `literal`
        kBranch,    // pops a flag, and skips `count` instructions when it is false
        kSkip,      // skips `count` instructions
    };

    Kind kind;
    Value literal;
    std::string name;
    const Function* function = nullptr;
    size_t count = 0;

    // What `name` is in the table that this instruction met last.
    mutable uint64_t boundSerial = 0;
    mutable std::optional<size_t> boundField;
};

// Raises nothing: a text that does not compile gives the error for the caller to raise.
std::variant<std::vector<Instruction>, ErrorRecord> Compile(std::string_view text);

// A kind of error, as the report shows it.
struct Problem {
    int genCode;
    int subCode;
    const char* description;

    ErrorRecord In(std::string_view operation) const {
        return {.genCode = genCode,
                .subCode = subCode,
                .subSystem = "BASE",
                .description = description,
                .operation = std::string(operation)};
    }
};

inline constexpr Problem kBadSyntax{kErrorSyntax, 1, "Syntax error"};
inline constexpr Problem kTooComplex{kErrorSyntax, 2, "Expression too complex"};
inline constexpr Problem kNoFunction{kErrorUnknownName, 3, "Undefined function"};
inline constexpr Problem kNoVariable{kErrorUnknownName, 4, "Variable does not exist"};
inline constexpr Problem kNoAlias{kErrorUnknownName, 5, "Alias does not exist"};
inline constexpr Problem kNoTable{kErrorUnknownName, 6, "No table is open"};
inline constexpr Problem kBadArgument{kErrorArgument, 7, "Argument error"};
inline constexpr Problem kTextTooLong{kErrorOverflow, 8, "String overflow"};
inline constexpr Problem kNumberTooLarge{kErrorOverflow, 9, "Numeric overflow"};
inline constexpr Problem kZeroDivisor{kErrorZeroDivide, 10, "Zero divisor"};

inline void Call::RefuseArguments() const { Fail(kBadArgument.In(function.name)); }

// Takes bytes off one side of an allowance, before they are used.
inline void Spend(size_t& allowance, uint64_t bytes, std::string_view operation) {
    if (bytes > allowance) Fail(kTextTooLong.In(operation));
    allowance -= static_cast<size_t>(bytes);
}

// Below, at or above zero. Texts compare exactly, and two types are an argument error.
int Compare(const Call& call);

}  // namespace ze::expression
