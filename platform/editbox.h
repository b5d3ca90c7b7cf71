#pragma once

#include <QLineEdit>

namespace platform {

// A single-line edit box that can turn every letter to a capital as it arrives.
class EditBox : public QLineEdit {
    Q_OBJECT

public:
    explicit EditBox(QWidget *parent = nullptr);

    bool isUpperCase() const { return upperCase; }
    void setUpperCase(bool upper);

private:
    void toUpperCase(const QString &text);

    bool upperCase = false;
};

} // namespace platform
