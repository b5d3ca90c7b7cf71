#pragma once

#include "platform/control.h"

#include <string>

namespace platform {

// A check box with its caption at the right, in a Look; Space toggles it.
class CheckBox : public Control {
public:
    CheckBox(Screen &owner, const std::string &caption, const Rect &bounds, const Look &look);
    ~CheckBox() override;

    bool isChecked() const;
    void setChecked(bool checked);
};

} // namespace platform
