#pragma once

#include "character_set.h"
#include "grid_moves.h"
#include "set_file.h"

#include <QObject>
#include <QString>

#include <optional>

class QUndoStack;

namespace pixlet {

// The set being edited, apart from the widgets that show it: the eight slots, which one is being
// edited, the file it belongs to, and the undo history of its changes. Every change is a command on
// Qt's undo stack that makes its change in redo(), named after it ("Fill", "Invert", "Draw", "Load
// line", "Rename", ...); the window shows a slot again whenever slotChanged says it changed, by a new
// command, an undo or a redo.
class SetDocument : public QObject {
    Q_OBJECT

  public:
    explicit SetDocument(QObject* parent);

    const CharacterSet& characters() const { return set; }
    const CharacterSlot& slot(int number) const { return set[static_cast<std::size_t>(number)]; }
    int current() const { return currentSlot; }
    void setCurrent(int number) { currentSlot = number; }

    QUndoStack* history() const { return undoStack; }

    // The changes of the current slot, each one step unless it changes nothing.
    // One cell set or cleared; the cells of one stroke (the same `stroke`, not 0) merge into one step.
    void draw(int cell, bool state, int stroke);
    void apply(GridCommand command);
    void move(GridMove move);
    // Row values, and a name when the line gave one, loaded from the line.
    void loadLine(const CellGrid& cells, const std::string& name);
    // A new name; names typed one after another merge into one step.
    void rename(const std::string& name);

    // The set of a file just opened, or an empty one with no file: no history, nothing unsaved.
    // `stamp` is what the file was when it was read (nothing for a new file, a pipe, a device).
    void replace(const CharacterSet& opened, const QString& path, std::optional<FileStamp> stamp);

    const QString& filePath() const { return path; }
    // What the file was when it was last opened or saved, to tell whether another program changed it.
    const std::optional<FileStamp>& fileStamp() const { return stamp; }
    // After the set was written to `savedTo`, which is now as `stamp` says.
    void markSaved(const QString& savedTo, std::optional<FileStamp> stamp);
    bool isModified() const;

    // Puts a slot as a command's redo or undo leaves it.
    void put(int number, const CharacterSlot& value);

  signals:
    // A command, an undo or a redo changed this slot.
    void slotChanged(int number);
    // The file or its unsaved state changed.
    void fileStateChanged();

  private:
    CharacterSet set{};
    int currentSlot = 0;
    QString path;
    std::optional<FileStamp> stamp;
    QUndoStack* undoStack = nullptr;
};

} // namespace pixlet
