#pragma once

#include "character_set.h"

#include <QFrame>

#include <array>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace pixlet {

class DisplayPreview;
class SlotButton;

// The strip below the grid: the eight characters as buttons, the one being edited marked; the choice
// of code format and "Copy all"; a 16 x 2 display showing the characters whose codes the field under
// it holds.
class CharacterStrip : public QFrame {
    Q_OBJECT

  public:
    explicit CharacterStrip(QWidget* parent);

    void showSet(const CharacterSet& set);
    void showSlot(int slot, const CellGrid& cells);
    void setCurrent(int slot);
    CodeFormat format() const;
    void setFormat(CodeFormat format);

  signals:
    void slotChosen(int slot);
    void formatChosen(pixlet::CodeFormat format);
    void copyAllClicked();

  private:
    void buildSlots();
    void buildFormatChoice();
    void buildPreview();
    void putCurrentCodeAt(int place);

    std::array<SlotButton*, SlotCount> slotButtons{};
    QButtonGroup* slotGroup = nullptr;
    QComboBox* formats = nullptr;
    QPushButton* copyAll = nullptr;
    DisplayPreview* preview = nullptr;
    QLineEdit* codes = nullptr;
    int current = 0;
};

} // namespace pixlet
