// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/control.h"

#include <string>
#include <vector>

namespace platform {

// Read-only multi-line text without border or scroll bars, word-wrapped, in a Look. It is
// left out of the focus order but takes the focus on a click, so its text can be selected.
class MemoBox : public Control {
public:
    MemoBox(Screen &owner, const Rect &bounds, const Look &look);
    ~MemoBox() override;

    void setLines(const std::vector<std::string> &lines);
    std::vector<std::string> lines() const;

    // Whether a selection stays highlighted after the focus leaves.
    void setKeepsSelectionVisible(bool keep);
    bool keepsSelectionVisible() const;
};

} // namespace platform
