/*
 * Runs compiled expressions on a stack machine. Compiling yields a flat list of instructions; each
 * evaluation walks it with a fresh Machine, where names and literals push values and calls replace
 * their arguments with a result. Jumps and alias blocks are counts of following instructions, so
 * the list cannot be edited without adjusting them. Errors leave through Fail, except in
 * TryCompile. The last methods inspect the same list without evaluating it.
 */
#include "runtime/expression.h"

#include <algorithm>
#include <cmath>

#include "runtime/expression_code.h"
#include "runtime/text.h"
#include "runtime/variables.h"

namespace ze {
namespace expression {
namespace {

// Remembers the answer within the instruction, under the table's serial, so evaluating record
// after record searches the names once. A name that was not found is remembered too. Another
// serial makes it search again.
std::optional<size_t> BoundField(const Instruction& reference, const RecordSource& table) {
    if (reference.boundSerial != table.serial()) {
        reference.boundField = table.FindField(reference.name);
        reference.boundSerial = table.serial();
    }
    return reference.boundField;
}

bool Fits(const Value& argument, char letter) {
    return letter == '*' || ToUpper(letter) == static_cast<char>(argument.type());
}

// One evaluation. Each has a stack of its own, since the error handler may start another.
class Machine {
public:
    Machine() { stack_.reserve(4); }

    // The position moves on before a step is carried out, so counts start from the instruction
    // after it: a skip of 2 at position 3 continues at 6.
    void Run(std::span<const Instruction> code, const ExpressionContext& context) {
        for (size_t next = 0; next < code.size();) {
            const Instruction& step = code[next++];
            switch (step.kind) {
                case Instruction::kLiteral: stack_.push_back(step.literal); break;
                case Instruction::kName:
                case Instruction::kField:
                case Instruction::kVariable: PushNamed(step, context.table); break;
                case Instruction::kCall: CallFunction(step, context.table); break;
                case Instruction::kInAlias:
                    // The block runs on the same stack but with the alias's table, and leaves its
                    // values there for the steps after it. The outer loop then passes over it.
                    Run(code.subspan(next, step.count), InAlias(step.name, context));
                    next += step.count;
                    break;
                case Instruction::kShortcut:
                    // Looks at the value without taking it off, so it stands as the result when
                    // the rest is skipped. With a literal of false, for example, a false on top
                    // skips the next steps.
                    if (stack_.back() == step.literal) next += step.count;
                    break;
                case Instruction::kBranch:
                    if (!PopCondition()) next += step.count;
                    break;
                case Instruction::kSkip: next += step.count; break;
            }
        }
    }

    std::vector<Value> Results() && { return std::move(stack_); }

private:
    static ExpressionContext InAlias(const std::string& alias, ExpressionContext context) {
        // The context is a copy, so the caller's table applies again after the block. A missing
        // lookup function and an unknown alias both end in the same error.
        context.table = context.findAlias ? context.findAlias(alias) : nullptr;
        if (!context.table) Fail(kNoAlias.In(alias));
        return context;
    }

    static Value Read(const Instruction& reference, RecordSource* table) {
        // Fields come before variables, so a plain name means the table's field when there is one.
        // A kVariable skips the table, and a kField never falls back to a variable.
        if (table && reference.kind != Instruction::kVariable) {
            if (const auto field = BoundField(reference, *table)) return table->FieldValue(*field);
        }
        if (reference.kind != Instruction::kField) {
            if (const Value* variable = FindVariable(reference.name)) return *variable;
        }
        Fail(kNoVariable.In(reference.name));
    }

    void PushNamed(const Instruction& reference, RecordSource* table) {
        const Value& value = stack_.emplace_back(Read(reference, table));
        // Text counts by its length against the allowance of the whole evaluation, repeated reads
        // included; other values cost nothing.
        if (value.IsText()) Spend(allowance_.toRead, value.AsText().size(), reference.name);
    }

    void CallFunction(const Instruction& step, RecordSource* table) {
        const Function& function = *step.function;
        // The arguments are viewed where they lie on the stack, the first one lowest. The stack
        // must not change until the function has returned, or the view would dangle.
        Call call{function, std::span(stack_).last(step.count), table, allowance_};
        for (size_t index = 0; index < step.count; ++index) {
            if (!Fits(call[index], function.signature[index])) call.RefuseArguments();
        }
        Value result = function.run(call);

        // Such a value would have no place in the order of an index.
        if (result.IsNumber() && !std::isfinite(result.AsDouble()))
            Fail(kNumberTooLarge.In(function.name));
        // Only now are the arguments dropped: with five values and two arguments, three remain and
        // the result makes four.
        stack_.resize(stack_.size() - step.count);
        stack_.push_back(std::move(result));
    }

    bool PopCondition() {
        if (!stack_.back().IsFlag()) Fail(kBadArgument.In("IF"));
        const bool condition = stack_.back().AsFlag();
        stack_.pop_back();
        return condition;
    }

    std::vector<Value> stack_;
    Allowance allowance_;
};

std::vector<Instruction> CompileOrFail(std::string_view text) {
    auto compiled = Compile(text);
    if (const auto* error = std::get_if<ErrorRecord>(&compiled)) Fail(*error);
    return std::get<std::vector<Instruction>>(std::move(compiled));
}

}  // namespace
}  // namespace expression

// Copies of an Expression share one code, and with it the fields bound in its instructions.
Expression::Expression(Code code) : code_(std::make_shared<const Code>(std::move(code))) {}

Expression::Expression(std::string_view text) : Expression(expression::CompileOrFail(text)) {}

std::optional<Expression> Expression::TryCompile(std::string_view text) {
    auto compiled = expression::Compile(text);
    if (auto* code = std::get_if<Code>(&compiled)) return Expression(std::move(*code));
    return std::nullopt;
}

Value Expression::Evaluate(const ExpressionContext& context) const {
    std::vector<Value> values = EvaluateEach(context);
    // Code that leaves several values answers the last one, and empty code answers an empty Value.
    return values.empty() ? Value{} : std::move(values.back());
}

std::vector<Value> Expression::EvaluateEach(const ExpressionContext& context) const {
    expression::Machine machine;
    machine.Run(*code_, context);
    return std::move(machine).Results();
}

std::optional<size_t> Expression::SoleField(const RecordSource& table) const {
    using expression::Instruction;
    // A lone name is one instruction; a call or an alias block around it adds another, and the
    // answer is then unset.
    if (code_->size() != 1) return std::nullopt;
    const Instruction& only = code_->front();
    if (only.kind != Instruction::kName && only.kind != Instruction::kField) return std::nullopt;
    return table.FindField(only.name);
}

bool Expression::IsConfinedTo(std::string_view alias,
                              const std::function<bool(std::string_view name)>& isField) const {
    using expression::Instruction;
    // Looks at every instruction, even those a jump might pass over. Fields outside an alias block
    // pass without asking isField, and so do the ones inside a block of the given alias. Empty
    // code counts as confined.
    return std::ranges::all_of(*code_, [&](const Instruction& instruction) {
        if (instruction.kind == Instruction::kName) return isField(instruction.name);
        if (instruction.kind == Instruction::kInAlias) return instruction.name == alias;
        return instruction.kind != Instruction::kVariable;
    });
}

std::optional<std::string> Expression::FirstVariable(const FieldTest& isField) const {
    using expression::Instruction;
    struct InAlias {
        std::string_view alias;
        size_t end;
    };
    std::vector<InAlias> scopes;  // the innermost last
    // Goes straight through without following jumps, so names in both branches of a condition are
    // seen.
    for (size_t next = 0; next < code_->size(); ++next) {
        while (!scopes.empty() && next >= scopes.back().end) scopes.pop_back();
        const Instruction& step = (*code_)[next];
        // An empty alias tells the test that the name stands outside any alias block.
        const std::string_view alias = scopes.empty() ? "" : scopes.back().alias;
        if (step.kind == Instruction::kVariable ||
            (step.kind == Instruction::kName && !isField(alias, step.name)))
            return step.name;
        // The block covers the next step.count instructions: at position 3 with a count of 2 it
        // holds 4 and 5 and ends at 6. Blocks nest, so the newest one gives the alias.
        if (step.kind == Instruction::kInAlias)
            scopes.push_back({step.name, next + 1 + step.count});
    }
    return std::nullopt;
}

}  // namespace ze
