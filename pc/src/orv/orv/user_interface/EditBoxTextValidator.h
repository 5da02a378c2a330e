#pragma once
#include <string>

namespace orv::user_interface {

// Decides whether an edit field may take a change. The field asks with the whole text as the
// change would leave it; a refusal leaves text, caret and selection as they were.
class EditBoxTextValidator {
public:
    virtual ~EditBoxTextValidator() = default;

    virtual bool accept(const std::wstring& new_text) = 0;
};

}  // namespace orv::user_interface
