#include "runtime/value.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "runtime/errors.h"
#include "runtime/text.h"

namespace ze {
namespace {

int DecimalsNeeded(double number) {
    int decimals = 0;
    for (double scale = 1; decimals < kMostDecimals; ++decimals, scale *= 10) {
        if (!(std::abs(std::round(number * scale) / scale - number) > std::abs(number) * 1e-15))
            break;
    }
    return decimals;
}

}  // namespace

Value::Value(double number) : data_(Number{.value = number, .decimals = DecimalsNeeded(number)}) {}

int Value::AsInt() const {
    const double number = AsDouble();
    return std::isnan(number) ? 0 : static_cast<int>(std::clamp<double>(number, INT_MIN, INT_MAX));
}

std::string Value::TakeText() && {
    if (!IsText()) RaiseWrongType();
    return std::get<std::string>(std::move(data_));
}

void Value::RaiseWrongType() {
    Fail({.genCode = kErrorArgument, .subSystem = "BASE", .description = "Data type error"});
}

bool EMPTY(const Value& value) {
    switch (value.type()) {
        case Value::Type::kText: return IsBlank(value.AsText());
        case Value::Type::kNumber: return value.AsDouble() == 0;
        case Value::Type::kDate: return value.AsDate().IsEmpty();
        case Value::Type::kDateTime: return value.AsDateTime() == DateTime{};
        case Value::Type::kFlag: return !value.AsFlag();
        case Value::Type::kNil: break;
    }
    return true;
}

}  // namespace ze
