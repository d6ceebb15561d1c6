// RecordSet: the few members of an ADO record set that a grid needs, reached by name through
// automation. A call that fails is a run-time error, unless the member says otherwise.
#pragma once

#include <optional>
#include <string>

#include "win32/handle.h"

struct IDispatch;

namespace ze {

class RecordSet {
public:
    // Holds a reference to the object.
    explicit RecordSet(IDispatch& object);

    int RecordCount() const { return Ask("RecordCount"); }
    int AbsolutePosition() const { return Ask("AbsolutePosition"); }
    bool IsEof() const { return Ask("EOF") != 0; }
    bool IsBof() const { return Ask("BOF") != 0; }
    void MoveFirst() const { Ask("MoveFirst"); }
    void MoveLast() const { Ask("MoveLast"); }

    // A move that is refused goes unreported.
    void Move(int nRecords) const { Invoke("Move", nRecords); }

private:
    struct Releaser {
        void operator()(IDispatch* object) const;
    };
    struct Answer {
        HRESULT status;
        int number;  // 0 when the member answers nothing
    };

    Answer Invoke(const std::string& member, std::optional<int> argument = {}) const;
    int Ask(const std::string& member) const;

    Unique<IDispatch*, Releaser> object_;
};

}  // namespace ze
