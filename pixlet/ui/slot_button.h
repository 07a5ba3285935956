#pragma once

#include "character_code.h"

#include <QAbstractButton>

namespace pixlet {

// One of the eight characters as a small button: the character drawn as the display draws it, with
// its code under it. Checked while it is the one being edited, with a wide orange border.
class SlotButton : public QAbstractButton {
    Q_OBJECT

  public:
    SlotButton(int code, QWidget* parent);

    void showCells(const CellGrid& cells);
    const CellGrid& cells() const { return shown; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int code;
    CellGrid shown{};
};

} // namespace pixlet
