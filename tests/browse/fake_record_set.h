// An automation object that moves as an ADO record set does, over rows that hold nothing.
#pragma once

#include "win32/windows.h"

#include <oleauto.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace ze {

class FakeRecordSet final : public IDispatch {
public:
    int count = 0;
    int position = 1;  // 0 before the first row, `count` + 1 after the last
    bool refusesMoves = false;
    ULONG references = 0;

    STDMETHODIMP QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }

    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
        const auto member = std::ranges::find(kMembers, names[0]);
        ids[0] = static_cast<DISPID>(member - kMembers.begin());
        return member == kMembers.end() ? DISP_E_UNKNOWNNAME : S_OK;
    }

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO*, UINT*) override {
        const std::wstring_view member = kMembers.at(id);
        if (parameters->cArgs != (member == L"Move" ? 1 : 0)) return DISP_E_BADPARAMCOUNT;
        const bool isBof = count == 0 || position < 1;
        const bool isEof = count == 0 || position > count;

        if (member == L"BOF" || member == L"EOF") {
            V_VT(result) = VT_BOOL;
            V_BOOL(result) = (member == L"BOF" ? isBof : isEof) ? VARIANT_TRUE : VARIANT_FALSE;
        } else if (member == L"RecordCount" || member == L"AbsolutePosition") {
            V_VT(result) = VT_I4;
            V_I4(result) = member == L"RecordCount" ? count : Position(isBof, isEof);
        } else if (count == 0 || refusesMoves) {
            return DISP_E_EXCEPTION;
        } else if (member == L"Move") {
            position = std::clamp<int>(position + V_I4(parameters->rgvarg), 0, count + 1);
        } else {
            position = member == L"MoveFirst" ? 1 : count;
        }
        return S_OK;
    }

private:
    // Beyond either end the position is one of ADO's marks, which are negative.
    int Position(bool isBof, bool isEof) const {
        constexpr int kUnknown = -1, kBof = -2, kEof = -3;
        if (count == 0) return kUnknown;
        return isBof ? kBof : isEof ? kEof : position;
    }

    static constexpr std::array<std::wstring_view, 7> kMembers{
        L"RecordCount", L"AbsolutePosition", L"BOF", L"EOF", L"Move", L"MoveFirst", L"MoveLast"};
};

}  // namespace ze
