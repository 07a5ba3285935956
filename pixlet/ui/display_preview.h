#pragma once

#include "character_set.h"

#include <QString>
#include <QWidget>

namespace pixlet {

// A 16 x 2 character display at its real proportions, showing the eight characters where its text
// holds their codes: the digits 0-7, one for each place, the first sixteen on the top line; any other
// character (a blank) leaves its place empty.
class DisplayPreview : public QWidget {
    Q_OBJECT

  public:
    static constexpr int Columns = 16;
    static constexpr int Lines = 2;

    explicit DisplayPreview(QWidget* parent);

    void showSet(const CharacterSet& set);
    void showSlot(int slot, const CellGrid& cells);
    void setCodes(const QString& codes);

    QSize sizeHint() const override;

  signals:
    // A click on the place `place` (0-31, row by row).
    void placeClicked(int place);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QPointF placeCorner(int place) const;

    CharacterSet set{};
    QString codes;
};

} // namespace pixlet
