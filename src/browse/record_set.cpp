#include "browse/record_set.h"

#include <oleauto.h>

#include "runtime/errors.h"
#include "runtime/scope.h"
#include "win32/code_page.h"

namespace ze {

RecordSet::RecordSet(IDispatch& object) : object_(&object) { object.AddRef(); }

void RecordSet::Releaser::operator()(IDispatch* object) const { object->Release(); }

RecordSet::Answer RecordSet::Invoke(const std::string& member, std::optional<int> argument) const {
    std::wstring wideName = ANSITOWIDE(member);
    LPOLESTR name = wideName.data();
    DISPID id = DISPID_UNKNOWN;
    HRESULT status = object_.get()->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(status)) return {status, 0};

    VARIANT value{};
    V_VT(&value) = VT_I4;
    V_I4(&value) = argument.value_or(0);
    DISPPARAMS parameters{.rgvarg = &value, .cArgs = argument ? 1u : 0u};
    VARIANT result{};
    const AtExit clear([&] { VariantClear(&result); });
    status = object_.get()->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT,
                                   DISPATCH_METHOD | DISPATCH_PROPERTYGET, &parameters, &result,
                                   nullptr, nullptr);
    if (SUCCEEDED(status)) status = VariantChangeType(&result, &result, 0, VT_I4);
    return {status, SUCCEEDED(status) ? static_cast<int>(V_I4(&result)) : 0};
}

int RecordSet::Ask(const std::string& member) const {
    const auto [status, number] = Invoke(member);
    if (SUCCEEDED(status)) return number;
    Fail({.genCode = kErrorArgument,
          .subCode = static_cast<int>(status),
          .subSystem = "OLE",
          .description = "The record set refused a call",
          .operation = member});
}

}  // namespace ze
