#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace platform {

// Read-only multi-line text without border or scroll bars, word-wrapped. It is left out
// of the focus order but takes the focus on a click, so its text can be selected.
class MemoBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit MemoBox(QWidget *parent = nullptr);

    void setLines(const QStringList &lines);
    QStringList lines() const;

    // Whether a selection stays highlighted after the focus leaves.
    void setKeepsSelectionVisible(bool keep);
};

} // namespace platform
