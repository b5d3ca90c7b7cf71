#pragma once

#include "platform/screen.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace platform {
class Label;
class MemoBox;
class Picture;
class PictureButton;
class SpinField;
} // namespace platform

// The menu screen, the main screen: the description, the round settings and the way on.
class TForm2 : public platform::Screen {
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);
    ~TForm2() override;

    std::unique_ptr<platform::Picture> Image1;   // frame
    std::unique_ptr<platform::Label> Label1;     // caption of the letter count
    std::unique_ptr<platform::Picture> Image5;   // decoration
    platform::PictureButton *SpeedButton1;       // to the game
    platform::PictureButton *SpeedButton2;       // end the program
    platform::PictureButton *SpeedButton3;       // to the tutorial
    platform::SpinField *SpinEdit1;              // letter count
    platform::MemoBox *Memo1;                    // description
    QGroupBox *GroupBox1;                        // level
    QRadioButton *RadioButton2;                  // easy
    QRadioButton *RadioButton1;                  // hard
    QGroupBox *GroupBox2;                        // character set
    QRadioButton *RadioButton3;                  // Cyrillic
    QRadioButton *RadioButton4;                  // Latin
    QCheckBox *CheckBox1;                        // music

    // The letter count as it stands in the field; text that is not an integer counts as 0.
    int letterCount() const;

    // To the game screen, then the star field.
    void Button2Click();
    // To the tutorial screen.
    void Image4Click();
    // Closes the game screen, then this one, which ends the program.
    void Button1Click();

protected:
    // Tab and Shift+Tab go round count, level, character set, music; in a group the
    // focus goes to its checked radio button.
    bool focusNextPrevChild(bool next) override;
};
